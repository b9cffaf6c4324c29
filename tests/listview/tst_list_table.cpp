// What a screen reader gets of the list: a table answered from the list's
// rows (headers, a row for every row of the list, each cell's text, the Done
// box as a check box's state, the current row), one model reset for every
// paint, and nothing at all while no reader listens.

#include "accessible_events.h"
#include "list_accessible.h"
#include "list_window.h"
#include "test_main.h"
#include "test_support.h"

#include <QAccessible>
#include <QtTest>

namespace tst_list_table {

namespace {

// Records of every kind on 2026/03/10 (and one assignment the day after):
// assignment 1 done, a study session of assignment 2, task 1 done with a
// reminder, an event with a time.
void addRecordsOfEveryKind(ListFixture &f)
{
    // The expected texts in eachModeIsATable_data are written against these records, so a change
    // here has to be carried over there.
    f.addClass(1, QStringLiteral("Algebra"), QStringLiteral("White"), QStringLiteral("RoyalBlue"));
    f.addAssignment({1, 1, QStringLiteral("2026/03/10"), QStringLiteral("Test"), QStringLiteral("Hard"),
                     QStringLiteral("01 : 00"), QStringLiteral("Chapter 4"), QStringLiteral("True"),
                     QStringLiteral("A")});
    // An estimate of 30 minutes less the 15 of the session below leaves the 00:15 that the
    // homework table shows for this assignment.
    f.addAssignment({2, 1, QStringLiteral("2026/03/11"), QStringLiteral("Homework"), QStringLiteral("Easy"),
                     QStringLiteral("00 : 30"), QStringLiteral("Exercises")});
    f.addSession(2, QStringLiteral("00 : 15"));
    f.addTask({QStringLiteral("Buy paper"), QStringLiteral("School"), QStringLiteral("High"), QStringLiteral("True"),
               QStringLiteral("2026/03/10"), QStringLiteral("True"), QStringLiteral("1 Day")});
    // "None" as type or priority is shown as an empty cell, and with no date the row reads "2|Call
    // home||||Not done".
    f.addTask({QStringLiteral("Call home"), QStringLiteral("None"), QStringLiteral("None"), QStringLiteral("False")});
    f.addEvent({QStringLiteral("Concert"), QStringLiteral("Recreation"), QStringLiteral("07:30 PM")});
}

QAccessibleInterface *tableOf(const FakeWindow &w)
{
    // Null when the grid has no interface or only a plain one without a table, so a caller can
    // tell the two outcomes apart from a real table with one check.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(w.grid);
    return table && table->tableInterface() ? table : nullptr;
}

// The cells of table row `row` as a reader gets them, "|" between.
QString rowText(QAccessibleInterface *table, int row)
{
    // Row 0 is the first row of the list; the headers are not part of this count. An empty cell
    // leaves two bars side by side, which keeps the columns countable with section().
    QStringList cells;
    QAccessibleTableInterface *t = table->tableInterface();
    for (int column = 0; column < t->columnCount(); ++column)
        cells << t->cellAt(row, column)->text(QAccessible::Name);
    return cells.join(QLatin1Char('|'));
}

QStringList headerNames(QAccessibleInterface *table)
{
    // The first children of the table are its headers, one for each column, before any cell.
    QStringList names;
    for (int column = 0; column < table->tableInterface()->columnCount(); ++column) {
        QAccessibleInterface *header = table->child(column);
        // Puts the problem into the returned list instead of using QVERIFY, which would leave only
        // this helper. The caller's comparison then fails and prints which child it was.
        if (header->role() != QAccessible::ColumnHeader)
            return {QStringLiteral("child %1 is no column header").arg(column)};
        names << header->text(QAccessible::Name);
    }
    return names;
}

} // namespace

class TestListTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        installFontSubstitutions();
        // Has to come before the tests ask for an interface, because Qt calls the installed
        // factories when it first makes one for an object.
        QAccessible::installFactory(listviewAccessible);
    }

    void eachModeIsATable_data();
    void eachModeIsATable();
    void everyRowOfTheListIsThere();
    void headersGiveTheSortOrder();
    void onePaintOneModelReset_data();
    void onePaintOneModelReset();
    void currentRowIsSelectedAndFocused();
    void readerPressesDoWhatClicksDo();
    void cellsOfAPaintNoReaderHeardOfGo();
    void gridQueriedBeforeTheListIsAdopted();
};

void TestListTable::eachModeIsATable_data()
{
    QTest::addColumn<ViewMode>("mode");
    QTest::addColumn<ListChoices>("choices");
    QTest::addColumn<SortChoice>("sort");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("rows");
    // Only Homework and Tasks have such a column, at 7 and 5; the other modes skip the check box
    // part of the test.
    QTest::addColumn<int>("doneColumn"); // -1: none
    QTest::addColumn<QList<bool>>("done");

    const QDate day(2026, 3, 10);
    // The sort by description puts Chapter 4 before Exercises. A finished assignment shows 00:00
    // as its time, even though it was entered with one hour.
    QTest::newRow("homework") << ViewMode::Homework
                              << ListChoices{day, QStringLiteral("All"), QStringLiteral("Term"),
                                             QStringLiteral("Spring")}
                              << SortChoice{3, 1} << QStringLiteral("Homework for Spring")
                              << QStringList{"#", "Class", "Type", "Description", "Difficulty", "Time", "Due", "Done",
                                             "Grade"}
                              << QStringList{"1|Algebra|Test|Chapter 4|Hard|00:00|10-Mar-26|Done|A",
                                             "2|Algebra|Homework|Exercises|Easy|00:15|11-Mar-26|Not done|"}
                              << 7 << QList<bool>{true, false};
    QTest::newRow("study sessions") << ViewMode::StudySessions
                                    << ListChoices{day, QStringLiteral("All"), QStringLiteral("Term"),
                                                   QStringLiteral("Spring")}
                                    << SortChoice{6, 1} << QStringLiteral("Study for Spring")
                                    << QStringList{"#", "Class", "Type", "Description", "Difficulty", "Time",
                                                   "Done On", "Due"}
                                    << QStringList{"1|Algebra|Homework|Exercises|Easy|00:15|10-Mar-26|11-Mar-26"}
                                    << -1 << QList<bool>{};
    // Column 1 is the name here, so Buy paper comes before Call home.
    QTest::newRow("tasks") << ViewMode::Tasks
                           << ListChoices{day, QStringLiteral("All"), QStringLiteral("All"), QString()}
                           << SortChoice{1, 1} << QStringLiteral("All Tasks")
                           << QStringList{"#", "Name", "Type", "Priority", "Date", "Done"}
                           << QStringList{"1|Buy paper|School|High|10-Mar-26|Done",
                                          "2|Call home||||Not done"}
                           << 5 << QList<bool>{true, false};
    QTest::newRow("events") << ViewMode::Events
                            << ListChoices{day, QStringLiteral("All"), QStringLiteral("Day"), QString()}
                            << SortChoice{3, 1} << QStringLiteral("Events for Tuesday, March 10, 2026")
                            << QStringList{"#", "Name", "Type", "Date", "Time", "Recurrence"}
                            << QStringList{"1|Concert|Recreation|10-Mar-26|07:30 PM|"} << -1 << QList<bool>{};
    // Only the concert is expected, although task 1 is due that day and has a reminder set; that
    // task is done.
    QTest::newRow("reminders") << ViewMode::Reminders
                               << ListChoices{day, QStringLiteral("All"), QStringLiteral("Today"), QString()}
                               << SortChoice{5, 1} << QStringLiteral("Reminders for Tuesday, March 10, 2026")
                               << QStringList{"#", "For", "Class", "Type", "Description", "When", "Date"}
                               << QStringList{"1|Event||Recreation|Concert|Today|10-Mar-26"} << -1
                               << QList<bool>{};
}

void TestListTable::eachModeIsATable()
{
    QFETCH(ViewMode, mode);
    QFETCH(ListChoices, choices);
    QFETCH(SortChoice, sort);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, rows);
    QFETCH(int, doneColumn);
    QFETCH(QList<bool>, done);

    ListFixture f;
    addRecordsOfEveryKind(f);
    // The view is given the window, the store and the controls, so it is declared after them and
    // destroyed before them.
    FakeWindow w;
    w.mode = mode;
    w.choices = choices;
    w.sort = sort;
    ListView view(w, f.store, w.controls);
    // Created before the redraw, so the list is painted with its events being recorded.
    AccessibleEvents events;
    redraw(view, mode);

    QAccessibleInterface *table = tableOf(w);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    // QTEST takes the expected name from the current case by its column.
    QTEST(table->text(QAccessible::Name), "name");
    QVERIFY(table->state().focusable);
    QAccessibleTableInterface *t = table->tableInterface();
    QCOMPARE(headerNames(table), headers);
    QCOMPARE(t->columnCount(), headers.size());
    QCOMPARE(t->columnDescription(1), headers.at(1));
    QCOMPARE(t->rowCount(), rows.size());
    // The header row counts as children as well: two homework rows give (2 + 1) * 9 = 27.
    QCOMPARE(table->childCount(), (rows.size() + 1) * headers.size());
    for (int row = 0; row < rows.size(); ++row)
        QCOMPARE(rowText(table, row), rows.at(row));

    for (int row = 0; row < rows.size(); ++row) {
        // Column 1 stands for the ordinary cells; the Done column is looked at separately below.
        QAccessibleInterface *cell = t->cellAt(row, 1);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->parent(), table);
        QAccessibleTableCellInterface *c = cell->tableCellInterface();
        QCOMPARE(c->rowIndex(), row);
        QCOMPARE(c->columnIndex(), 1);
        QCOMPARE(c->columnHeaderCells().value(0), table->child(1));
        // Kept by (row, column), and where the table's children say.
        QCOMPARE(t->cellAt(row, 1), cell);
        // The index and the child lookup must be inverses, since events name a cell by its child
        // index only.
        QCOMPARE(table->child(table->indexOfChild(cell)), cell);
        if (doneColumn >= 0) {
            // A reader reads a cell's text, never a check box's state: the
            // tick is said in words.
            QAccessibleInterface *box = t->cellAt(row, doneColumn);
            QCOMPARE(box->role(), QAccessible::Cell);
            QVERIFY(box->state().checkable);
            QCOMPARE(bool(box->state().checked), done.at(row));
            QCOMPARE(box->text(QAccessible::Name), done.at(row) ? QStringLiteral("Done") : QStringLiteral("Not done"));
        }
        // Nothing of the list is left out of its cells: the cell's box is
        // where the list paints it.
        const QRect box = view.cellRect(row + 1, 1);
        // cellRect counts visible rows from 1 and answers in the grid's coordinates, while
        // accessibility works in screen coordinates. Row and visible row differ by just one here
        // because the list is not scrolled.
        QCOMPARE(cell->rect(), QRect(w.grid->mapToGlobal(box.topLeft()), box.size()));
        QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }
    // The header surfaces and the scroll bar are no children of the table:
    // its children are its cells.
    for (int i = 0; i < table->childCount(); ++i)
        QVERIFY(!table->child(i)->object());
    // A header surface carries its caption as its own accessible name too, apart from the table's
    // header child.
    QCOMPARE(w.controls.picColHeader[1]->accessibleName(), headers.at(1));
}

void TestListTable::everyRowOfTheListIsThere()
{
    // 20 rows of which 9 are in view.
    ListFixture f;
    // Twenty, so that one-digit and two-digit item numbers mix and the text order differs from the
    // numeric one.
    addAssignments(f, 20);
    FakeWindow w;
    w.sort = {3, 1}; // Item 1, Item 10 .. Item 19, Item 2, Item 20, Item 3 ..
    ListView view(w, f.store, w.controls);
    AccessibleEvents events;
    redraw(view, ViewMode::Homework);
    QAccessibleInterface *table = tableOf(w);
    QAccessibleTableInterface *t = table->tableInterface();
    QCOMPARE(w.metrics.VisibleRowCount, 9);
    QCOMPARE(t->rowCount(), 20);
    QCOMPARE(t->cellAt(19, 0)->text(QAccessible::Name), QStringLiteral("20"));
    // Sorted as text, Item 1 is followed by Item 10 to Item 19, Item 2, Item 20 and then Item 3 to
    // Item 9, which puts Item 9 in the last row.
    QCOMPARE(t->cellAt(19, 3)->text(QAccessible::Name), QStringLiteral("Item 9"));
    // Nine rows in view are table rows 0 to 8, so row 9 is the first one reported as off screen.
    // It still exists and can be read.
    QVERIFY(!t->cellAt(8, 3)->state().offscreen);
    QVERIFY(t->cellAt(9, 3)->state().offscreen);
    // One past the last row and one past the last child both give null rather than an interface.
    QVERIFY(!t->cellAt(20, 3));
    QVERIFY(!table->child(table->childCount()));
    // Scrolled: the rows are the same, others are in view.
    w.scroll->setValue(12);
    // 12 is the largest top row, 20 - 9 + 1, and shows list rows 12 to 20, which are table rows 11
    // to 19.
    QCOMPARE(t->rowCount(), 20);
    QVERIFY(t->cellAt(0, 3)->state().offscreen);
    QVERIFY(!t->cellAt(19, 3)->state().offscreen);
    QCOMPARE(t->cellAt(19, 3)->text(QAccessible::Name), QStringLiteral("Item 9"));
}

void TestListTable::headersGiveTheSortOrder()
{
    ListFixture f;
    addAssignments(f, 3);
    FakeWindow w;
    w.sort = {7, 1};
    ListView view(w, f.store, w.controls);
    AccessibleEvents events;
    redraw(view, ViewMode::Homework);
    QAccessibleInterface *table = tableOf(w);
    // The table names the column and the direction; the header child gives the direction alone,
    // and the other headers have an empty description.
    QCOMPARE(table->text(QAccessible::Description), QStringLiteral("Sorted by Done, ascending"));
    QCOMPARE(table->child(7)->text(QAccessible::Description), QStringLiteral("Sorted ascending"));
    QCOMPARE(table->child(6)->text(QAccessible::Description), QString());

    view.picColHeader_Click(7);
    QCOMPARE(table->text(QAccessible::Description), QStringLiteral("Sorted by Done, descending"));
    QCOMPARE(table->child(7)->text(QAccessible::Description), QStringLiteral("Sorted descending"));
    // Moving to another column keeps the descending direction, and the old header has to lose its
    // description.
    view.picColHeader_Click(3);
    QCOMPARE(table->child(3)->text(QAccessible::Description), QStringLiteral("Sorted descending"));
    QCOMPARE(table->child(7)->text(QAccessible::Description), QString());
    // Descending by description.
    QCOMPARE(rowText(table, 0).section(QLatin1Char('|'), 3, 3), QStringLiteral("Item 3"));
}

void TestListTable::onePaintOneModelReset_data()
{
    QTest::addColumn<QString>("action");
    // Table row 0 is the first row of the whole list, not of the view, so the scrolling cases
    // still expect Item 1 there.
    QTest::addColumn<QString>("description"); // of the list's first row after it
    QTest::addColumn<int>("topRow");
    QTest::newRow("refresh after a change") << "refresh" << "Item 1 changed" << 1;
    // The list is already sorted by this column, so the click turns it to descending and Item 9
    // comes first.
    QTest::newRow("sort by a header click") << "sort" << "Item 9" << 1;
    QTest::newRow("scroll by the scroll bar") << "scroll" << "Item 1" << 5;
    // Row 13 has to become the last of nine rows in view, which makes the top row 13 - 9 + 1 = 5,
    // the same as in the scroll bar case.
    QTest::newRow("scroll by a key") << "key" << "Item 1" << 5;
    QTest::newRow("another mode") << "mode" << "Item 1" << 1;
}

void TestListTable::onePaintOneModelReset()
{
    QFETCH(QString, action);
    QFETCH(int, topRow);
    ListFixture f;
    addAssignments(f, 20);
    // Gives the study session list a row for the mode case; its assignment is Item 1.
    f.addSession(1, QStringLiteral("00 : 10"));
    FakeWindow w;
    w.sort = {3, 1};
    ListView view(w, f.store, w.controls);
    AccessibleEvents events;
    redraw(view, ViewMode::Homework);
    QAccessibleInterface *table = tableOf(w);
    QAccessibleTableInterface *t = table->tableInterface();
    // The id is kept instead of the pointer. The reset deletes the cell, and asking for a deleted
    // id gives null, where the old pointer could not be used at all.
    const QAccessible::Id before = QAccessible::uniqueId(t->cellAt(0, 3));
    // Drops what the first paint sent, so that the counts below belong to the action alone.
    events.clear();

    if (action == QLatin1String("refresh")) {
        // Records count from 1 here too, so this is the first assignment. Writing to the store
        // paints nothing by itself; the redraw after it is the one paint being counted.
        f.store.assignments.AssignmentDescription.replace(1, QStringLiteral("Item 1 changed"));
        redraw(view, ViewMode::Homework);
    } else if (action == QLatin1String("sort")) {
        view.picColHeader_Click(3);
    } else if (action == QLatin1String("scroll")) {
        w.scroll->setValue(5);
    } else if (action == QLatin1String("key")) {
        view.moveCurrentRow(13);
    } else {
        // The mode and its sort are set before the redraw, so the switch costs one paint and one
        // reset, not one for each setting.
        w.mode = ViewMode::StudySessions;
        w.sort = {6, 1};
        redraw(view, ViewMode::StudySessions);
    }
    // Counted over all objects and then for the grid, so an extra reset sent for some other object
    // would be noticed.
    QCOMPARE(events.count(QAccessible::TableModelChanged), 1);
    QCOMPARE(events.count(QAccessible::TableModelChanged, w.grid), 1);
    for (const RecordedAccessibleEvent &e : events.all()) {
        if (e.type == QAccessible::TableModelChanged)
            QCOMPARE(e.change, QAccessibleTableModelChangeEvent::ModelReset);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Where Qt passes the reset on as model-changed, a header cell added
    // follows it, so that a reader that keeps a table's size reads it afresh.
    QCOMPARE(events.count(QAccessible::ObjectCreated, w.grid), 1);
    for (const RecordedAccessibleEvent &e : events.all()) {
        // Child 0 is the header of the "#" column, which exists even when the list has no rows.
        if (e.type == QAccessible::ObjectCreated)
            QCOMPARE(e.child, 0);
    }
#else
    QCOMPARE(events.count(QAccessible::ObjectCreated, w.grid), 0);
#endif
    // The cells made before are gone; new ones answer for the new rows.
    QVERIFY(!QAccessible::accessibleInterface(before));
    // The description is in column 3 in both Homework and Study Sessions, so the same check works
    // after the mode change.
    QTEST(t->cellAt(0, 3)->text(QAccessible::Name), "description");
    QCOMPARE(w.metrics.TopRow, topRow);
    // The top row counts from 1 and table rows from 0: with top row 5, table row 4 is in view and
    // row 3 is not.
    QVERIFY(!t->cellAt(topRow - 1, 3)->state().offscreen);
    if (topRow > 1)
        QVERIFY(t->cellAt(topRow - 2, 3)->state().offscreen);
}

void TestListTable::currentRowIsSelectedAndFocused()
{
    ListFixture f;
    addAssignments(f, 12);
    // Selection and focus depend on a window that really is active, so this test uses KeyWindow
    // and its inner window rather than a FakeWindow alone.
    KeyWindow k;
    FakeWindow &w = k.w;
    w.sort = {6, 1};
    ListView view(w, f.store, w.controls);
    redraw(view, ViewMode::Homework);
    QVERIFY(k.active());
    AccessibleEvents events;
    QAccessibleInterface *table = tableOf(w);
    QAccessibleTableInterface *t = table->tableInterface();
    // Before the grid has the focus there is no current row, and so nothing is selected.
    QCOMPARE(t->selectedRowCount(), 0);
    QVERIFY(!table->focusChild());

    k.tabIn();
    QVERIFY(w.grid->hasFocus());
    QCOMPARE(t->selectedRows(), QList<int>{0});
    QVERIFY(t->isRowSelected(0));
    // The whole row is selected, one cell for each of the nine homework columns.
    QCOMPARE(t->selectedCellCount(), 9);
    QAccessibleInterface *focused = table->focusChild();
    // The focus sits on column 1 of the current row, not on the row number; the other cells of
    // that row are selected without being focused.
    QCOMPARE(focused, t->cellAt(0, 1));
    QVERIFY(focused->state().focused);
    QVERIFY(focused->state().selected);
    QVERIFY(!t->cellAt(0, 2)->state().focused);
    QVERIFY(t->cellAt(0, 2)->state().selected);
    QVERIFY(!t->cellAt(1, 1)->state().selected);

    events.clear();
    QTest::keyClick(w.grid, Qt::Key_Down);
    const int index = table->indexOfChild(t->cellAt(1, 1));
    // Header cells come first, nine of them, then nine for each row. Table row 1, column 1 is
    // therefore 9 + 9 + 1 = 19.
    QCOMPARE(index, 2 * 9 + 1);
    QList<QAccessible::Event> kinds;
    for (const RecordedAccessibleEvent &e : events.all()) {
        // Keeps only the events for the newly current cell. Their order is part of the check: the
        // selection is told before the focus.
        if (e.object == w.grid && e.child == index)
            kinds << e.type;
    }
    QCOMPARE(kinds, (QList<QAccessible::Event>{QAccessible::Selection, QAccessible::Focus}));
    QCOMPARE(t->selectedRows(), QList<int>{1});
    QCOMPARE(table->focusChild(), t->cellAt(1, 1));

    // A reader's selection moves the current row as a key does.
    QVERIFY(t->selectRow(11));
    // Table row 11 is list row 12, since currentRow counts from 1. To bring it into view the top
    // row moves to 12 - 9 + 1 = 4.
    QCOMPARE(view.currentRow(), 12);
    QCOMPARE(w.metrics.TopRow, 4);

    // Without the focus the row stays selected, no cell is focused; where
    // Qt passes a reset on as model-changed, a header cell added is told, so
    // that a reader that keeps a table's size reads it afresh on the return.
    events.clear();
    w.grid->clearFocus();
    QCOMPARE(events.count(QAccessible::ObjectCreated, w.grid), QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? 1 : 0);
    QVERIFY(!table->focusChild());
    // Losing the focus clears only the focused state. The selection has to survive so that the
    // current row is still known when the focus returns.
    QVERIFY(t->isRowSelected(11));
    QVERIFY(!t->cellAt(11, 1)->state().focused);
}

void TestListTable::readerPressesDoWhatClicksDo()
{
    ListFixture f;
    addAssignments(f, 3);
    FakeWindow w;
    w.sort = {3, 2}; // Item 3, Item 2, Item 1
    ListView view(w, f.store, w.controls);
    AccessibleEvents events;
    redraw(view, ViewMode::Homework);
    QAccessibleInterface *table = tableOf(w);
    // Table row 1 is Item 2 under the descending sort. Column 4 shows that a press works from
    // cells other than the one that takes the focus.
    QAccessibleInterface *cell = table->tableInterface()->cellAt(1, 4);
    QAccessibleActionInterface *press = cell->actionInterface();
    QVERIFY(press);
    QCOMPARE(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    press->doAction(QAccessibleActionInterface::pressAction());
    // A reader's call returns before the editor opens.
    QVERIFY(w.calls.isEmpty());
    // QTRY_COMPARE runs the event loop until the call arrives. A plain QCOMPARE would fail here,
    // because the press is only queued at first.
    QTRY_COMPARE(w.calls, QStringList{"EditAssignment 2"});
    QCOMPARE(view.currentRow(), 2);

    // A header's press sorts as its click does; "#" sorts nothing.
    QVERIFY(table->child(0)->actionInterface()->actionNames().isEmpty());
    table->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The list is already sorted by column 3, so the press only reverses the direction, from 2 to
    // 1. This too happens after doAction has returned.
    QTRY_COMPARE(w.sort, (SortChoice{3, 1}));
    QCOMPARE(rowText(table, 0).section(QLatin1Char('|'), 3, 3), QStringLiteral("Item 1"));
}

void TestListTable::cellsOfAPaintNoReaderHeardOfGo()
{
    // Qt passes no event on while no reader listens (and the list sends
    // none): cells a reader was given earlier are dropped at the table's
    // next question after a paint.
    ListFixture f;
    addAssignments(f, 20);
    FakeWindow w;
    w.sort = {3, 1};
    ListView view(w, f.store, w.controls);
    redraw(view, ViewMode::Homework);
    // No AccessibleEvents is created in this test. With one, the list would send its reset and the
    // old cells would go at once, which is a different path.
    QVERIFY(!QAccessible::isActive());
    QAccessibleInterface *table = tableOf(w);
    const QAccessible::Id cell = QAccessible::uniqueId(table->tableInterface()->cellAt(0, 3));
    // Asking twice for the same cell without a paint in between must give the same interface, or
    // the id would prove nothing later on.
    QCOMPARE(table->tableInterface()->cellAt(0, 3), QAccessible::accessibleInterface(cell));
    view.picColHeader_Click(3);
    // The click has painted the list again, but nobody has asked the table yet, so the old cell is
    // still registered. This check has to come before the next call to cellAt.
    QVERIFY(QAccessible::accessibleInterface(cell));
    QCOMPARE(table->tableInterface()->cellAt(0, 3)->text(QAccessible::Name), QStringLiteral("Item 9"));
    // The question just above made the table notice the paint and drop its old cells.
    QVERIFY(!QAccessible::accessibleInterface(cell));
}

void TestListTable::gridQueriedBeforeTheListIsAdopted()
{
    ListFixture f;
    addAssignments(f, 2);
    FakeWindow w;
    AccessibleEvents events;
    // Queried before a ListView exists, the grid is an ordinary widget and its interface offers no
    // table.
    QAccessibleInterface *plain = QAccessible::queryAccessibleInterface(w.grid);
    QVERIFY(plain && !plain->tableInterface());
    ListView view(w, f.store, w.controls);
    redraw(view, ViewMode::Homework);
    // Asks again instead of keeping the first pointer: once the list has taken over the grid, the
    // same widget must answer with a table and not with the interface Qt handed out earlier.
    QAccessibleInterface *table = tableOf(w);
    QVERIFY(table);
    QCOMPARE(table->tableInterface()->rowCount(), 2);
}

// Not the GUILESS variant that the layout and sort tests use, since this test needs widgets,
// keyboard focus and screen positions.
BRINDLECOVE_TEST_MAIN(TestListTable)

} // namespace tst_list_table
#include "tst_list_table.moc"
