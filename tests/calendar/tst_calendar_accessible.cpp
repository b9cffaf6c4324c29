// What a screen reader gets of a calendar box: a table of named days with
// their states and what they hold, weekday headers, named buttons, and the
// events that let the reader follow a new month or a new day.

#include "accessible_events.h"
#include "calendar_accessible.h"
#include "calendar_box.h"
#include "calendar_shared.h"
#include "date_box.h"
#include "look/drawing_surface.h"
#include "popup_date_picker.h"
#include "test_main.h"
#include "test_support.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace tst_calendar_accessible {

namespace {

// December 2026 from Sunday: the grid runs from 29 November to 9 January.
const QDate kSelected(2026, 12, 14);
const QDate kToday(2026, 12, 10);

DayMarks homeworkMarks(QDate firstCell, const QList<QDate> &days)
{
    DayMarks marks;
    marks.markMeaning = QStringLiteral("has homework due");
    for (const QDate &d : days)
        marks.CalCellHasItems[size_t(firstCell.daysTo(d))] = true;
    return marks;
}

CalendarLook lookOf(QDate selected, const DayMarks *marks = nullptr, QDate today = kToday)
{
    return buildCalendarLook({selected, WeekStart::Sunday, today, marks, false}, CalendarColours{});
}

// A window with a button and a calendar box drawn on December 2026, with
// homework due on the 10th, the 14th and 2 January.
struct Window
{
    QWidget top;
    QPushButton *before = new QPushButton(QStringLiteral("Before"), &top);
    CalendarBox *box;
    DayMarks marks;

    explicit Window(CalendarBoxKind kind = CalendarBoxKind::MainWindow) : box(new CalendarBox(kind, &top))
    {
        auto *layout = new QVBoxLayout(&top);
        layout->addWidget(before);
        layout->addWidget(box);
        if (kind == CalendarBoxKind::Picker)
            box->setFocusPolicy(Qt::StrongFocus);
        marks = homeworkMarks(QDate(2026, 11, 29), {kToday, kSelected, QDate(2027, 1, 2)});
        box->paint(lookOf(kSelected, &marks));
        top.show();
        top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&top));
    }
    QAccessibleInterface *iface() const { return QAccessible::queryAccessibleInterface(box); }
    QAccessibleTableInterface *table() const { return iface()->tableInterface(); }
    QAccessibleInterface *cellOf(QDate day) const
    {
        const int k = int(box->look().firstCell().daysTo(day));
        return table()->cellAt(k / 7, k % 7);
    }
};

} // namespace

class TestCalendarAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useTestLocale();
        QAccessible::installFactory(calendarAccessible);
    }
    void init() { clock = std::make_unique<ScopedFixedClock>(QDateTime(kToday, QTime(9, 0))); }
    void cleanup() { clock.reset(); }

    void boxIsATableOfDays_data();
    void boxIsATableOfDays();
    void cellsAreNamedByDateWithStateAndHoldings_data();
    void cellsAreNamedByDateWithStateAndHoldings();
    void selectedDayHasTheFocusOfTheBox();
    void buttonsAreNamedAndPressLikeAClick_data();
    void buttonsAreNamedAndPressLikeAClick();
    void readersPressOnADayIsAClick();
    void newMonthIsANewTable();
    void newDayIsANewSelection();
    void newMarksOrStartDayAreANewTable();
    void dateBoxButtonIsNamedAfterItsBox();

private:
    std::unique_ptr<ScopedFixedClock> clock;
};

void TestCalendarAccessible::boxIsATableOfDays_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("main window") << int(CalendarBoxKind::MainWindow);
    QTest::newRow("picker") << int(CalendarBoxKind::Picker);
}

void TestCalendarAccessible::boxIsATableOfDays()
{
    QFETCH(int, kind);
    Window w{CalendarBoxKind(kind)};
    QAccessibleInterface *iface = w.iface();
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Grouping); // a table to a reader reads whole weeks
    QVERIFY(iface->tableInterface());
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Calendar"));
    QAccessibleTableInterface *table = w.table();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(table->caption()->text(QAccessible::Name), QStringLiteral("December 2026"));
    QCOMPARE(table->columnDescription(0), QStringLiteral("Sunday"));
    QCOMPARE(table->columnDescription(6), QStringLiteral("Saturday"));
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Sunday, November 29, 2026"));
    QCOMPARE(table->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("Monday, December 14, 2026, selected, has homework due"));
    QCOMPARE(table->cellAt(5, 6)->text(QAccessible::Name), QStringLiteral("Saturday, January 9, 2027"));
    QVERIFY(!table->cellAt(6, 0));
    QVERIFY(!table->cellAt(0, 7));
    // Made once, kept while the days stay.
    QCOMPARE(table->cellAt(2, 1), table->cellAt(2, 1));

    // The weekday headers by their full names, the column of each day.
    QAccessibleTableCellInterface *cell = table->cellAt(2, 3)->tableCellInterface();
    QVERIFY(cell);
    QCOMPARE(cell->rowIndex(), 2);
    QCOMPARE(cell->columnIndex(), 3);
    // A reader says one day at a time: a day leads to no table (the box
    // is its parent), or a reader would say its whole week.
    QCOMPARE(cell->table(), nullptr);
    QCOMPARE(table->cellAt(2, 3)->parent(), iface);
    // The day's name says its weekday; a header cell would be said again
    // before it at each new column.
    QVERIFY(cell->columnHeaderCells().isEmpty());
    QCOMPARE(iface->child(calendaraccess::kFirstHeader + 3)->text(QAccessible::Name), QStringLiteral("Wednesday"));
    QCOMPARE(iface->child(calendaraccess::kFirstHeader + 3)->role(), QAccessible::ColumnHeader);

    // Reading order, every child's parent the box, and no bare day numbers:
    // the labels the days are painted on are not listed.
    QStringList names;
    QList<QAccessible::Role> roles;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        QVERIFY2(child, qPrintable(QString::number(i)));
        QCOMPARE(child->parent(), iface);
        QCOMPARE(iface->indexOfChild(child), i);
        QVERIFY2(!qobject_cast<QLabel *>(child->object()), qPrintable(child->text(QAccessible::Name)));
        names << child->text(QAccessible::Name);
        roles << child->role();
    }
    QCOMPARE(iface->childCount(), 3 + 7 + 42 + 2);
    QCOMPARE(names.mid(0, 3), QStringList({"Previous month", "December 2026", "Next month"}));
    QCOMPARE(roles.mid(0, 3), QList<QAccessible::Role>({QAccessible::Button, QAccessible::StaticText,
                                                        QAccessible::Button}));
    QCOMPARE(names.mid(3, 7),
             QStringList({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
    QCOMPARE(names.at(calendaraccess::childOfCell(15)), QStringLiteral("Monday, December 14, 2026, selected, has homework due"));
    QCOMPARE(names.mid(calendaraccess::kTodayButton), QStringList({"Today", "Tomorrow"}));

    // A picture the window lays on the box comes after them, named by its tip.
    auto *padlock = new DrawingSurface(w.box);
    padlock->setToolTip(QStringLiteral("Locked"));
    QCOMPARE(iface->childCount(), calendaraccess::kFixedChildren + 1);
    QAccessibleInterface *last = iface->child(calendaraccess::kFixedChildren);
    QCOMPARE(last->object(), padlock);
    QCOMPARE(last->role(), QAccessible::Graphic);
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("Locked"));
    QCOMPARE(iface->indexOfChild(last), calendaraccess::kFixedChildren);
    // A point on a day finds the day.
    QLabel *label = w.box->LabelCalDate[15];
    const QPoint centre = label->mapToGlobal(label->rect().center());
    QCOMPARE(iface->childAt(centre.x(), centre.y()), table->cellAt(2, 1));
}

void TestCalendarAccessible::cellsAreNamedByDateWithStateAndHoldings_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("description"); // what the name says after the date
    QTest::newRow("selected day with homework") << kSelected << true << "selected, has homework due";
    QTest::newRow("today with homework") << kToday << false << "today, has homework due";
    QTest::newRow("a plain day") << QDate(2026, 12, 15) << false << "";
    QTest::newRow("a marked grey day of January") << QDate(2027, 1, 2) << false << "has homework due";
    QTest::newRow("a grey day of November") << QDate(2026, 11, 30) << false << "";
}

void TestCalendarAccessible::cellsAreNamedByDateWithStateAndHoldings()
{
    QFETCH(QDate, day);
    QFETCH(bool, selected);
    QFETCH(QString, description);
    Window w;
    QAccessibleInterface *cell = w.cellOf(day);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    // All a reader says of the day is its name: a reader reads a cell's
    // name, and a cell's description only after its whole row.
    const QString date = QLocale().toString(day, QLocale::LongFormat);
    QCOMPARE(cell->text(QAccessible::Name), description.isEmpty() ? date : date + QStringLiteral(", ") + description);
    QCOMPARE(cell->text(QAccessible::Description), QString());
    QVERIFY(cell->state().selectable);
    QCOMPARE(bool(cell->state().selected), selected);
    QCOMPARE(cell->tableCellInterface()->isSelected(), selected);
    QVERIFY(!cell->state().focused); // the box has no focus
    const int k = int(w.box->look().firstCell().daysTo(day));
    QLabel *label = w.box->LabelCalDate[size_t(k)];
    QCOMPARE(cell->rect(), QRect(label->mapToGlobal(QPoint(0, 0)), label->size()));

    QAccessibleTableInterface *table = w.table();
    QCOMPARE(table->selectedCellCount(), 1);
    QCOMPARE(table->selectedCells(), QList<QAccessibleInterface *>({w.cellOf(kSelected)}));
}

void TestCalendarAccessible::selectedDayHasTheFocusOfTheBox()
{
    Window w;
    AccessibleEvents events;
    w.box->setFocus(Qt::TabFocusReason);
    QVERIFY(w.box->hasFocus());
    QAccessibleInterface *selected = w.cellOf(kSelected);
    QVERIFY(selected->state().focused);
    QVERIFY(!w.cellOf(kToday)->state().focused);
    QCOMPARE(w.iface()->focusChild(), selected);
    // The reader hears the day after the box.
    QTRY_VERIFY(events.count(QAccessible::Focus, w.box) >= 2);
    const RecordedAccessibleEvent last = events.all().last();
    QCOMPARE(last.type, QAccessible::Focus);
    QCOMPARE(last.child, calendaraccess::childOfCell(15));
}

void TestCalendarAccessible::buttonsAreNamedAndPressLikeAClick_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    for (const int kind : {int(CalendarBoxKind::MainWindow), int(CalendarBoxKind::Picker)}) {
        const char *where = kind == int(CalendarBoxKind::Picker) ? "picker" : "main";
        QTest::addRow("%s, previous month", where) << kind << "picCalMonthDown" << "Previous month";
        QTest::addRow("%s, next month", where) << kind << "picCalMonthUp" << "Next month";
        QTest::addRow("%s, Today", where) << kind << "picToday" << "Today";
        QTest::addRow("%s, Tomorrow", where) << kind << "picTomorrow" << "Tomorrow";
    }
}

void TestCalendarAccessible::buttonsAreNamedAndPressLikeAClick()
{
    QFETCH(int, kind);
    QFETCH(QString, button);
    QFETCH(QString, name);
    Window w{CalendarBoxKind(kind)};
    auto *surface = w.box->findChild<DrawingSurface *>(button);
    QVERIFY(surface);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(surface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->childCount(), 0); // its caption is no second name
    // Tab stops on the main window; in the picker the box's keys do the work.
    QCOMPARE(bool(iface->state().focusable), kind == int(CalendarBoxKind::MainWindow));
    // A click on the main window's buttons leaves the focus where it was.
    QCOMPARE(surface->focusPolicy(),
             kind == int(CalendarBoxKind::MainWindow) ? Qt::TabFocus : Qt::NoFocus);

    QSignalSpy pressed(w.box, &CalendarBox::monthArrowPressed);
    QSignalSpy released(w.box, &CalendarBox::monthArrowReleased);
    QSignalSpy today(w.box, &CalendarBox::todayClicked);
    QSignalSpy tomorrow(w.box, &CalendarBox::tomorrowClicked);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press comes once the reader's call has returned.
    QTRY_COMPARE(pressed.count() + today.count() + tomorrow.count(), 1);
    if (button.startsWith(QLatin1String("picCalMonth"))) {
        const bool forward = button == QLatin1String("picCalMonthUp");
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 1);
        QCOMPARE(pressed.first().first().toBool(), forward);
        QCOMPARE(released.first().first().toBool(), forward);
    } else {
        QCOMPARE(today.count(), button == QLatin1String("picToday") ? 1 : 0);
        QCOMPARE(tomorrow.count(), button == QLatin1String("picTomorrow") ? 1 : 0);
    }
}

void TestCalendarAccessible::readersPressOnADayIsAClick()
{
    Window w;
    QSignalSpy clicked(w.box, &CalendarBox::dayClicked);
    QAccessibleActionInterface *action = w.cellOf(QDate(2026, 12, 24))->actionInterface();
    QVERIFY(action);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 25);
}

void TestCalendarAccessible::newMonthIsANewTable()
{
    Window w;
    AccessibleEvents events;
    QAccessibleInterface *oldCell = w.cellOf(kSelected);
    const QAccessible::Id oldId = QAccessible::uniqueId(oldCell);
    w.box->setFocus(Qt::TabFocusReason);
    events.clear();

    w.box->paint(lookOf(QDate(2027, 1, 14)));
    QCOMPARE(events.count(QAccessible::TableModelChanged, w.box), 1);
    QCOMPARE(events.all().first().change, QAccessibleTableModelChangeEvent::ModelReset);
    // One reset, not a new name for each of the 42 labels under the days.
    for (const RecordedAccessibleEvent &e : events.all())
        QVERIFY2(e.type != QAccessible::NameChanged || !qobject_cast<QLabel *>(e.object),
                 qPrintable(e.object->objectName()));
    QVERIFY(events.has(QAccessible::NameChanged, w.box->picCalMonthName));
    QCOMPARE(w.table()->caption()->text(QAccessible::Name), QStringLiteral("January 2027"));
    // The old cells are gone; the new ones read the new month.
    QVERIFY(!QAccessible::accessibleInterface(oldId));
    QAccessibleInterface *cell = w.cellOf(QDate(2027, 1, 14));
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Thursday, January 14, 2027, selected"));
    QVERIFY(cell->state().selected && cell->state().focused);
    // The reader's focus goes to the new day.
    const RecordedAccessibleEvent last = events.all().last();
    QCOMPARE(last.type, QAccessible::Focus);
    QCOMPARE(last.object, w.box);
    QCOMPARE(last.child, calendaraccess::childOfCell(int(w.box->look().firstCell().daysTo(QDate(2027, 1, 14)))));
}

void TestCalendarAccessible::newDayIsANewSelection()
{
    Window w;
    AccessibleEvents events;
    QAccessibleInterface *kept = w.cellOf(kSelected);

    // A new day of the same month: no new table, the selection moves.
    w.box->paint(lookOf(QDate(2026, 12, 15), &w.marks));
    QCOMPARE(events.count(QAccessible::TableModelChanged), 0);
    QCOMPARE(events.count(QAccessible::Selection, w.box), 1);
    QCOMPARE(events.all().last().child, calendaraccess::childOfCell(16));
    QCOMPARE(events.count(QAccessible::Focus), 0); // the box has no focus
    QCOMPARE(w.cellOf(kSelected), kept);
    QVERIFY(!kept->state().selected);
    QVERIFY(w.cellOf(QDate(2026, 12, 15))->state().selected);

    // With the focus, the reader's focus follows.
    w.box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(events.has(QAccessible::Focus));
    events.clear();
    w.box->paint(lookOf(QDate(2026, 12, 16), &w.marks));
    QCOMPARE(events.count(QAccessible::Focus, w.box), 1);
    QCOMPARE(events.all().last().child, calendaraccess::childOfCell(17));

    // The same look again says nothing of the days.
    events.clear();
    w.box->paint(lookOf(QDate(2026, 12, 16), &w.marks));
    for (const RecordedAccessibleEvent &e : events.all())
        QVERIFY2(e.object != w.box, qPrintable(QString::number(int(e.type), 16)));
}

void TestCalendarAccessible::newMarksOrStartDayAreANewTable()
{
    Window w;
    AccessibleEvents events;
    QVERIFY(!w.cellOf(QDate(2026, 12, 24))->text(QAccessible::Name).contains(QStringLiteral("homework")));
    DayMarks more = w.marks;
    more.CalCellHasItems[25] = true; // 24 December
    w.box->paint(lookOf(kSelected, &more));
    QCOMPARE(events.count(QAccessible::TableModelChanged, w.box), 1);
    QVERIFY(w.cellOf(QDate(2026, 12, 24))->text(QAccessible::Name).endsWith(QStringLiteral(", has homework due")));

    // Today moves on (the clock passed midnight): its cell says so.
    events.clear();
    w.box->paint(lookOf(kSelected, &more, kToday.addDays(1)));
    QCOMPARE(events.count(QAccessible::TableModelChanged, w.box), 1);
    QVERIFY(w.cellOf(kToday.addDays(1))->text(QAccessible::Name).endsWith(QStringLiteral(", today")));

    events.clear();
    w.box->setWeekHeader(weekHeader(QStringLiteral("Monday")), true);
    QCOMPARE(events.count(QAccessible::TableModelChanged, w.box), 1);
    QCOMPARE(w.table()->columnDescription(0), QStringLiteral("Monday"));
    events.clear();
    w.box->setWeekHeader(weekHeader(QStringLiteral("Monday")), true);
    QCOMPARE(events.count(QAccessible::TableModelChanged), 0);
}

void TestCalendarAccessible::dateBoxButtonIsNamedAfterItsBox()
{
    QDialog dialog;
    auto *picker = new PopupDatePicker(&dialog);
    auto *labelled = new DateBox(*picker, &dialog);
    auto *buddy = new QLabel(QStringLiteral("Due Date:"), &dialog);
    buddy->setBuddy(labelled);
    auto *named = new DateBox(*picker, &dialog);
    named->setAccessibleName(QStringLiteral("Start Date"));
    auto *bare = new DateBox(*picker, &dialog);
    const auto nameOf = [](DateBox *box) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box->button());
        return iface->role() == QAccessible::Button ? iface->text(QAccessible::Name) : QString();
    };
    QCOMPARE(nameOf(labelled), QStringLiteral("Choose Due Date"));
    QCOMPARE(nameOf(named), QStringLiteral("Choose Start Date"));
    QCOMPARE(nameOf(bare), QStringLiteral("Choose Date"));
    // Named as the box is named now, not when it was made.
    named->setAccessibleName(QStringLiteral("End Date"));
    QCOMPARE(nameOf(named), QStringLiteral("Choose End Date"));
    QVERIFY(QAccessible::queryAccessibleInterface(bare->button())->state().focusable);
    QCOMPARE(bare->button()->focusPolicy(), Qt::TabFocus);
}

BRINDLECOVE_TEST_MAIN(TestCalendarAccessible)

} // namespace tst_calendar_accessible
#include "tst_calendar_accessible.moc"
