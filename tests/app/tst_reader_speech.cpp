// What a screen reader says at each fact, read as Orca reads it: Orca speaks
// a table cell's name (never a check box's state in a cell, nor a cell's
// description until a whole row is read), a radio button's selected state,
// a focused object only if its focus reaches it before any caret move in it,
// a table's focused cell only if that focus follows the table's own, and a
// name change of the object it is on. Each test checks the roles, names,
// states and the events, in their order, that those decisions rest on;
// tst_orca_speech hears Orca itself say them.

#include "../core/record_test_fixture.h"
#include "accessibility.h"
#include "accessible_controls.h"
#include "accessible_events.h"
#include "app_fixture.h"
#include "calendar_accessible.h"
#include "calendar_box.h"
#include "date_box.h"
#include "frm_assignment.h"
#include "frm_event.h"
#include "frm_task.h"
#include "list_view.h"
#include "recurrence_frame.h"
#include "study_timer_panel.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

namespace {

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

// The term around today, three assignments (the second done), on the drive.
void writeRecords(const StartedPlanner &p)
{
    p.drive.initPaths();
    p.drive.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
    p.drive.writeDataFile(QStringLiteral("Classes.txt"), classRec("1", "1", "Algebra"));
    QByteArray done = assignmentRec(2, "1", "Read pages 40-60", "2026/03/11");
    done.replace(107, 5, "True ");
    p.drive.writeDataFile(QStringLiteral("Assignments.txt"),
                          assignmentRec(1, "1", "Worksheet 4", "2026/03/10") + done
                              + assignmentRec(3, "1", "Quiz prep", "2026/03/12"));
}

// The events about `object`, in order.
QList<RecordedAccessibleEvent> eventsOf(const AccessibleEvents &events, const QObject *object)
{
    QList<RecordedAccessibleEvent> found;
    for (const RecordedAccessibleEvent &e : events.all()) {
        if (e.object == object)
            found << e;
    }
    return found;
}

const RecordedAccessibleEvent *lastFocus(const AccessibleEvents &events)
{
    const RecordedAccessibleEvent *last = nullptr;
    for (const RecordedAccessibleEvent &e : events.all()) {
        if (e.type == QAccessible::Focus)
            last = &e;
    }
    return last;
}

} // namespace

class TestReaderSpeech : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installAccessibility(); }

    // A reader reads the Done cell's name: it says done or not done.
    void theDoneCellSaysItsState()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        w.show();
        w.modeCommand(ViewMode::Homework);
        QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(w.picGrid)->tableInterface();
        int doneColumn = -1;
        for (int c = 0; c < table->columnCount(); ++c) {
            if (table->columnDescription(c) == QLatin1String("Done"))
                doneColumn = c;
        }
        QVERIFY(doneColumn > 0);
        QStringList said;
        for (int r = 0; r < table->rowCount(); ++r) {
            QAccessibleInterface *cell = table->cellAt(r, doneColumn);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name),
                     cell->state().checked ? QStringLiteral("Done") : QStringLiteral("Not done"));
            said << cell->text(QAccessible::Name);
        }
        QCOMPARE(said.count(QStringLiteral("Done")), 1);
        QCOMPARE(said.count(QStringLiteral("Not done")), 2);
    }

    // Space on a mode button: the one button's state changes, told once;
    // every mode button says its state, and no painted button says its
    // name twice (its tool tip as a description).
    void aModeSwitchIsToldOnceAndButtonsSayTheirNameOnce()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        DrawingSurface *tasks = w.modeBarButton(ViewMode::Tasks);
        tasks->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(tasks, Qt::Key_Space);
        QCOMPARE(w.mode(), ViewMode::Tasks);
        QCOMPARE(events.count(QAccessible::StateChanged, tasks), 1);
        QCOMPARE(events.count(QAccessible::Focus), 0); // the focus stays: nothing else is said
        for (ViewMode m : kViewModes) {
            QAccessibleInterface *b = QAccessible::queryAccessibleInterface(w.modeBarButton(m));
            QCOMPARE(b->role(), QAccessible::RadioButton);
            QCOMPARE(bool(b->state().checked), m == ViewMode::Tasks);
        }
        QStringList twice;
        for (QWidget *widget : w.findChildren<QWidget *>()) {
            auto *surface = qobject_cast<DrawingSurface *>(widget);
            if (!(surface && surface->isButton()) && !KeyClick::of(widget))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
            const QString name = iface->text(QAccessible::Name).trimmed();
            if (!name.isEmpty() && iface->text(QAccessible::Description).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                twice << name;
        }
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QStringLiteral(", "))));
    }

    // Tab into a date box: its focus is told before anything of its caret,
    // it selects nothing on the way, and it says its name, its date from
    // the first letter and the key that opens the calendar.
    void aDateBoxByTabIsToldBeforeItsCaret()
    {
        ScopedFixedClock clock;
        RecordingMessageService messages;
        AssignmentParams params;
        params.ActiveTermName = QStringLiteral("Fall 2026");
        params.tempClassNameArray = {QStringLiteral("Algebra"), QStringLiteral("Biology")};
        params.tempAssignmentDate = QDate(2026, 12, 23);
        frmAssignment form(params);
        AccessibleEvents events;
        QVERIFY(showActive(&form));
        DateBox *box = form.TextboxDateDue;
        box->button()->setFocus(Qt::TabFocusReason); // the stop after the box
        events.clear();
        QTest::keyClick(box->button(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), box);
        const QList<RecordedAccessibleEvent> told = eventsOf(events, box);
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.first().type, QAccessible::Focus);
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(box->cursorPosition(), 0);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Due Date"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Alt+Down opens the calendar"));
        QVERIFY(box->text().endsWith(QLatin1String("2026")));

        // The class box says what it is, and that nothing is chosen yet.
        QAccessibleInterface *classes = QAccessible::queryAccessibleInterface(form.ComboClassNameList);
        QCOMPARE(classes->text(QAccessible::Name), QStringLiteral("Class"));
        if (form.ComboClassNameList->currentIndex() < 0)
            QCOMPARE(classes->text(QAccessible::Value), QStringLiteral("none chosen"));
    }

    // A new task's date box is named by what it holds, whatever its caption
    // says of its state; so is its button.
    void aTaskDateBoxIsNamedDate()
    {
        ScopedFixedClock clock;
        RecordingMessageService messages;
        FrmTask form(TaskParams{});
        AccessibleEvents events;
        form.show();
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form.TextboxTaskDate);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Date"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.TextboxTaskDate->button())->text(QAccessible::Name),
                 QStringLiteral("Choose Date"));
        QVERIFY(box->text(QAccessible::Description).endsWith(DateBox::keyHint()));
    }

    // An arrow in the calendar: the one day it lands on is focused, and
    // its name says all of it (its date, selected, today).
    void aCalendarArrowSaysTheOneDay()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        w.picCalendar->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(lastFocus(events) && lastFocus(events)->child >= 0);
        QAccessibleInterface *calendar = QAccessible::queryAccessibleInterface(w.picCalendar);
        const QString today = calendar->child(lastFocus(events)->child)->text(QAccessible::Name);
        QVERIFY2(today.endsWith(QLatin1String(", today, selected"))
                     || today.contains(QLatin1String(", today, selected, ")),
                 qPrintable(today));
        events.clear();
        QTest::keyClick(w.picCalendar, Qt::Key_Right);
        const RecordedAccessibleEvent *focus = lastFocus(events);
        QVERIFY(focus && focus->object == w.picCalendar && focus->child >= 0);
        QAccessibleInterface *day = calendar->child(focus->child);
        QCOMPARE(day->role(), QAccessible::Cell);
        QVERIFY2(day->text(QAccessible::Name).contains(QLatin1String(", selected")), qPrintable(day->text(QAccessible::Name)));
        QVERIFY(!day->text(QAccessible::Name).contains(QLatin1String("today")));
        QCOMPARE(day->text(QAccessible::Description), QString());
        QCOMPARE(events.count(QAccessible::Focus), 1);
    }

    // Entering the list, by Tab or back from another window: the current
    // row's focus follows the table's own, so that a reader lands on it.
    void enteringTheListTellsTheRowAfterTheTable_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("Tab") << int(Qt::TabFocusReason);
        QTest::newRow("back from a dialog") << int(Qt::ActiveWindowFocusReason);
    }
    void enteringTheListTellsTheRowAfterTheTable()
    {
        QFETCH(int, reason);
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        w.modeBarButton(ViewMode::Homework)->setFocus(Qt::TabFocusReason);
        events.clear();
        w.picGrid->setFocus(Qt::FocusReason(reason));
        QTRY_VERIFY(lastFocus(events) && lastFocus(events)->child >= 0);
        int tableFocus = -1, rowFocus = -1;
        const QList<RecordedAccessibleEvent> told = eventsOf(events, w.picGrid);
        for (int i = 0; i < told.size(); ++i) {
            if (told.at(i).type == QAccessible::Focus)
                (told.at(i).child < 0 ? tableFocus : rowFocus) = i;
        }
        QVERIFY(tableFocus >= 0);
        QVERIFY(rowFocus > tableFocus);
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(w.picGrid)->child(told.at(rowFocus).child);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), w.listView().currentRow() - 1);
    }

    // The list's menu, opened by a key, has its first entry current.
    void theListMenuOpensOnItsFirstEntry()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        QVERIFY(showActive(&w));
        w.picGrid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.picGrid, Qt::Key_Menu);
        QMenu *menu = w.picGrid->findChild<QMenu *>(QStringLiteral("ListMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction(), menu->actions().first());
        QVERIFY(menu->activeAction()->text().startsWith(QLatin1String("&Open")));
        menu->close();
    }

    // Tab into a group of options lands on the chosen one; a click still
    // takes any of them.
    void tabIntoAnOptionGroupLandsOnTheChosenOne()
    {
        ScopedFixedClock clock;
        RecordingMessageService messages;
        EventParams params;
        params.EditMode = DialogMode::Edit;
        params.FormSmall = false;
        params.tempEventDate = QDate(2024, 3, 4);
        params.tempEventDescription = QStringLiteral("Swim practice");
        params.tempEventRecurrence =
            StoredRecurrence{"Day", "True", "First", "Day", "TFTFTFF", "True", QDate(2024, 6, 30)};
        FrmEvent form(params);
        QVERIFY(showActive(&form));
        RecurrenceFrame *r = form.recurrence;
        QVERIFY(r->RadioRepeatDaily->isChecked());
        // The stop before the group in the Tab order.
        QWidget *before = r->RadioRepeatNone->previousInFocusChain();
        while (before != r->RadioRepeatNone
               && (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || !before->isEnabled()))
            before = before->previousInFocusChain();
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), r->RadioRepeatDaily);
        QTest::keyClick(r->RadioRepeatDaily, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);

        // A click on another takes it, and the focus; Tab then comes back to it.
        QTest::mouseClick(r->RadioRepeatMonthly, Qt::LeftButton);
        QVERIFY(r->RadioRepeatMonthly->isChecked());
        QCOMPARE(QApplication::focusWidget(), r->RadioRepeatMonthly);
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), r->RadioRepeatMonthly);
    }
};

QTEST_MAIN(TestReaderSpeech)
#include "tst_reader_speech.moc"
