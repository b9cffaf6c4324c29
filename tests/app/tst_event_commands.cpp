/*
 * Runs the window's New Event and Edit Event commands with scripted forms standing in for the
 * editor, then checks what the editor was asked and what became of the answer. A test queues its
 * results before giving the command; with none queued, the command ends as a cancel. An accepted
 * result goes into the event store and Events.txt, and shows in the calendar marks and lists. Each
 * test starts a planner of its own, so none depends on another having run.
 */
#include "app_fixture.h"
#include "fake_planner_forms.h"
#include "event_list.h"
#include "list_view.h"
#include "main_calendar.h"
#include "reminder_list.h"
#include "test_main.h"
#include "tile_button.h"

#include <QAction>
#include <QtTest>

namespace tst_event_commands {

namespace {

// A weekly event on Tuesdays from `date`, ending two weeks later.
EventResult weeklyOn(const QString &name, QDate date)
{
    EventResult r;
    r.TextBoxEvent = name;
    r.StoreEventDate = date;
    r.recurrence.Recurrence = Recurrence::Weekly;
    // Qt numbers Monday 1 to Sunday 7, so one is taken off for the array: Tuesday 10 March 2026 is
    // 2 and sets entry 1.
    r.recurrence.Weekdays[size_t(date.dayOfWeek() - 1)] = true;
    r.recurrence.EndOn = true;
    // The end day still counts: from 10 March the end is the 24th, and the marks fall on the 10th,
    // 17th and 24th.
    r.recurrence.StoreEndDate = date.addDays(14);
    return r;
}

// Reads the six weeks of seven cells in grid order. A cell's mark and its date share one index,
// and callers compare the result as an ordered list.
QList<QDate> markedDays(frmMain &w)
{
    QList<QDate> days;
    for (int k = 0; k < 42; ++k) {
        if (w.mainCalendar().marks().CalCellHasItems[size_t(k)])
            days << w.mainCalendar().calDates()[size_t(k)];
    }
    return days;
}

} // namespace

class TestEventCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void newEventCommandsOpenTheEditorInEventsMode();
    void storedEventIsMarkedAtOnceCancelledRedrawsNothing();
    void editEventChangesTheEventItWasGiven();
};

void TestEventCommands::newEventCommandsOpenTheEditorInEventsMode()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    ScriptedPlannerForms forms;

    w.MenuEvents->trigger();
    QVERIFY(w.MenuNewEvent->isEnabled());
    QVERIFY(w.ButtonNewEvent->isEnabled());
    QVERIFY(w.ButtonNewEvent->isVisible());

    w.ClickedDate = QDate(2026, 3, 18);
    w.CalendarDate = w.ClickedDate;
    // The menu entry and the button must ask for the same thing, so both are used and both
    // requests are checked below.
    w.MenuNewEvent->trigger();
    w.ButtonNewEvent->click();
    QCOMPARE(forms.eventAsked.size(), 2);
    for (const EventParams &p : forms.eventAsked) {
        QCOMPARE(p.EditMode, DialogMode::New);
        QVERIFY(p.FormSmall);
        QCOMPARE(p.ClickedDate, QDate(2026, 3, 18));
    }
}

void TestEventCommands::storedEventIsMarkedAtOnceCancelledRedrawsNothing()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    w.MenuEvents->trigger();
    ScriptedPlannerForms forms;
    QVERIFY(markedDays(w).isEmpty());

    {
        RecordingViews views(w);
        views.attach();
        w.NewEvent(); // cancelled
        QVERIFY(views.calls.isEmpty());
        // The recorder is local to this block, so the window is detached from it before it goes.
        w.setListView(nullptr);
        w.setCalendar(nullptr);
        w.setHomeworkPanels(nullptr);
    }
    QCOMPARE(w.store.events.count(), 0);
    // QFileInfo gives 0 for a missing file as well as for an empty one, so this holds whether or
    // not the file was created.
    QCOMPARE(QFileInfo(planner.dataFile(QStringLiteral("Events.txt"))).size(), 0);

    // Tuesday 10 March 2026, today, and the two Tuesdays after it.
    EventResult band = weeklyOn(QStringLiteral("Band"), QDate(2026, 3, 10));
    // The reminder is set for the last check of this test, which looks for the event among the
    // reminders.
    band.ComboRemindMe = QStringLiteral("2 Days");
    forms.queueEvent(band);
    w.NewEvent();
    QCOMPARE(w.store.events.count(), 1);
    QCOMPARE(QFileInfo(planner.dataFile(QStringLiteral("Events.txt"))).size(), 1000);
    QCOMPARE(markedDays(w), QList<QDate>({QDate(2026, 3, 10), QDate(2026, 3, 17), QDate(2026, 3, 24)}));
    QCOMPARE(w.refreshReason(), RefreshReason::None);
    // The Events list shows it at once, and a click on its row edits it.
    const QList<EventRow> &rows = w.listView().eventList().rows();
    QVERIFY(!rows.isEmpty());
    for (const EventRow &row : rows)
        QCOMPARE(row.EventRowIndex, 1);
    w.listView().eventList().openRow(1, w);
    QCOMPARE(forms.eventAsked.last().EditMode, DialogMode::Edit);
    QCOMPARE(forms.eventAsked.last().tempEventDescription, QStringLiteral("Band"));

    // So do today's reminders.
    w.MenuReminders->trigger();
    bool reminded = false;
    for (const ReminderRow &row : w.listView().reminderList().rows())
        reminded = reminded || (row.ReminderRowKind == ReminderKind::Event && row.ReminderRowIndex == 1);
    QVERIFY(reminded);
}

void TestEventCommands::editEventChangesTheEventItWasGiven()
{
    StartedPlanner planner;
    QCOMPARE(planner.start(), Startup::Outcome::Running);
    frmMain &w = planner.window();
    w.MenuEvents->trigger();
    ScriptedPlannerForms forms;
    forms.queueEvent(weeklyOn(QStringLiteral("First"), QDate(2026, 3, 3)));
    forms.queueEvent(weeklyOn(QStringLiteral("Second"), QDate(2026, 3, 4)));
    w.NewEvent();
    w.NewEvent();

    // Deleting the first event takes its marks away at once.
    EventResult deleted = weeklyOn(kDeletedRecordMark, QDate(2026, 3, 3));
    forms.queueEvent(deleted);
    w.EditEvent(1);
    QCOMPARE(forms.eventAsked.last().EditMode, DialogMode::Edit);
    QCOMPARE(forms.eventAsked.last().tempEventDescription, QStringLiteral("First"));
    // The weekly event opens the full form, where a new event opens the small one.
    QVERIFY(!forms.eventAsked.last().FormSmall);
    // Deleting overwrites the description but keeps the record's place: the second event stays at
    // 2 and the next record number stays 3.
    QCOMPARE(w.store.events.EventDescription.at(1), QStringLiteral("DELETED RECORD"));
    QCOMPARE(w.store.events.EventDescription.at(2), QStringLiteral("Second"));
    QCOMPARE(w.store.NextEventRecord(), 3);
    // What is left is the second event's own three Wednesdays; the first one's 3, 10 and 17 March
    // are gone.
    QCOMPARE(markedDays(w), QList<QDate>({QDate(2026, 3, 4), QDate(2026, 3, 11), QDate(2026, 3, 18)}));
}

BRINDLECOVE_TEST_MAIN(TestEventCommands)

} // namespace tst_event_commands
#include "tst_event_commands.moc"
