// The list for the keyboard: Tab brings the focus, the keys move a current
// row and scroll it into view through the scroll bar, Return opens the row
// as a click does, the Menu key and Shift+F10 open the list's menu, and the
// focus ring shows only once a key moved the focus there.

#include "homework_list.h"
#include "input/focus_mark.h"
#include "list_window.h"
#include "test_main.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QtTest>

namespace tst_list_keys {

namespace {

// The keys of a text: "Down Down PgDn End".
void press(QWidget *to, const QString &keys)
{
    // A name that is not in this table makes value() return key 0 without any error, so a test
    // that needs another key has to add it here first.
    static const QHash<QString, Qt::Key> names = {{"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
                                                  {"PgUp", Qt::Key_PageUp},   {"PgDn", Qt::Key_PageDown},
                                                  {"Home", Qt::Key_Home},     {"End", Qt::Key_End}};
    // Empty parts are skipped, so an empty text presses nothing. The "tab alone" row of
    // keysMoveTheCurrentRow relies on that.
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QTest::keyClick(to, names.value(key));
}

// Gives null both when no popup is open and when the open one is not the list's menu, so the tests
// use it to wait for the menu to close as well as to find it.
QMenu *shownListMenu()
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu && menu->objectName() == QLatin1String("ListMenu") ? menu : nullptr;
}

// Separators are left out, as in the choose step of listMenuEntriesAct, so a position in this list
// is the entry number used there. The texts keep their "&" mnemonic marks.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions()) {
        if (!a->isSeparator())
            texts << a->text();
    }
    return texts;
}

} // namespace

// The tests create the fixture, then the window, then the view, so the view is destroyed before
// the two it was given. Records, mode and sort are set before the first redraw, and the window
// must be active before focus is checked, because Qt gives hasFocus() only in an active window.
class TestListKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
    }

    void tabBringsTheFocusAClickDoesNot();
    void keysMoveTheCurrentRow_data();
    void keysMoveTheCurrentRow();
    void returnOpensTheRowAsAClickDoes_data();
    void returnOpensTheRowAsAClickDoes();
    void ringShowsOnlyAfterAKey();
    void currentRowKeepsItsRecord();
    void listMenuOffersWhatAClickDoes_data();
    void listMenuOffersWhatAClickDoes();
    void listMenuEntriesAct();
};

void TestListKeys::tabBringsTheFocusAClickDoesNot()
{
    ListFixture f;
    addAssignments(f, 3);
    KeyWindow k;
    // Column 3 is the description; 1 sorts ascending and 2 descending. Item 1 is therefore the
    // first row, which the click below has to open.
    k.w.sort = {3, 1};
    ListView view(k.w, f.store, k.w.controls);
    redraw(view, ViewMode::Homework);
    QVERIFY(k.active());
    // Qt::TabFocus leaves out focus by click, so the grid cannot take the focus from another
    // control when a row is clicked.
    QCOMPARE(k.w.grid->focusPolicy(), Qt::TabFocus);
    // A click opens the row and leaves the focus where it was.
    QTest::mouseClick(k.w.grid, Qt::LeftButton, {}, k.w.grid->drawingArea().topLeft() + QPoint(200, 30));
    QCOMPARE(k.w.calls, QStringList{"EditAssignment 1"});
    QVERIFY(k.before->hasFocus());
    // The clicked row becomes current even though the grid has no focus, so a later Tab starts
    // from it.
    QCOMPARE(view.currentRow(), 1);
    k.tabIn();
    QVERIFY(k.w.grid->hasFocus());
    // Keys the list does not use go on as before: Tab leaves it.
    QTest::keyClick(k.w.grid, Qt::Key_Tab);
    QVERIFY(k.before->hasFocus());
}

void TestListKeys::keysMoveTheCurrentRow_data()
{
    // 20 rows, 9 in view, pages of 8.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("topRow");
    QTest::newRow("tab alone: the first row") << "" << 1 << 1;
    QTest::newRow("down twice") << "Down Down" << 3 << 1;
    QTest::newRow("up at the first row stays") << "Up" << 1 << 1;
    // Nine steps from row 1 reach row 10, one below the last of the 9 rows in view, so the top row
    // becomes 10 - 9 + 1 = 2.
    QTest::newRow("down past the view scrolls by one") << "Down Down Down Down Down Down Down Down Down" << 10 << 2;
    QTest::newRow("page down") << "PgDn" << 9 << 1;
    // 1 + 8 + 8 = 17, and row 17 as the last in view gives the top row 17 - 9 + 1 = 9.
    QTest::newRow("page down twice") << "PgDn PgDn" << 17 << 9;
    // The third page would reach 17 + 8 = 25 and is held at row 20, with the top row 20 - 9 + 1 =
    // 12. The fourth changes nothing.
    QTest::newRow("page down stops at the last row") << "PgDn PgDn PgDn PgDn" << 20 << 12;
    QTest::newRow("end") << "End" << 20 << 12;
    // 20 - 8 = 12 is already the top row in view, so nothing scrolls.
    QTest::newRow("end, page up") << "End PgUp" << 12 << 12;
    // 12 - 8 = 4 lies above the view, and going up the current row becomes the top one, not the
    // bottom one.
    QTest::newRow("end, page up twice") << "End PgUp PgUp" << 4 << 4;
    QTest::newRow("end, home") << "End Home" << 1 << 1;
    QTest::newRow("end, up") << "End Up" << 19 << 12;
}

void TestListKeys::keysMoveTheCurrentRow()
{
    QFETCH(QString, keys);
    QFETCH(int, current);
    QFETCH(int, topRow);
    ListFixture f;
    addAssignments(f, 20);
    KeyWindow k;
    k.w.sort = {3, 1}; // Item 1, Item 10 .. Item 19, Item 2, Item 20, Item 3 ..
    ListView view(k.w, f.store, k.w.controls);
    redraw(view, ViewMode::Homework);
    QVERIFY(k.active());
    k.tabIn();
    press(k.w.grid, keys);
    QCOMPARE(view.currentRow(), current);
    QCOMPARE(k.w.metrics.TopRow, topRow);
    // Scrolled through the scroll bar.
    QCOMPARE(k.w.scroll->value(), topRow);
    // Visible rows count from 1: current row 17 with top row 9 is the ninth in view.
    QCOMPARE(view.visibleRowOf(current), current - topRow + 1);
}

void TestListKeys::returnOpensTheRowAsAClickDoes_data()
{
    QTest::addColumn<ViewMode>("mode");
    QTest::addColumn<ListChoices>("choices");
    QTest::addColumn<SortChoice>("sort");
    QTest::addColumn<QString>("opened"); // by Down, Return: the second row
    const QDate day(2026, 3, 10);
    const ListChoices all{day, QStringLiteral("All"), QStringLiteral("All"), QString()};
    // Descriptions descending give Item 3, Item 2, Item 1, so the second row holds a different
    // record than it would in ascending order only by its neighbours; the index opened is 2.
    QTest::newRow("homework") << ViewMode::Homework
                              << ListChoices{day, QStringLiteral("All"), QStringLiteral("Term"),
                                             QStringLiteral("Spring")}
                              << SortChoice{3, 2} << "EditAssignment 2";
    // Column 6 is the day a session was done. Assignment 2 has its session on 2026/03/09 and
    // assignment 3 on 2026/03/10, so the second row opens assignment 3: a session row opens the
    // assignment it belongs to.
    QTest::newRow("study sessions") << ViewMode::StudySessions
                                    << ListChoices{day, QStringLiteral("All"), QStringLiteral("Term"),
                                                   QStringLiteral("Spring")}
                                    << SortChoice{6, 1} << "EditAssignment 3";
    // Names descending put "Call home" before "Buy paper", so the second row is the task added
    // second.
    QTest::newRow("tasks") << ViewMode::Tasks << all << SortChoice{1, 2} << "EditTask 2";
    QTest::newRow("events") << ViewMode::Events
                            << ListChoices{day, QStringLiteral("All"), QStringLiteral("Day"), QString()}
                            << SortChoice{1, 1} << "EditEvent 2";
    QTest::newRow("reminders") << ViewMode::Reminders
                               << ListChoices{day, QStringLiteral("All"), QStringLiteral("Today"), QString()}
                               << SortChoice{5, 1} << "EditTask 2";
}

void TestListKeys::returnOpensTheRowAsAClickDoes()
{
    QFETCH(ViewMode, mode);
    QFETCH(ListChoices, choices);
    QFETCH(SortChoice, sort);
    ListFixture f;
    addAssignments(f, 3);
    f.addSession(2, QStringLiteral("00 : 30"), QStringLiteral("2026/03/09"));
    f.addSession(3, QStringLiteral("00 : 20"), QStringLiteral("2026/03/10"));
    f.addTask({QStringLiteral("Call home")});
    f.addTask({QStringLiteral("Buy paper")});
    f.addEvent({QStringLiteral("Concert")});
    f.addEvent({QStringLiteral("Dance")});
    KeyWindow k;
    k.w.mode = mode;
    k.w.choices = choices;
    k.w.sort = sort;
    ListView view(k.w, f.store, k.w.controls);
    redraw(view, mode);
    QVERIFY(view.list(mode).rowCount() >= 2);
    QVERIFY(k.active());

    // What a click on the second row opens.
    click(view, rowPoint(view, 2));
    QCOMPARE(k.w.calls.size(), 1);
    // QTEST compares with the "opened" column of the current data row, so the click and the key
    // are held to the same text.
    QTEST(k.w.calls.first(), "opened");

    // Tab, Down, Return: the same, with the "#" cell highlighted while the
    // editor is open, as for the click.
    k.w.calls.clear();
    QColor numberCell;
    // Runs while the recorded editor call is in progress and samples a pixel near the left edge of
    // row 2, just below its top. rowTop() is divided by 15 to get pixels of the image. After the
    // call the same pixel has to be white again.
    k.w.duringFlow = [&] { numberCell = k.w.grid->image().pixelColor(5, view.layout().rowTop(2) / 15 + 2); };
    // The focus goes back to the control before the grid, so that Tab enters the list from a known
    // place.
    k.before->setFocus();
    k.tabIn();
    QCOMPARE(view.currentRow(), 2); // the row clicked last
    // Up and Down end on row 2 again, so the row that Return opens was reached by keys and not
    // just left over from the click.
    press(k.w.grid, QStringLiteral("Up Down"));
    QTest::keyClick(k.w.grid, Qt::Key_Return);
    QCOMPARE(k.w.calls.size(), 1);
    QTEST(k.w.calls.first(), "opened");
    QCOMPARE(numberCell, QColor(Qt::black));
    QCOMPARE(k.w.grid->image().pixelColor(5, view.layout().rowTop(2) / 15 + 2), QColor(Qt::white));
    // Enter on the keypad is a different key from Return in Qt, so it needs its own check.
    QTest::keyClick(k.w.grid, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(k.w.calls.size(), 2);
    // Space is no click's key: nothing.
    QTest::keyClick(k.w.grid, Qt::Key_Space);
    QCOMPARE(k.w.calls.size(), 2);
}

void TestListKeys::ringShowsOnlyAfterAKey()
{
    ListFixture f;
    addAssignments(f, 20);
    KeyWindow k;
    ListView view(k.w, f.store, k.w.controls);
    redraw(view, ViewMode::Homework);
    QVERIFY(k.active());
    FocusMark &ring = k.w.grid->focusMark();
    // A copy of the image before any focus, to compare with later.
    const QImage painted = k.w.grid->image();

    // The focus the program gives after a click: nothing new drawn.
    QTest::mouseClick(k.before, Qt::LeftButton);
    // The reason matters: this is focus set by the program, while tabIn() further down brings it
    // by the keyboard and shows the ring at once.
    k.w.grid->setFocus(Qt::OtherFocusReason);
    QVERIFY(k.w.grid->hasFocus());
    QVERIFY(!ring.isShown());
    QCOMPARE(k.w.grid->image(), painted);
    // A key moves the row and shows the ring round it.
    QTest::keyClick(k.w.grid, Qt::Key_Down);
    QVERIFY(ring.isShown());
    QCOMPARE(ring.ring(), view.cellRect(2));
    // The ring is visible by now and the image is still the same, so the ring must stay out of the
    // grid's own picture.
    QCOMPARE(k.w.grid->image(), painted);
    // A click hides it.
    QTest::mousePress(k.w.grid, Qt::LeftButton, {}, k.w.grid->drawingArea().topLeft() + QPoint(200, 60));
    // Checked between press and release, so it is the press that has to hide the ring.
    QVERIFY(!ring.isShown());
    QTest::mouseRelease(k.w.grid, Qt::LeftButton, {}, k.w.grid->drawingArea().topLeft() + QPoint(200, 60));

    // Tab in: the ring at once, round the current row.
    k.before->setFocus();
    k.tabIn();
    QVERIFY(ring.isShown());
    QCOMPARE(ring.ring(), view.cellRect(view.currentRow()));
    // Scrolled out of view by the scroll bar: round the whole grid.
    k.w.scroll->setValue(10);
    QVERIFY(ring.isShown());
    // An empty rectangle stands for the whole grid, as the current row has no cell in view to put
    // the ring round.
    QCOMPARE(ring.ring(), QRect());
    // The next key brings the row back into view.
    QTest::keyClick(k.w.grid, Qt::Key_Down);
    // The current row was above the view, so after Down it becomes the top row rather than
    // appearing further down.
    QCOMPARE(k.w.metrics.TopRow, view.currentRow());
    QCOMPARE(ring.ring(), view.cellRect(view.currentRow()));
    QCOMPARE(view.cellRect(view.currentRow()).top(), k.w.grid->drawingArea().top() + view.layout().rowTop(1) / 15);

    // Scrolled away by the mouse, then Tab out and in again: the first row
    // in view becomes current.
    k.w.scroll->setValue(10);
    QTest::keyClick(k.w.grid, Qt::Key_Tab);
    k.tabIn();
    // Row 10 is the top row set through the scroll bar. Coming in by Tab replaces a current row
    // that is out of view, whereas a key pressed while the focus stays moves on from it.
    QCOMPARE(view.currentRow(), 10);
    QCOMPARE(ring.ring(), view.cellRect(10));
}

void TestListKeys::currentRowKeepsItsRecord()
{
    ListFixture f;
    addAssignments(f, 12);
    KeyWindow k;
    k.w.sort = {3, 1}; // Item 1, Item 10, Item 11, Item 12, Item 2 ..
    ListView view(k.w, f.store, k.w.controls);
    redraw(view, ViewMode::Homework);
    QVERIFY(k.active());
    k.tabIn();
    press(k.w.grid, QStringLiteral("Down Down Down Down")); // Item 2
    // The order is by text, so four steps from Item 1 pass Item 10, Item 11 and Item 12 and reach
    // Item 2 on row 5.
    QCOMPARE(view.currentRow(), 5);

    // A record sorted in before it: the row follows its record.
    f.addAssignment({13, 1, QStringLiteral("2026/03/10"), QStringLiteral("Test"), QStringLiteral("Hard"),
                     QStringLiteral("01 : 00"), QStringLiteral("Item 0")});
    redraw(view, ViewMode::Homework);
    // Item 0 sorts before all the others and pushes Item 2 from row 5 to row 6. Return below
    // confirms that the record is still number 2.
    QCOMPARE(view.currentRow(), 6);
    k.w.calls.clear();
    QTest::keyClick(k.w.grid, Qt::Key_Return);
    QCOMPARE(k.w.calls, QStringList{"EditAssignment 2"});

    // Its record gone: the row at the same place.
    f.store.assignments.AssignmentDone.replace(2, QStringLiteral("True"));
    k.w.choices.list = QStringLiteral("Not Done");
    redraw(view, ViewMode::Homework);
    QCOMPARE(view.currentRow(), 6);
    // Fewer rows than that: the last.
    k.w.choices.list = QStringLiteral("Done");
    redraw(view, ViewMode::Homework);
    QCOMPARE(view.list(ViewMode::Homework).rowCount(), 2);
    QCOMPARE(view.currentRow(), 2);
    // None at all, then rows again: none until the focus comes back.
    f.store.assignments.truncate(0);
    redraw(view, ViewMode::Homework);
    // Row 0 means that there is no current row. Return and Down must then do nothing, which the
    // next checks cover.
    QCOMPARE(view.currentRow(), 0);
    QTest::keyClick(k.w.grid, Qt::Key_Return);
    QTest::keyClick(k.w.grid, Qt::Key_Down);
    QCOMPARE(view.currentRow(), 0);
    // The "Done" choice still applies, so at least one of these records has to be done for the
    // Down below to find a row.
    addAssignments(f, 3);
    redraw(view, ViewMode::Homework);
    QCOMPARE(view.currentRow(), 0);
    // Nothing has moved the focus since the list was empty; with no current row, Down starts at
    // the first one.
    QTest::keyClick(k.w.grid, Qt::Key_Down);
    QCOMPARE(view.currentRow(), 1);
    // Another mode starts afresh.
    k.w.mode = ViewMode::Tasks;
    f.addTask({});
    redraw(view, ViewMode::Tasks);
    QCOMPARE(view.currentRow(), 0);
}

// The expected entries are Open, then New where the list has it, then one sort entry for each
// column after the first. The column sorted by is offered in the opposite direction, the others in
// the present one: {7, 1} gives "Done, Descending" and the rest ascending.
void TestListKeys::listMenuOffersWhatAClickDoes_data()
{
    QTest::addColumn<ViewMode>("mode");
    QTest::addColumn<ListChoices>("choices");
    QTest::addColumn<SortChoice>("sort");
    QTest::addColumn<QStringList>("entries");
    const QDate day(2026, 3, 10);
    const ListChoices term{day, QStringLiteral("All"), QStringLiteral("Term"), QStringLiteral("Spring")};
    QTest::newRow("homework") << ViewMode::Homework << term << SortChoice{7, 1}
                              << QStringList{"&Open Assignment...",          "&New Assignment...",
                                             "Sort by Class, Ascending",     "Sort by Type, Ascending",
                                             "Sort by Description, Ascending", "Sort by Difficulty, Ascending",
                                             "Sort by Time, Ascending",      "Sort by Due, Ascending",
                                             "Sort by Done, Descending",     "Sort by Grade, Ascending"};
    // With {6, 2} the directions swap: Done On, the sort column, is offered ascending and the
    // others descending.
    QTest::newRow("study sessions: no new record")
        << ViewMode::StudySessions << term << SortChoice{6, 2}
        << QStringList{"&Open Assignment...",         "Sort by Class, Descending", "Sort by Type, Descending",
                       "Sort by Description, Descending", "Sort by Difficulty, Descending",
                       "Sort by Time, Descending",    "Sort by Done On, Ascending", "Sort by Due, Descending"};
    QTest::newRow("tasks") << ViewMode::Tasks << ListChoices{day, QStringLiteral("All"), QStringLiteral("All"), {}}
                           << SortChoice{4, 1}
                           << QStringList{"&Open Task...",          "&New Task...",
                                          "Sort by Name, Ascending", "Sort by Type, Ascending",
                                          "Sort by Priority, Ascending", "Sort by Date, Descending",
                                          "Sort by Done, Ascending"};
    QTest::newRow("events") << ViewMode::Events << ListChoices{day, QStringLiteral("All"), QStringLiteral("Day"), {}}
                            << SortChoice{3, 1}
                            << QStringList{"&Open Event...",           "&New Event...",
                                           "Sort by Name, Ascending",   "Sort by Type, Ascending",
                                           "Sort by Date, Descending",  "Sort by Time, Ascending",
                                           "Sort by Recurrence, Ascending"};
    // Reminders mix kinds of record, so the Open entry goes by the current row, which here is a
    // task.
    QTest::newRow("reminders: no new record")
        << ViewMode::Reminders << ListChoices{day, QStringLiteral("All"), QStringLiteral("Today"), {}}
        << SortChoice{5, 1}
        << QStringList{"&Open Task...",            "Sort by For, Ascending",  "Sort by Class, Ascending",
                       "Sort by Type, Ascending",  "Sort by Description, Ascending", "Sort by When, Descending",
                       "Sort by Date, Ascending"};
}

void TestListKeys::listMenuOffersWhatAClickDoes()
{
    QFETCH(ViewMode, mode);
    QFETCH(ListChoices, choices);
    QFETCH(SortChoice, sort);
    QFETCH(QStringList, entries);
    ListFixture f;
    addAssignments(f, 2);
    f.addSession(2, QStringLiteral("00 : 30"));
    f.addTask({QStringLiteral("Call home")});
    f.addEvent({QStringLiteral("Concert")});
    KeyWindow k;
    k.w.mode = mode;
    k.w.choices = choices;
    k.w.sort = sort;
    ListView view(k.w, f.store, k.w.controls);
    redraw(view, mode);
    QVERIFY(k.active());
    // Tab makes the first row current, which is the row the Open entry and the menu's position
    // refer to.
    k.tabIn();

    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}}) {
        QTest::keyClick(k.w.grid, key, modifiers);
        QMenu *menu = shownListMenu();
        QVERIFY(menu);
        // The namespace is needed because the fetched local variable entries hides the function of
        // that name.
        QCOMPARE(tst_list_keys::entries(menu), entries);
        // Below the current row.
        QCOMPARE(menu->pos().y(), k.w.grid->mapToGlobal(view.cellRect(1).bottomLeft()).y());
        QTest::keyClick(menu, Qt::Key_Escape);
        // The first menu has to be gone before the second key is tried, or it could be mistaken
        // for the one that key opens.
        QTRY_VERIFY(!shownListMenu());
    }
    // F10 alone is no list key.
    QTest::keyClick(k.w.grid, Qt::Key_F10);
    QVERIFY(!shownListMenu());
    // Opening the menu and leaving it with Escape must not start any editor.
    QVERIFY(k.w.calls.isEmpty());
}

void TestListKeys::listMenuEntriesAct()
{
    ListFixture f;
    addAssignments(f, 3);
    KeyWindow k;
    k.w.sort = {3, 1};
    ListView view(k.w, f.store, k.w.controls);
    redraw(view, ViewMode::Homework);
    QVERIFY(k.active());
    k.tabIn();
    QTest::keyClick(k.w.grid, Qt::Key_End);

    // Opens the menu by key and picks an entry by its place without separators: 0 is Open, 1 is
    // New, and column c sorts at 2 + (c - 1). A failed check in here returns from this lambda
    // alone, and the test goes on after the call.
    const auto choose = [&](int entry) {
        QTest::keyClick(k.w.grid, Qt::Key_Menu);
        QMenu *menu = shownListMenu();
        QVERIFY(menu);
        QList<QAction *> actions;
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator())
                actions << a;
        }
        // Return triggers the menu's active action, so the entry is made active first.
        menu->setActiveAction(actions.at(entry));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!shownListMenu());
    };
    choose(0); // Open: the current (last) row
    QCOMPARE(k.w.calls, QStringList{"EditAssignment 3"});
    choose(1); // New
    QCOMPARE(k.w.calls.last(), QStringLiteral("NewAssignment"));
    choose(2 + 2); // Sort by Description: the sort column, so turned round
    QCOMPARE(k.w.sort, (SortChoice{3, 2}));
    // Descending by description puts Item 3 first, which shows that the rows were sorted again and
    // not just the choice changed.
    QCOMPARE(view.homeworkList().rows().first().AssignmentRowIndex, 3);
    choose(2 + 5); // Sort by Due: keeps the direction
    // Due is column 6, at entry 2 + 5. It was not the sort column, so it takes over the descending
    // order left by the step before.
    QCOMPARE(k.w.sort, (SortChoice{6, 2}));
    QVERIFY(k.w.grid->hasFocus());
    // Open and New made the two calls; the sort entries add none.
    QCOMPARE(k.w.calls.size(), 2);
}

BRINDLECOVE_TEST_MAIN(TestListKeys)

} // namespace tst_list_keys
#include "tst_list_keys.moc"
