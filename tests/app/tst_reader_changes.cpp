// What a screen reader is told when a key changes something, read as Orca
// reads it: Orca says text inserted and selected in the object it is on
// (never, from Qt's bridge here, a name or description change, nor a combo
// box's name or selection change), a line edit's selection with the box as
// it enters it and again for each selection change it is told of, and
// "unselected" for a box that loses its selection. Each test checks the
// events and the texts those decisions rest on; tst_orca_speech hears Orca
// itself say them.

#include "../core/record_test_fixture.h"
#include "accessibility.h"
#include "accessible_events.h"
#include "app_fixture.h"
#include "calendar_box.h"
#include "cell_palette.h"
#include "date_text.h"
#include "dialog_fixtures.h"
#include "frm_assignment.h"
#include "frm_event.h"
#include "frm_task.h"
#include "frm_tip.h"
#include "list_view.h"
#include "study_timer_panel.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return window->isActiveWindow(); });
}

void writeRecords(const StartedPlanner &p)
{
    p.drive.initPaths();
    p.drive.writeDataFile(QStringLiteral("Terms.txt"), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
    p.drive.writeDataFile(QStringLiteral("Classes.txt"), classRec("1", "1", "Algebra"));
    p.drive.writeDataFile(QStringLiteral("Assignments.txt"), assignmentRec(1, "1", "Worksheet 4", "2026/03/10"));
}

QString description(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

// What a reader is told a press did: text inserted in the control it is
// on, the whole of its text, selected.
QString toldText(const AccessibleEvents &events, QObject *control)
{
    if (events.count(QAccessible::TextInserted, control) != 1)
        return QStringLiteral("(told %1 times)").arg(events.count(QAccessible::TextInserted, control));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(control)->textInterface();
    if (!text)
        return QStringLiteral("(no text)");
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    if (text->selectionCount() != 1 || start != 0 || end != text->characterCount())
        return QStringLiteral("(not selected)");
    return text->text(0, text->characterCount());
}

AssignmentParams assignmentParams()
{
    AssignmentParams params;
    params.ActiveTermName = QStringLiteral("Fall 2026");
    params.tempClassNameArray = {QStringLiteral("Algebra"), QStringLiteral("Biology"), QStringLiteral("History")};
    params.tempAssignmentDate = QDate(2026, 12, 23);
    return params;
}

} // namespace

class TestReaderChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installAccessibility(); }

    // Down on a closed combo box, in an editor or the main window: its new
    // choice is told as its text, inserted and selected, once; a choice
    // moved in the open list is the list's to tell, and one made by code
    // while the box has no focus is told to no one.
    void aComboChoiceByAKeyIsToldAsItsText_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("assignment's class") << QStringLiteral("assignment");
        QTest::newRow("task's type") << QStringLiteral("task");
        QTest::newRow("event's type") << QStringLiteral("event");
        QTest::newRow("main window's list") << QStringLiteral("main");
    }
    void aComboChoiceByAKeyIsToldAsItsText()
    {
        QFETCH(QString, where);
        ScopedFixedClock clock;
        RecordingMessageService messages;
        std::unique_ptr<QWidget> window;
        std::unique_ptr<StartedPlanner> planner;
        QComboBox *box = nullptr;
        if (where == QLatin1String("assignment")) {
            auto *form = new frmAssignment(assignmentParams());
            window.reset(form);
            box = form->ComboClassNameList;
        } else if (where == QLatin1String("task")) {
            auto *form = new FrmTask(TaskParams{});
            window.reset(form);
            box = form->ComboType;
        } else if (where == QLatin1String("event")) {
            auto *form = new FrmEvent(EventParams{});
            window.reset(form);
            box = form->ComboType;
        } else {
            planner = std::make_unique<StartedPlanner>();
            writeRecords(*planner);
            QCOMPARE(planner->start(), Startup::Outcome::Running);
            box = planner->window().ComboList;
        }
        QWidget *top = box->window();
        AccessibleEvents events;
        QVERIFY(showActive(top));
        box->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        const int before = box->currentIndex();
        events.clear();
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(box->currentIndex() != before);
        QCOMPARE(events.count(QAccessible::TextInserted, box), 1);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), box->currentText());
        int start = -1, end = -1;
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(box->currentText().size()));

        // The open list tells its own moves; closing it on a choice tells
        // nothing more (the box's focus says it).
        QTest::qWait(1); // the key's own events
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
        events.clear();
        QTest::keyClick(box->view(), Qt::Key_Up);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(events.count(QAccessible::TextInserted, box), 0);

        // Away from the box, a change by code is no one's to hear.
        box->clearFocus();
        events.clear();
        box->setCurrentIndex(box->currentIndex() == 0 ? 1 : 0);
        QCOMPARE(events.count(QAccessible::TextInserted, box), 0);
        QCOMPARE(text->selectionCount(), 0);
    }

    // Space on Start, then Space again: the focus stays on the button, so
    // the same key pauses; each press changes the button's name and its
    // description, the timer's state. A click hands the focus to the list.
    void theTimerButtonsSayTheTimersState()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        ManualMonotonicClock clock;
        w.studyTimer->setClock(clock);
        QPushButton *start = w.ButtonStart;
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(description(start), QStringLiteral("Study timer stopped at 00:00:00"));
        events.clear();
        QTest::keyClick(start, Qt::Key_Space);
        QCOMPARE(start->text(), QStringLiteral("Pause"));
        QCOMPARE(QApplication::focusWidget(), start);
        QCOMPARE(toldText(events, start), QStringLiteral("Study timer running"));
        QCOMPARE(description(start), QStringLiteral("Study timer running"));
        QCOMPARE(events.count(QAccessible::Focus), 0);

        clock.advance(7000);
        w.studyTimer->Timer1_Timer();
        events.clear();
        QTest::keyClick(start, Qt::Key_Space);
        QCOMPARE(start->text(), QStringLiteral("Start"));
        QCOMPARE(QApplication::focusWidget(), start);
        QCOMPARE(toldText(events, start), QStringLiteral("Study timer stopped at 00:00:07"));

        // A reader's press keeps the focus too.
        QAccessible::queryAccessibleInterface(start)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(start->text(), QStringLiteral("Pause"));
        QCOMPARE(QApplication::focusWidget(), start);

        // A click: the list takes the focus, as it always has.
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(start->text(), QStringLiteral("Start"));
        QCOMPARE(QApplication::focusWidget(), w.picGrid);

        // Reset by a key: its description says the time it went back to.
        w.ButtonReset->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(w.ButtonReset, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), w.ButtonReset);
        QCOMPARE(toldText(events, w.ButtonReset), QStringLiteral("Study timer stopped at 00:00:00"));
        QCOMPARE(events.count(QAccessible::TextInserted, w.ButtonStart), 0); // not where the reader is
    }

    // Today after the calendar moved, and Tomorrow: each says its day, and
    // its press makes it the selected one, a change of its description.
    void todayAndTomorrowSayTheDayTheySelect()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QVERIFY(showActive(&w));
        const QDate today = Clock::instance().today();
        w.picCalendar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.picCalendar, Qt::Key_PageDown);
        QCOMPARE(description(w.picToday), datetext::longDate(today));
        w.picToday->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(w.picToday, Qt::Key_Space);
        QCOMPARE(toldText(events, w.picToday), datetext::longDate(today) + QStringLiteral(", selected"));
        QCOMPARE(QApplication::focusWidget(), w.picToday);

        w.picTomorrow->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(w.picTomorrow, Qt::Key_Space);
        QCOMPARE(toldText(events, w.picTomorrow), datetext::longDate(today.addDays(1)) + QStringLiteral(", selected"));
        QCOMPARE(description(w.picToday), datetext::longDate(today));
    }

    // Next Tip: the button says the tip shown, so its press tells the new one.
    void nextTipTellsTheNewTip()
    {
        frmTip tip;
        AccessibleEvents events;
        QVERIFY(showActive(&tip));
        QCOMPARE(description(tip.ButtonNextTip), tip.LabelTip->text());
        tip.ButtonNextTip->setFocus(Qt::TabFocusReason);
        const QString before = tip.LabelTip->text();
        events.clear();
        QTest::keyClick(tip.ButtonNextTip, Qt::Key_Space);
        QVERIFY(tip.LabelTip->text() != before);
        QCOMPARE(toldText(events, tip.ButtonNextTip), tip.LabelTip->text());
    }

    // Show Recurring Events: its new name and what it showed.
    void showRecurringEventsSaysWhatItShows()
    {
        ScopedFixedClock clock;
        RecordingMessageService messages;
        FrmEvent form(EventParams{});
        AccessibleEvents events;
        QVERIFY(showActive(&form));
        QLabel *link = form.LabelViewRecurring;
        link->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(link, Qt::Key_Space);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(link);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Hide Recurring Events"));
        QCOMPARE(toldText(events, link), QStringLiteral("Recurrence options shown below"));
        QCOMPARE(QApplication::focusWidget(), link);
        events.clear();
        QTest::keyClick(link, Qt::Key_Space);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Show Recurring Events"));
        QCOMPARE(toldText(events, link), QStringLiteral("Recurrence options hidden"));
    }

    // Tab into a box with text: it selects its text without a word, so
    // that a reader says the selected text once, with the box; Tab out: the
    // box loses its selection without a word, so no reader says
    // "unselected".
    void aSelectedBoxIsToldOnceAndLeftQuietly()
    {
        ScopedFixedClock clock;
        RecordingMessageService messages;
        AssignmentParams params = assignmentParams();
        params.EditMode = DialogMode::Edit;
        params.tempAssignmentClassName = QStringLiteral("Biology");
        params.tempAssignmentDescription = QStringLiteral("Titration lab write-up");
        frmAssignment form(params);
        AccessibleEvents events;
        QVERIFY(showActive(&form));
        QLineEdit *box = form.TextBoxDescription;
        QWidget *before = box->previousInFocusChain();
        while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || !before->isEnabled())
            before = before->previousInFocusChain();
        before->setFocus(Qt::TabFocusReason);
        events.clear();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), QStringLiteral("Titration lab write-up"));
        QVERIFY(events.has(QAccessible::Focus, box));
        QCOMPARE(events.count(QAccessible::TextSelectionChanged, box), 0);

        events.clear();
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != box);
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(events.count(QAccessible::TextSelectionChanged, box), 0);
        QCOMPARE(events.count(QAccessible::TextCaretMoved, box), 0);
    }

    // The class part of the term editor, opened: a group named for what it
    // edits, which a reader says as the focus enters it. Tab into its
    // colours: the current cell, named by its colour, is the last focus
    // told, after the palette's own.
    void theClassPartHasAHeadingAndItsPaletteSaysItsColour()
    {
        auto form = newTermEditor();
        AccessibleEvents events;
        QVERIFY(showActive(form.get()));
        form->ButtonAddClass->click();
        QCOMPARE(QApplication::focusWidget(), form->TextBoxClassName);
        QAccessibleInterface *part = QAccessible::queryAccessibleInterface(form->TextBoxClassName)->parent();
        QVERIFY(part);
        QCOMPARE(part->role(), QAccessible::Grouping);
        QCOMPARE(part->text(QAccessible::Name), QStringLiteral("New Class"));
        QCOMPARE(part->parent()->object(), form.get());
        QCOMPARE(QAccessible::queryAccessibleInterface(form->picColorGrid)->parent()->object(), form->classPart);
        CellPalette *palette = form->picColorGrid;
        events.clear();
        palette->setFocus(Qt::TabFocusReason);
        const auto lastFocus = [&events]() -> const RecordedAccessibleEvent * {
            const RecordedAccessibleEvent *last = nullptr;
            for (const RecordedAccessibleEvent &e : events.all()) {
                if (e.type == QAccessible::Focus)
                    last = &e;
            }
            return last;
        };
        QTRY_VERIFY(lastFocus() && lastFocus()->child >= 0);
        QCOMPARE(lastFocus()->object, palette);
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(palette)->child(lastFocus()->child);
        QCOMPARE(cell->text(QAccessible::Name), palette->cellName(palette->current()));
        QVERIFY(!cell->text(QAccessible::Name).isEmpty());
    }

    // The term panel names its term; an empty list says it is empty.
    void panelsAndEmptyListsSayWhatTheyHold()
    {
        StartedPlanner p;
        writeRecords(p);
        QCOMPARE(p.start(), Startup::Outcome::Running);
        frmMain &w = p.window();
        AccessibleEvents events;
        QCOMPARE(QAccessible::queryAccessibleInterface(w.PictureBoxTerm)->text(QAccessible::Name),
                 QStringLiteral("Active Term: Spring 2026"));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(w.picGrid);
        QCOMPARE(list->tableInterface()->rowCount(), 1);
        QVERIFY(list->text(QAccessible::Description) != QLatin1String("Empty"));
        w.modeCommand(ViewMode::Events);
        QCOMPARE(list->tableInterface()->rowCount(), 0);
        QCOMPARE(list->text(QAccessible::Description), QStringLiteral("Empty"));

        ScopedFixedClock clock;
        RecordingMessageService messages;
        frmAssignment form(assignmentParams());
        QListWidget *sessions = form.ListBoxStudySessions;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(sessions);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Study Sessions"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Empty"));
        sessions->addItem(QStringLiteral("00 : 30  Dec 23, 2026"));
        QCOMPARE(iface->text(QAccessible::Description), QString());
        sessions->clear();
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Empty"));
    }
};

QTEST_MAIN(TestReaderChanges)
#include "tst_reader_changes.moc"
