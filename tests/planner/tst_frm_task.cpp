/*
 * Opens the task dialog FrmTask in its New and Edit modes, works its controls as a user would and
 * checks what comes out. A test builds TaskParams, hands them to the form, acts on the widgets,
 * then reads texts, palette colours, the change and cancel flags and the optional result(). The
 * result holds a value after OK or a confirmed Delete and stays empty after a cancel. Tests that
 * expect questions create a RecordingMessageService and queue its answers before the click that
 * asks. The clock is fixed for the whole class, so dates that fall back to today can be predicted.
 */
#include "calendar_box.h"
#include "date_box.h"
#include "frm_task.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "named_colors.h"
#include "popup_date_picker.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"
#include "values/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace tst_frm_task {

namespace {

// Ten days before the default clicked day, so a check can tell a date taken from the clock from
// one taken from the calendar.
const QDate kToday(2026, 3, 10);

// Sets just the mode and the clicked day; the remaining fields keep the defaults of TaskParams.
TaskParams newParams(QDate clicked = QDate(2026, 3, 20))
{
    TaskParams p;
    p.EditMode = DialogMode::New;
    p.ClickedDate = clicked;
    return p;
}

// A complete, valid stored task. Flags travel as the words "True" and "False", the date as a
// QDate. Tests copy this and spoil single fields, so changing a value here changes the
// expectations of several tests.
TaskParams editParams()
{
    TaskParams p;
    p.EditMode = DialogMode::Edit;
    p.tempTaskDescription = QStringLiteral("Return library books");
    p.tempTaskDateExists = QStringLiteral("True");
    p.tempTaskDate = QDate(2026, 4, 2);
    p.tempTaskType = QStringLiteral("School");
    p.tempTaskPriority = QStringLiteral("Medium");
    p.tempTaskDone = QStringLiteral("False");
    // The CR LF is deliberate: the dialog has to show it as one line break and give it back as CR
    // LF.
    p.tempTaskNotes = QStringLiteral("Third floor\r\nDesk 4");
    p.tempTaskReminder = QStringLiteral("2 Days");
    return p;
}

// show() does not block, so the test goes on working the open dialog. The caller owns the form,
// which is destroyed when the pointer leaves its scope.
std::unique_ptr<FrmTask> shown(const TaskParams &params)
{
    auto form = std::make_unique<FrmTask>(params);
    form->show();
    return form;
}

// Both helpers read the palette, not painted pixels: text colour from the Text role, background
// from the Window role. A form that used other roles for its colours would not pass these checks.
QColor textColor(const QWidget *w)
{
    return w->palette().color(QPalette::Text);
}
QColor backColor(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}
// The date text has this colour while the deadline box is unticked and turns black once it is
// ticked.
const QColor kGrey(128, 128, 128);

} // namespace

// The clock member lives as long as the test object, so it stays fixed at 8:00 on kToday for all
// slots. Each test makes its own forms, which lets a single slot be run alone. A slot with a _data
// partner runs once per row.
class TestFrmTask : public QObject
{
    Q_OBJECT

    ScopedFixedClock m_clock{QDateTime(kToday, QTime(8, 0))};

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the locale is set before a form writes a
    // date such as "Friday, March 20, 2026".
    void initTestCase() { useTestLocale(); }

    void newTaskStartsBlankOnTheSelectedDay();
    void editShowsTheStoredTask();
    void editFallsBackForDamagedValues();
    void okChecksInOrder_data();
    void okChecksInOrder();
    void descriptionLimitsTypingOnly();
    void cancelAsksOnlyAfterAnEdit_data();
    void cancelAsksOnlyAfterAnEdit();
    void programEndClosesWithoutAQuestion();
    void deleteAsksThenMarksTheTask();
    void pickGivesTheTaskADeadline();
    void dateBoxDropsThePickerBelowIt();
    void untickingKeepsTheDate();
    void doneBoxColours();
    void controlsSitAtTheirPlaces();
    void controlsCarryTheirHelpTopics();
};

// The date box is filled although the task has no deadline yet: grey text and "No Date Set" mark
// the date as a proposal.
void TestFrmTask::newTaskStartsBlankOnTheSelectedDay()
{
    auto form = shown(newParams());
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlecove - New Task"));
    QVERIFY(form->TextBoxDescription->text().isEmpty());
    QVERIFY(form->TextBoxNotes->toPlainText().isEmpty());
    QVERIFY(!form->CheckBoxDone->isChecked());
    QVERIFY(!form->ButtonDelete->isEnabled());
    for (QComboBox *box : {form->ComboType, form->ComboPriority, form->ComboRemindMe})
        QCOMPARE(box->currentText(), QStringLiteral("None"));
    QCOMPARE(form->TextboxTaskDate->text(), QStringLiteral("Friday, March 20, 2026"));
    QCOMPARE(form->tempTaskDate, QDate(2026, 3, 20));
    QCOMPARE(textColor(form->TextboxTaskDate), kGrey);
    QCOMPARE(form->LabelDeadline->text(), QStringLiteral("No Date Set"));
    QVERIFY(!form->CheckBoxDeadline->isChecked());
    QCOMPARE(form->ButtonShare->text(), QStringLiteral("Share"));
    // For a window, focusWidget() names the child that gets the focus once the window is active,
    // so this holds even if the test window never becomes active.
    QCOMPARE(form->focusWidget(), form->TextBoxDescription);
    // Filling the boxes is no edit.
    QVERIFY(!form->ChangeFlag);
    QVERIFY(!form->CancelledFlag);
    QVERIFY(!form->CloseOK);
}

void TestFrmTask::editShowsTheStoredTask()
{
    auto form = shown(editParams());
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlecove - Edit Task"));
    QCOMPARE(form->TextBoxDescription->text(), QStringLiteral("Return library books"));
    // The text edit holds one line break where the stored notes have CR LF, hence the plain \n
    // here and the CR LF in the result below.
    QCOMPARE(form->TextBoxNotes->toPlainText(), QStringLiteral("Third floor\nDesk 4"));
    QVERIFY(form->ButtonDelete->isEnabled());
    QCOMPARE(form->ComboType->currentText(), QStringLiteral("School"));
    QCOMPARE(form->ComboPriority->currentText(), QStringLiteral("Medium"));
    QCOMPARE(form->ComboRemindMe->currentText(), QStringLiteral("2 Days"));
    QCOMPARE(form->TextboxTaskDate->text(), QStringLiteral("Thursday, April 2, 2026"));
    QVERIFY(form->CheckBoxDeadline->isChecked());
    QCOMPARE(form->LabelDeadline->text(), QStringLiteral("Date"));
    QCOMPARE(textColor(form->TextboxTaskDate), QColor(Qt::black));
    QVERIFY(!form->ChangeFlag);

    // OK without a change gives the task back as it was, notes with CR LF.
    form->ButtonOK->click();
    QVERIFY(!form->isVisible());
    const std::optional<TaskResult> r = form->result();
    // QVERIFY leaves the test on failure, so the optional is not dereferenced below when it is
    // empty.
    QVERIFY(r);
    QCOMPARE(r->TextBoxDescription, QStringLiteral("Return library books"));
    QVERIFY(r->CheckBoxDeadline);
    QCOMPARE(r->tempTaskDate, QDate(2026, 4, 2));
    QCOMPARE(r->ComboType, QStringLiteral("School"));
    QCOMPARE(r->ComboPriority, QStringLiteral("Medium"));
    QVERIFY(!r->CheckBoxDone);
    QCOMPARE(r->TextBoxNotes, QStringLiteral("Third floor\r\nDesk 4"));
    QCOMPARE(r->ComboRemindMe, QStringLiteral("2 Days"));
}

void TestFrmTask::editFallsBackForDamagedValues()
{
    // A task opened after one whose choices were set: every box starts over.
    auto first = shown(editParams());
    // Leaves a choice other than the stored one in a form that stays alive while the second one
    // opens. If choices were kept anywhere outside the form object, "Idea" could turn up in the
    // next dialog.
    first->ComboType->setCurrentText(QStringLiteral("Idea"));
    first->ButtonOK->click();

    TaskParams p = editParams();
    // Longer than the 50 characters that can be typed; a stored text is still shown whole.
    p.tempTaskDescription = QString(60, QLatin1Char('d'));
    p.tempTaskDateExists = QStringLiteral("False");
    p.tempTaskDate = QDate(); // did not read as a date
    // None of the three texts is accepted as a list entry, and each box must then show "None"
    // rather than a near match; the lower-case "high" is such a case.
    p.tempTaskType = QStringLiteral("Chores");
    p.tempTaskPriority = QStringLiteral("high");
    p.tempTaskReminder = QStringLiteral("45 Days");
    auto form = shown(p);
    QCOMPARE(form->TextBoxDescription->text(), QString(60, QLatin1Char('d')));
    for (QComboBox *box : {form->ComboType, form->ComboPriority, form->ComboRemindMe})
        QCOMPARE(box->currentText(), QStringLiteral("None"));
    QVERIFY(!form->CheckBoxDeadline->isChecked());
    QCOMPARE(form->LabelDeadline->text(), QStringLiteral("No Date Set"));
    QCOMPARE(textColor(form->TextboxTaskDate), kGrey);
    // An unreadable date must not stay invalid in the form. It becomes the day of the fixed clock,
    // so ticking the deadline later has a real date to use.
    QCOMPARE(form->tempTaskDate, kToday);
}

// An empty message means that OK accepts the input and closes. Otherwise the row gives the one
// message expected and the object name of the control that gets the focus.
void TestFrmTask::okChecksInOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("reminder");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");

    const QString noName = QStringLiteral("This task has no name.");
    const QString needsDeadline = QStringLiteral("Set a Deadline for this Task if you want a Reminder.");
    // Both the name and the reminder are wrong here. Expecting the message about the name proves
    // that it is checked before the reminder.
    QTest::newRow("blank name and reminder") << "" << false << "3 Days" << "" << noName << "TextBoxDescription";
    // Three spaces count as a name: the check looks for an empty text and does not trim, and the
    // result keeps the spaces.
    QTest::newRow("blanks only") << "   " << false << "None" << ""
                                 << ""
                                 << "";
    // The focus goes to the deadline box, not to the reminder list, because ticking it is what the
    // message asks for.
    QTest::newRow("reminder without deadline")
        << "Read" << false << "1 Day" << "" << needsDeadline << "CheckBoxDeadline";
    QTest::newRow("reminder with deadline") << "Read" << true << "1 Day" << ""
                                            << ""
                                            << "";
    // Delete writes this very text into the description, so a live task with that name could not
    // be told from a deleted one.
    QTest::newRow("the deleted mark") << "DELETED RECORD" << true << "None" << ""
                                      << "There is already a Task with this name." << "TextBoxDescription";
    // The é can be saved and is missing from the message. The other three characters are listed in
    // the order typed, separated by spaces.
    QTest::newRow("a name the file cannot hold") << "Caf\u00E9 \u2615 \u65E5\u672C" << true << "None" << ""
                                                 << "These characters can't be saved: \u2615 \u65E5 \u672C"
                                                 << "TextBoxDescription";
    QTest::newRow("notes the file cannot hold") << "Read" << true << "None" << "line\n\u2192 two"
                                                << "These characters can't be saved: \u2192" << "TextBoxNotes";
    // U+00A0 is accepted in the name and in the notes. Keep it out of the notes of rows that
    // expect a message: toPlainText() returns it as a plain space, and the comparison with the
    // typed notes would fail.
    QTest::newRow("no-break spaces") << "Read\u00A0ch.\u00A02" << true << "None" << "p.\u00A040\n\u00A0-\u00A052" << ""
                                     << "";
}

void TestFrmTask::okChecksInOrder()
{
    QFETCH(QString, typed);
    QFETCH(bool, tick);
    QFETCH(QString, reminder);
    QFETCH(QString, notes);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    RecordingMessageService messages;
    auto form = shown(newParams());
    typeText(form->TextBoxDescription, typed);
    // The notes start empty, so inserting at the cursor gives exactly the text of the row.
    form->TextBoxNotes->insertPlainText(notes);
    form->CheckBoxDeadline->setChecked(tick);
    form->ComboRemindMe->setCurrentText(reminder);
    form->ButtonOK->click();

    // Accepted input: no message, the dialog is closed and the result carries what was entered.
    if (message.isEmpty()) {
        QCOMPARE(messages.count(), 0);
        QVERIFY(!form->isVisible());
        QVERIFY(form->result());
        QCOMPARE(form->result()->TextBoxDescription, typed);
        // The date is returned even when the deadline is unticked; CheckBoxDeadline in the result
        // tells whether it counts.
        QCOMPARE(form->result()->tempTaskDate, QDate(2026, 3, 20));
        QCOMPARE(form->result()->CheckBoxDeadline, tick);
        QCOMPARE(form->result()->TextBoxNotes, notesForRecord(notes));
        return;
    }
    // The checks stop at the first problem, so even the row with two mistakes gives one message.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove"));
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().icon, MessageIcon::Information);
    QCOMPARE(messages.last().buttons, MessageButtons::Ok);
    // The dialog stays open with everything kept.
    QVERIFY(form->isVisible());
    QVERIFY(!form->result());
    QCOMPARE(form->TextBoxDescription->text(), typed);
    QCOMPARE(form->TextBoxNotes->toPlainText(), notes);
    QCOMPARE(form->ComboRemindMe->currentText(), reminder);
    QCOMPARE(form->focusWidget()->objectName(), focused);
}

// The limit of 50 works on keyboard and paste input. It neither cuts a stored text nor stops OK
// from returning a longer one.
void TestFrmTask::descriptionLimitsTypingOnly()
{
    auto form = shown(newParams());
    QLineEdit *box = form->TextBoxDescription;
    QTest::keyClicks(box, QString(55, QLatin1Char('a')));
    QCOMPARE(box->text(), QString(50, QLatin1Char('a')));

    // A paste keeps what fits.
    box->setText(QString(45, QLatin1Char('a')));
    // With 45 characters present and the cursor at the end, 5 of the 10 pasted ones fit: "01234"
    // stays and "56789" is dropped.
    box->setCursorPosition(45);
    pasteText(box, QStringLiteral("0123456789"));
    QCOMPARE(box->text(), QString(45, QLatin1Char('a')) + QStringLiteral("01234"));

    // A stored 60-character description is shown whole; typing cannot make
    // it longer, and it can be shortened.
    TaskParams p = editParams();
    p.tempTaskDescription = QString(60, QLatin1Char('d'));
    auto edit = shown(p);
    box = edit->TextBoxDescription;
    QCOMPARE(box->text().size(), 60);
    box->setCursorPosition(60);
    QTest::keyClick(box, Qt::Key_X);
    QCOMPARE(box->text(), QString(60, QLatin1Char('d')));
    // Two deletions bring 60 down to 58, and the Y is still refused because 58 is above 50. The
    // limit does not grow to the length of the stored text.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Y);
    QCOMPARE(box->text(), QString(58, QLatin1Char('d')));
    edit->ButtonOK->click();
    QCOMPARE(edit->result()->TextBoxDescription, QString(58, QLatin1Char('d')));
}

// An empty question means that the dialog closes at once. The wording depends on the mode, not on
// whether the button or the close box was used.
void TestFrmTask::cancelAsksOnlyAfterAnEdit_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QString>("question");

    QTest::newRow("new, unchanged") << false << false << false << "";
    QTest::newRow("new, changed") << false << true << false << "Cancel this Task?";
    QTest::newRow("edit, unchanged, close box") << true << false << true << "";
    QTest::newRow("edit, changed") << true << true << false << "Cancel all changes to this Task?";
    QTest::newRow("edit, changed, close box") << true << true << true << "Cancel all changes to this Task?";
}

void TestFrmTask::cancelAsksOnlyAfterAnEdit()
{
    QFETCH(bool, edit);
    QFETCH(bool, changed);
    QFETCH(bool, closeBox);
    QFETCH(QString, question);
    RecordingMessageService messages;
    auto form = shown(edit ? editParams() : newParams());
    if (changed)
        QTest::keyClicks(form->TextBoxNotes, QStringLiteral("x"));
    // The close box belongs to the window frame, which the test cannot click, so the form's
    // handler is called directly with true.
    auto cancel = [&] {
        if (closeBox)
            form->Form_QueryUnload(true);
        else
            form->ButtonCancel->click();
    };

    // Runs the refused cancel first, then the accepted one on the same form, which shows that a No
    // leaves it fully usable.
    if (!question.isEmpty()) {
        // No keeps the dialog open with the edit.
        messages.queueAnswers({MessageAnswer::No});
        cancel();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, question);
        QCOMPARE(messages.last().title, QStringLiteral("Brindlecove"));
        QCOMPARE(messages.last().buttons, MessageButtons::YesNo);
        QCOMPARE(messages.last().icon, MessageIcon::Information);
        QVERIFY(form->isVisible());
        QVERIFY(!form->CancelledFlag);
        QVERIFY(form->TextBoxNotes->toPlainText().contains(QLatin1Char('x')));
        // Emptying the record makes the count after the second cancel cover that cancel alone.
        messages.clear();
        messages.queueAnswers({MessageAnswer::Yes});
    }
    // Rows without a question queue no answer; an unexpected question would raise the count
    // checked next.
    cancel();
    QCOMPARE(messages.count(), question.isEmpty() ? 0 : 1);
    QVERIFY(!form->isVisible());
    QVERIFY(form->CancelledFlag);
    QVERIFY(!form->result());
}

// Calls close() itself instead of the close-box handler used above. The edited form has to close
// without asking, and the edit is lost: cancelled flag set, no result.
void TestFrmTask::programEndClosesWithoutAQuestion()
{
    RecordingMessageService messages;
    auto form = shown(editParams());
    QTest::keyClicks(form->TextBoxDescription, QStringLiteral(" changed"));
    QVERIFY(form->close());
    QCOMPARE(messages.count(), 0);
    QVERIFY(!form->isVisible());
    QVERIFY(form->CancelledFlag);
    QVERIFY(!form->result());
}

// The form removes nothing itself. After a Yes it returns an ordinary result whose description is
// the deleted mark and whose done box is ticked; the type is kept.
void TestFrmTask::deleteAsksThenMarksTheTask()
{
    RecordingMessageService messages;
    auto form = shown(editParams());
    messages.queueAnswers({MessageAnswer::No});
    form->ButtonDelete->click();
    QCOMPARE(messages.last().text, QStringLiteral("Are you sure you want to Delete this Task?"));
    QCOMPARE(messages.last().buttons, MessageButtons::YesNo);
    QCOMPARE(messages.last().icon, MessageIcon::Information);
    QVERIFY(form->isVisible());
    QCOMPARE(form->TextBoxDescription->text(), QStringLiteral("Return library books"));
    QVERIFY(!form->CheckBoxDone->isChecked());

    messages.queueAnswers({MessageAnswer::Yes});
    form->ButtonDelete->click();
    QVERIFY(!form->isVisible());
    // Unlike a cancel, a confirmed Delete leaves this flag false and gives a result, so the caller
    // can act on it.
    QVERIFY(!form->CancelledFlag);
    const std::optional<TaskResult> r = form->result();
    QVERIFY(r);
    QCOMPARE(r->TextBoxDescription, QStringLiteral("DELETED RECORD"));
    QVERIFY(r->CheckBoxDone);
    QCOMPARE(r->ComboType, QStringLiteral("School"));
}

// Calls the form's handler directly, without the popup. A pick sets the date, ticks the deadline
// and marks the form as changed.
void TestFrmTask::pickGivesTheTaskADeadline()
{
    auto form = shown(newParams());
    form->TaskDatePicked(QDate(2026, 5, 14));
    QVERIFY(form->ChangeFlag);
    QCOMPARE(form->tempTaskDate, QDate(2026, 5, 14));
    QCOMPARE(form->TextboxTaskDate->text(), QStringLiteral("Thursday, May 14, 2026"));
    QVERIFY(form->CheckBoxDeadline->isChecked());
    QCOMPARE(form->LabelDeadline->text(), QStringLiteral("Date"));
    QCOMPARE(textColor(form->TextboxTaskDate), QColor(Qt::black));

    // Picking the date already shown still counts as an edit.
    auto edit = shown(editParams());
    edit->TaskDatePicked(QDate(2026, 4, 2));
    QVERIFY(edit->ChangeFlag);
}

void TestFrmTask::dateBoxDropsThePickerBelowIt()
{
    auto form = shown(newParams());
    PopupDatePicker *picker = form->datePicker;
    // Waits until the picker's open flag drops, handling events meanwhile; after 2000 ms it gives
    // up with false and the QVERIFY around it fails. Done before each press that should open the
    // picker.
    auto settle = [picker] {
        return QTest::qWaitFor([picker] { return !picker->CalendarOpenFlag(); }, 2000);
    };
    QVERIFY(!picker->isShown());
    QVERIFY(settle());

    QTest::mousePress(form->TextboxTaskDate, Qt::LeftButton);
    QVERIFY(picker->isShown());
    // At 15 twips to a pixel this is (40, 45): the left edge of the date box, and its top 24 plus
    // its height 21.
    QCOMPARE(picker->picCalendar->pos(), QPoint(twips::toPixels(600), twips::toPixels(675)));
    QCOMPARE(picker->PickerDate(), QDate(2026, 3, 20));

    // The cell index is the distance in days from the first date in the grid. If the grid starts
    // on Sunday, March 1, then March 25 is cell 24.
    const int cell = int(picker->look().dates[0].daysTo(QDate(2026, 3, 25)));
    QTest::mouseClick(picker->picCalendar->LabelCalDate[size_t(cell)], Qt::LeftButton);
    QVERIFY(!picker->isShown());
    QCOMPARE(form->tempTaskDate, QDate(2026, 3, 25));
    QCOMPARE(form->TextboxTaskDate->text(), QStringLiteral("Wednesday, March 25, 2026"));
    QVERIFY(form->CheckBoxDeadline->isChecked());
    QCOMPARE(form->LabelDeadline->text(), QStringLiteral("Date"));
    QVERIFY(form->ChangeFlag);

    // Without a deadline the picker still opens on the date last picked.
    form->CheckBoxDeadline->click();
    QVERIFY(settle());
    // The button inside the date box opens the same picker as the box itself.
    QTest::mousePress(form->picButtonTaskDate, Qt::LeftButton);
    QVERIFY(picker->isShown());
    QCOMPARE(picker->PickerDate(), QDate(2026, 3, 25));
}

// The tick decides whether the date counts; the date itself is kept in the form, so ticking again
// brings back May 14 and not the day first clicked.
void TestFrmTask::untickingKeepsTheDate()
{
    auto form = shown(newParams());
    form->TaskDatePicked(QDate(2026, 5, 14));
    form->CheckBoxDeadline->click();
    QCOMPARE(form->LabelDeadline->text(), QStringLiteral("No Date Set"));
    QCOMPARE(textColor(form->TextboxTaskDate), kGrey);
    QCOMPARE(form->TextboxTaskDate->text(), QStringLiteral("Thursday, May 14, 2026"));
    QCOMPARE(form->tempTaskDate, QDate(2026, 5, 14));
    form->CheckBoxDeadline->click();
    QCOMPARE(form->LabelDeadline->text(), QStringLiteral("Date"));
    QCOMPARE(textColor(form->TextboxTaskDate), QColor(Qt::black));
    QCOMPARE(form->tempTaskDate, QDate(2026, 5, 14));

    // Ticking without a pick gives the task the date shown.
    auto fresh = shown(newParams());
    // The name is needed: with an empty description OK would show a message and keep the dialog
    // open, leaving no result to read.
    QTest::keyClicks(fresh->TextBoxDescription, QStringLiteral("Pack"));
    fresh->CheckBoxDeadline->click();
    fresh->ButtonOK->click();
    QVERIFY(fresh->result()->CheckBoxDeadline);
    QCOMPARE(fresh->result()->tempTaskDate, QDate(2026, 3, 20));
}

// Three states are told apart: the fixed red on opening, Green when ticked, and Sienna after
// unticking, which is looked up by name instead of going back to the opening red. Box and label
// must change together.
void TestFrmTask::doneBoxColours()
{
    auto form = shown(newParams());
    const QColor red(192, 0, 0);
    QCOMPARE(backColor(form->CheckBoxDone), red);
    QCOMPARE(backColor(form->LabelDoneBG), red);
    form->CheckBoxDone->click();
    QCOMPARE(backColor(form->CheckBoxDone), colorFromValue(NamedColorTable::backColorValue(QStringLiteral("Green"))));
    QCOMPARE(backColor(form->LabelDoneBG), colorFromValue(NamedColorTable::backColorValue(QStringLiteral("Green"))));
    QVERIFY(form->ChangeFlag);
    form->CheckBoxDone->click();
    QCOMPARE(backColor(form->CheckBoxDone), colorFromValue(NamedColorTable::backColorValue(QStringLiteral("Sienna"))));
    QCOMPARE(backColor(form->LabelDoneBG), colorFromValue(NamedColorTable::backColorValue(QStringLiteral("Sienna"))));

    // A stored finished task opens green.
    TaskParams p = editParams();
    p.tempTaskDone = QStringLiteral("True");
    auto done = shown(p);
    QVERIFY(done->CheckBoxDone->isChecked());
    QCOMPARE(backColor(done->LabelDoneBG), colorFromValue(NamedColorTable::backColorValue(QStringLiteral("Green"))));
}

void TestFrmTask::controlsSitAtTheirPlaces()
{
    // The form must be shown before its parts are measured, as the date box positions its button
    // on being sized.
    FrmTask form(newParams());
    form.show(); // the date box places its button when it gets its size
    QCOMPARE(form.size(), FrmTask::designSize());
    const QRect client(QPoint(0, 0), form.size());
    // Looks up every entry of the placement table by object name, so renaming a control without
    // its entry fails here. geometry() is relative to the parent, so entries are compared as
    // places within the form.
    for (const Placement &p : FrmTask::placements()) {
        const QString name = QString::fromLatin1(p.objectName);
        const QWidget *w = form.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->geometry(), placementRect(p));
        QVERIFY2(client.contains(w->geometry()), qPrintable(name));
    }
    // The date box and its button where the date picker expects them.
    QCOMPARE(form.TextboxTaskDate->geometry(), QRect(40, 24, 193, 21));
    // The button is measured in form coordinates through mapTo() because it sits inside the date
    // box. It ends at 231 and 43, two pixels inside the box's edges at 233 and 45.
    QCOMPARE(QRect(form.picButtonTaskDate->mapTo(&form, QPoint(0, 0)), form.picButtonTaskDate->size()),
             QRect(214, 26, 17, 17));
}

void TestFrmTask::controlsCarryTheirHelpTopics()
{
    FrmTask form(newParams());
    // A widget without the property yields 0 and fails the comparison. The date box and its button
    // share topic 610.
    const std::pair<QWidget *, int> topics[] = {
        {form.ButtonCancel, 601},  {form.ButtonDelete, 602},    {form.ButtonOK, 603},
        {form.ButtonShare, 604},   {form.CheckBoxDone, 606},    {form.ComboPriority, 607},
        {form.ComboRemindMe, 608}, {form.TextboxTaskDate, 610}, {form.picButtonTaskDate, 610},
        {form.ComboType, 611},     {form.picHelp, 612},         {form.TextBoxDescription, 620},
        {form.TextBoxNotes, 621}};
    for (const auto &[widget, topic] : topics)
        QCOMPARE(widget->property("helpContextId").toInt(), topic);
}

BRINDLECOVE_TEST_MAIN(TestFrmTask)

} // namespace tst_frm_task
#include "tst_frm_task.moc"
