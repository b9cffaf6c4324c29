/*
 * Drives the FrmEvent dialog through Qt Test and checks what the user would see, what OK hands
 * back and which messages appear. Two helpers supply parameters, one for a blank new event and one
 * for a stored weekly event, and a third builds and shows the dialog from them. The tests then act
 * through clicks, keys, direct slot calls or the popup date picker, and read the dialog's own
 * controls and flags. Results are read back through result(), while questions and refusals go to a
 * recording message service that can also queue the answers. Each test builds its own dialog, so
 * nothing carries over between them except the fixed clock and the locale.
 */
#include "calendar_box.h"
#include "date_box.h"
#include "frm_event.h"
#include "look/drawing_surface.h"
#include "popup_date_picker.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace tst_frm_event {

namespace {

// Two years after the dates used for the events, so a value taken from the clock by mistake can't
// pass for one taken from the event.
const QDate kToday(2026, 3, 10);
// Text colour of the end-date box while the series has no end; checkEnd expects black once the end
// is on.
const QColor kGrey(128, 128, 128);

// The default day, 5 March 2024, is a Tuesday and the first Tuesday of its month. The proposal
// tests depend on both facts, so a new default means new expected weekdays, ordinals and end
// dates.
EventParams newParams(QDate clicked = QDate(2024, 3, 5))
{
    EventParams p;
    p.EditMode = DialogMode::New;
    // True asks for the compact dialog. The form's own member of this name reads differently once
    // the dialog is up, see layoutRuleShowsAndHidesTheRecurrence.
    p.FormSmall = true;
    p.ClickedDate = clicked;
    return p;
}

// A weekly event on Monday, Wednesday and Friday from 4 March 2024, ending
// on 30 June.
EventParams editParams()
{
    EventParams p;
    p.EditMode = DialogMode::Edit;
    // False opens the dialog expanded, with the recurrence part in view.
    p.FormSmall = false;
    p.tempEventDate = QDate(2024, 3, 4);
    p.tempEventDescription = QStringLiteral("Swim practice");
    p.tempEventType = QStringLiteral("Recreation");
    p.tempEventTime = QStringLiteral("4:15 pm");
    p.tempEventReminder = QStringLiteral("2 Days");
    // The values stand in the order Recurrence, SameDate, RepeatNumber, RepeatDay, RepeatDaily,
    // End, EndDate. RepeatDaily is a seven-letter mask from Monday to Sunday, so TFTFTFF means
    // Monday, Wednesday and Friday. The flags are the words True and False as text.
    p.tempEventRecurrence = StoredRecurrence{"Day", "True", "First", "Day", "TFTFTFF", "True", QDate(2024, 6, 30)};
    // Stored notes break lines with CR LF; the editor shows plain LF, and OK has to turn them
    // back.
    p.tempEventNotes = QStringLiteral("Pool B\r\nBring goggles");
    return p;
}

// Visibility checks and simulated mouse input need a dialog that is on screen, so it is shown
// before it is handed over. The caller owns it, and it goes away when the test returns.
std::unique_ptr<FrmEvent> shown(const EventParams &params)
{
    auto form = std::make_unique<FrmEvent>(params);
    form->show();
    return form;
}

// Reads the colour from the palette rather than from drawn pixels, so the control must set its
// colour through QPalette::Text for checkEnd to see it.
QColor textColor(const QWidget *w) { return w->palette().color(QPalette::Text); }

// Turns the ticks into the same Monday-first T/F text that the record stores, so a Tuesday tick
// alone gives FTFFFFF. The order rests on weekdayBoxes() returning Monday first.
QString mask(const FrmEvent &form)
{
    QString m;
    for (QCheckBox *box : form.recurrence->weekdayBoxes())
        m.append(box->isChecked() ? QLatin1Char('T') : QLatin1Char('F'));
    return m;
}

// The end-date row as the user sees it.
void checkEnd(const FrmEvent &form, bool on, QDate date, DateBox::Form shownAs = DateBox::Form::Long)
{
    // The check box, the two radio buttons, the label and the text colour are five views of one
    // state and must agree after each action, which is why they are checked together.
    const RecurrenceFrame &r = *form.recurrence;
    QCOMPARE(r.CheckboxEndDate->isChecked(), on);
    QCOMPARE(r.RadioEndOn->isChecked(), on);
    QCOMPARE(r.RadioEndNone->isChecked(), !on);
    QCOMPARE(r.LabelEndDate->text(), on ? QStringLiteral("End Date") : QStringLiteral("No End Date"));
    QCOMPARE(textColor(r.TextboxEndDate), on ? QColor(Qt::black) : kGrey);
    QCOMPARE(r.TextboxEndDate->text(),
             shownAs == DateBox::Form::Long ? datetext::longDate(date) : datetext::shortDate(date));
    // The stored date is compared apart from the text, because it keeps its value while the end is
    // off: it is then the grey suggestion that a tick on the box would adopt.
    QCOMPARE(form.StoreEndDate(), date);
}

// Picks `date` in the dialog's picker after a press on `box`.
void pickIn(FrmEvent &form, DateBox *box, QDate date)
{
    PopupDatePicker *picker = form.datePicker;
    // A picker used shortly before may still have its open flag set, and a press in that time
    // would not count as a fresh opening. The wait gives it up to two seconds to clear.
    QVERIFY(QTest::qWaitFor([picker] { return !picker->CalendarOpenFlag(); }, 2000));
    QTest::mousePress(box, Qt::LeftButton);
    QVERIFY(picker->isShown());
    // The month arrows bring the date's month.
    for (int steps = 0; picker->look().dates[20].month() != date.month() || picker->look().dates[20].year() != date.year();
         ++steps) {
        // Bounds the search at 120 month steps, ten years either way, so a picker that stops
        // moving fails the test instead of hanging it.
        QVERIFY(steps < 120);
        // True steps forward and false steps back. Cell 20 lies in the third of the six rows,
        // where it belongs to the month on show and not to the neighbouring months at the edges of
        // the grid.
        picker->TimerButton_Timer(picker->look().dates[20] < date);
    }
    // The 42 cells hold consecutive days, so the distance from the first one is the index. With 28
    // January 2024 in cell 0, 25 February would be cell 28. The range check must come before the
    // index is used on LabelCalDate.
    const int cell = int(picker->look().dates[0].daysTo(date));
    QVERIFY(cell >= 0 && cell < 42);
    QTest::mouseClick(picker->picCalendar->LabelCalDate[cell], Qt::LeftButton);
    QVERIFY(!picker->isShown());
}

} // namespace

// The clock member is built with the fixture, so it is fixed at 8:00 on kToday before the first
// test runs and stays so until the last one ends. Slots ending in _data supply the rows for the
// slot of the same name without that ending.
class TestFrmEvent : public QObject
{
    Q_OBJECT

    ScopedFixedClock m_clock{QDateTime(kToday, QTime(8, 0))};

private Q_SLOTS:
    // Runs once before the tests. The expected texts contain English day and month names and US
    // date order, so the locale must be set before a dialog is built.
    void initTestCase() { useTestLocale(); }

    void newEventStartsBlankOnTheSelectedDay();
    void layoutRuleShowsAndHidesTheRecurrence();
    void editShowsTheStoredEvent();
    void editFallsBackForDamagedValues();
    void recurrenceOptionsProposeSettings();
    void okRulesReportWithoutIcon_data();
    void okRulesReportWithoutIcon();
    void okRefusesWhatTheFileCannotHold_data();
    void okRefusesWhatTheFileCannotHold();
    void cancelAsksOnlyAfterAnEdit_data();
    void cancelAsksOnlyAfterAnEdit();
    void programEndClosesWithoutAQuestion();
    void deleteAsksThenMarksTheEvent();
    void eventDatePickRenewsTheProposals();
    void endDatePickSwitchesTheEndOn();
    void sharedEventFillsTheEditor();
    void controlsSitAtTheirPlaces();
    void controlsCarryTheirHelpTopics();
};

void TestFrmEvent::newEventStartsBlankOnTheSelectedDay()
{
    auto form = shown(newParams());
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlecove - New Event"));
    QVERIFY(form->TextBoxEvent->text().isEmpty());
    QVERIFY(form->TextBoxNotes->toPlainText().isEmpty());
    for (QComboBox *box : {form->ComboType, form->ComboTime, form->ComboRemindMe})
        QCOMPARE(box->currentText(), QStringLiteral("None"));
    // None plus 288 times, which is one for every five minutes of a day (24 × 12). A time such as
    // 4:17 pm is therefore not in the list.
    QCOMPARE(form->ComboTime->count(), 289);
    QCOMPARE(form->TextboxEventDate->text(), QStringLiteral("Tuesday, March 5, 2024"));
    QCOMPARE(form->StoreEventDate, QDate(2024, 3, 5));
    // Without recurrence no end is proposed; the end date just equals the event date and is grey.
    checkEnd(*form, false, QDate(2024, 3, 5));
    QVERIFY(form->recurrence->RadioRepeatNone->isChecked());
    QCOMPARE(form->Recurrence(), Recurrence::None);
    QCOMPARE(form->LabelDate->text(), QStringLiteral("Date"));
    QCOMPARE(mask(*form), QStringLiteral("FFFFFFF"));
    QVERIFY(form->recurrence->RadioMonthlyThisDate->isChecked());
    QVERIFY(form->recurrence->RadioYearlyThisDate->isChecked());
    // True means that the first choice of Daily may set the weekday ticks from the event date. An
    // edited event starts with false, so its stored ticks are kept.
    QVERIFY(form->ResetDays());
    QVERIFY(!form->ButtonDelete->isEnabled());
    QCOMPARE(form->ButtonShare->text(), QStringLiteral("Share"));
    QCOMPARE(form->focusWidget(), form->TextBoxEvent);
    // Filling the boxes is no edit.
    QVERIFY(!form->ChangeFlag);
    QVERIFY(!form->CancelledFlag);
    QVERIFY(!form->CloseOK);
}

void TestFrmEvent::layoutRuleShowsAndHidesTheRecurrence()
{
    auto form = shown(newParams());
    QCOMPARE(form->size(), FrmEvent::compactSize());
    // The division is exact and gives 287 pixels; the expanded size below comes to 422 by 443 in
    // the same way.
    QCOMPARE(form->height(), 4305 / 15);
    QCOMPARE(form->LabelViewRecurring->text(), QStringLiteral("Show Recurring Events"));
    // The flag starts out opposite to the parameter: passing true opened the dialog compact and
    // left it false. It turns true when the recurrence part is opened, so don't read it as the
    // current size.
    QVERIFY(!form->FormSmall);
    QVERIFY(!form->recurrence->Picture1->isVisible());
    QVERIFY(!form->recurrence->TextboxEndDate->isVisible());

    QTest::mouseClick(form->LabelViewRecurring, Qt::LeftButton);
    QCOMPARE(form->size(), FrmEvent::expandedSize());
    QCOMPARE(form->height(), 6645 / 15);
    QCOMPARE(form->width(), 6330 / 15);
    QCOMPARE(form->LabelViewRecurring->text(), QStringLiteral("Hide Recurring Events"));
    QVERIFY(form->FormSmall);
    QVERIFY(form->recurrence->Picture1->isVisible());
    QVERIFY(form->recurrence->TextboxEndDate->isVisible());
    // The end frame is the dialog's own business.
    QVERIFY(!form->recurrence->FrameEndDate->isVisible());

    // OK hides it compact; FormSmall stays.
    QTest::keyClicks(form->TextBoxEvent, QStringLiteral("Dentist"));
    // The name typed just before is needed, since OK refuses an event without one and the dialog
    // would stay open.
    form->ButtonOK->click();
    QVERIFY(!form->isVisible());
    QCOMPARE(form->size(), FrmEvent::compactSize());
    QCOMPARE(form->LabelViewRecurring->text(), QStringLiteral("Show Recurring Events"));
    QVERIFY(form->FormSmall);

    // Asked to open expanded.
    auto expanded = shown(editParams());
    // The other direction of the flag: passed as false, it opens the dialog expanded and then
    // reads true.
    QCOMPARE(expanded->size(), FrmEvent::expandedSize());
    QCOMPARE(expanded->LabelViewRecurring->text(), QStringLiteral("Hide Recurring Events"));
    QVERIFY(expanded->FormSmall);
}

void TestFrmEvent::editShowsTheStoredEvent()
{
    auto form = shown(editParams());
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlecove - Edit Event"));
    QCOMPARE(form->TextBoxEvent->text(), QStringLiteral("Swim practice"));
    QCOMPARE(form->TextBoxNotes->toPlainText(), QStringLiteral("Pool B\nBring goggles"));
    QCOMPARE(form->ComboType->currentText(), QStringLiteral("Recreation"));
    QCOMPARE(form->ComboTime->currentText(), QStringLiteral("4:15 pm"));
    QCOMPARE(form->ComboRemindMe->currentText(), QStringLiteral("2 Days"));
    QCOMPARE(form->TextboxEventDate->text(), QStringLiteral("Monday, March 4, 2024"));
    QVERIFY(form->recurrence->RadioRepeatDaily->isChecked());
    QCOMPARE(form->recurrence->Picture2->currentWidget(), form->recurrence->FrameDaily);
    QCOMPARE(form->LabelDate->text(), QStringLiteral("Start Date"));
    QCOMPARE(mask(*form), QStringLiteral("TFTFTFF"));
    checkEnd(*form, true, QDate(2024, 6, 30));
    QVERIFY(!form->ResetDays());
    QVERIFY(form->ButtonDelete->isEnabled());
    // Loading the stored values changes many controls, and their change signals must not count as
    // the user's edits, or Cancel would ask about an untouched event.
    QVERIFY(!form->ChangeFlag);

    // OK without a change gives the event back as it was.
    form->ButtonOK->click();
    QVERIFY(!form->isVisible());
    const std::optional<EventResult> r = form->result();
    QVERIFY(r);
    // Compares the fields in their stored text form, so the whole way from record to controls and
    // back is covered, including the CR LF in the notes.
    const EventFields f = eventFieldsOf(*r);
    QCOMPARE(f.Date, QDate(2024, 3, 4));
    QCOMPARE(f.Description, QStringLiteral("Swim practice"));
    QCOMPARE(f.Type, QStringLiteral("Recreation"));
    QCOMPARE(f.Time, QStringLiteral("4:15 pm"));
    QCOMPARE(f.Reminder, QStringLiteral("2 Days"));
    QCOMPARE(f.recurrence.Recurrence, QStringLiteral("Day"));
    QCOMPARE(f.recurrence.RepeatDaily, QStringLiteral("TFTFTFF"));
    QCOMPARE(f.recurrence.End, QStringLiteral("True"));
    QCOMPARE(f.recurrence.EndDate, QDate(2024, 6, 30));
    QCOMPARE(f.Notes, QStringLiteral("Pool B\r\nBring goggles"));

    // A monthly event stored without end: the suggestion, grey, and kept.
    EventParams monthly = editParams();
    monthly.tempEventDate = QDate(2024, 8, 31);
    // SameDate is False, so the choice with the number and day lists must be selected rather than
    // the one for the same date. The end date is null, which makes the dialog work out its own
    // suggestion.
    monthly.tempEventRecurrence = StoredRecurrence{"Month", "False", "Last", "Day", "FFFFFFF", "False", QDate()};
    auto second = shown(monthly);
    QVERIFY(second->recurrence->RadioRepeatMonthly->isChecked());
    QVERIFY(second->recurrence->RadioMonthlyUser->isChecked());
    QCOMPARE(second->recurrence->ComboMonthlyNumber->currentText(), QStringLiteral("Last"));
    QCOMPARE(second->recurrence->ComboMonthlyDay->currentText(), QStringLiteral("Day"));
    // Six months after 31 August 2024 would be 31 February 2025; the month has no such day, so the
    // date falls back to the 28th.
    checkEnd(*second, false, QDate(2025, 2, 28));
    QVERIFY(!second->ChangeFlag);
}

void TestFrmEvent::editFallsBackForDamagedValues()
{
    EventParams p = editParams();
    // A name of 60 characters must arrive in full in the box; loading doesn't shorten it.
    p.tempEventDescription = QString(60, QLatin1Char('d'));
    p.tempEventDate = QDate(); // did not read as a date
    p.tempEventType = QStringLiteral("Party");
    p.tempEventTime = QStringLiteral("4:17 pm");
    p.tempEventReminder = QStringLiteral("45 Days");
    // Each bad value falls back alone: Fifth becomes First, Someday becomes Day, and Maybe is not
    // True, so the end is off. The recurrence Year is valid and survives.
    p.tempEventRecurrence = StoredRecurrence{"Year", "False", "Fifth", "Someday", "TTTTTTT", "Maybe", QDate()};
    auto form = shown(p);
    QCOMPARE(form->TextBoxEvent->text(), QString(60, QLatin1Char('d')));
    for (QComboBox *box : {form->ComboType, form->ComboTime, form->ComboRemindMe})
        QCOMPARE(box->currentText(), QStringLiteral("None"));
    // With no readable event date the fixed today is used, and the later values follow from it:
    // March in the yearly label, and an end five years on, 10 March 2031.
    QCOMPARE(form->StoreEventDate, kToday);
    QVERIFY(form->recurrence->RadioRepeatYearly->isChecked());
    QCOMPARE(form->recurrence->ComboYearlyNumber->currentText(), QStringLiteral("First"));
    QCOMPARE(form->recurrence->ComboYearlyDay->currentText(), QStringLiteral("Day"));
    QCOMPARE(form->recurrence->LabelRepeatMonth->text(), QStringLiteral("of Every March"));
    checkEnd(*form, false, QDate(2031, 3, 10));
}

void TestFrmEvent::recurrenceOptionsProposeSettings()
{
    auto form = shown(newParams()); // 5 March 2024, a Tuesday
    RecurrenceFrame &r = *form->recurrence;
    QTest::mouseClick(form->LabelViewRecurring, Qt::LeftButton);
    // Opening the recurrence part only changes the layout, so it isn't an edit; the click on Daily
    // below is.
    QVERIFY(!form->ChangeFlag);

    r.RadioRepeatDaily->click();
    QVERIFY(form->ChangeFlag);
    QCOMPARE(form->Recurrence(), Recurrence::Weekly);
    QCOMPARE(r.Picture2->currentWidget(), r.FrameDaily);
    QCOMPARE(form->LabelDate->text(), QStringLiteral("Start Date"));
    // The event's own weekday is ticked as the proposal, here Tuesday.
    QCOMPARE(mask(*form), QStringLiteral("FTFFFFF"));
    // Daily proposes an end two weeks after the start, 5 + 14 = 19 March, and switches it on.
    checkEnd(*form, true, QDate(2024, 3, 19));

    // Ticks survive a change of mind.
    r.CheckBoxThursday->click();
    r.RadioRepeatMonthly->click();
    QCOMPARE(r.Picture2->currentWidget(), r.FrameMonthly);
    QCOMPARE(r.ComboMonthlyNumber->currentText(), QStringLiteral("First"));
    QCOMPARE(r.ComboMonthlyDay->currentText(), QStringLiteral("Tuesday"));
    QVERIFY(r.RadioMonthlyThisDate->isChecked());
    // Monthly proposes six months and also switches the end on. The end date is worked out again
    // at each change of option, unlike the weekday ticks, so returning to Daily brings back 19
    // March.
    checkEnd(*form, true, QDate(2024, 9, 5));
    r.RadioRepeatDaily->click();
    QCOMPARE(mask(*form), QStringLiteral("FTFTFFF"));
    checkEnd(*form, true, QDate(2024, 3, 19));

    r.RadioRepeatYearly->click();
    QCOMPARE(r.Picture2->currentWidget(), r.FrameYearly);
    QCOMPARE(r.ComboYearlyNumber->currentText(), QStringLiteral("First"));
    QCOMPARE(r.ComboYearlyDay->currentText(), QStringLiteral("Tuesday"));
    QCOMPARE(r.LabelRepeatMonth->text(), QStringLiteral("of Every March"));
    // Yearly proposes five years but leaves the end off, so the date appears only as a grey
    // suggestion.
    checkEnd(*form, false, QDate(2029, 3, 5));

    // Ticking the box ends the series on the date shown.
    r.CheckboxEndDate->click();
    checkEnd(*form, true, QDate(2029, 3, 5));

    r.RadioRepeatNone->click();
    QCOMPARE(r.Picture2->currentWidget(), r.FrameNone);
    QCOMPARE(form->LabelDate->text(), QStringLiteral("Date"));
    // None switches the end off but leaves the date from the previous option standing.
    checkEnd(*form, false, QDate(2029, 3, 5));

    // What OK gives is what the controls show.
    QTest::keyClicks(form->TextBoxEvent, QStringLiteral("Club"));
    // Choosing Monthly again replaces the 2029 date left over from Yearly with the six-month
    // proposal, which is the end date expected in the result.
    r.RadioRepeatMonthly->click();
    r.RadioMonthlyUser->click();
    r.ComboMonthlyNumber->setCurrentText(QStringLiteral("First"));
    form->ButtonOK->click();
    QVERIFY(form->result());
    const EventFields f = eventFieldsOf(*form->result());
    QCOMPARE(f.recurrence.Recurrence, QStringLiteral("Month"));
    QCOMPARE(f.recurrence.SameDate, QStringLiteral("False"));
    QCOMPARE(f.recurrence.RepeatNumber, QStringLiteral("First"));
    QCOMPARE(f.recurrence.RepeatDay, QStringLiteral("Tuesday"));
    // The weekday ticks are handed back even though the event is monthly and doesn't use them.
    QCOMPARE(f.recurrence.RepeatDaily, QStringLiteral("FTFTFFF"));
    QCOMPARE(f.recurrence.End, QStringLiteral("True"));
    QCOMPARE(f.recurrence.EndDate, QDate(2024, 9, 5));
}

void TestFrmEvent::okRulesReportWithoutIcon_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("option"); // the recurrence option clicked
    QTest::addColumn<bool>("untickDays");
    QTest::addColumn<QDate>("endDate"); // picked when valid
    QTest::addColumn<QString>("number"); // "The" with this number and Sunday, when set
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");

    // The event is dated 25 February 2024, a Sunday.
    QTest::newRow("no name, no days") << "" << "RadioRepeatDaily" << true << QDate() << "" << "This Event has no name."
                                      << "TextBoxEvent";
    QTest::newRow("no days") << "Club" << "RadioRepeatDaily" << true << QDate() << ""
                             << "This Event is set to recur Daily, but no days have been selected."
                             << "CheckBoxMonday";
    QTest::newRow("end before start") << "Club" << "RadioRepeatDaily" << false << QDate(2024, 2, 24) << ""
                                      << "The 'End on' Date occurs before the Event Date." << "TextboxEndDate";
    // An end on the start date itself is allowed; the day before, in the row above, is not.
    QTest::newRow("end on the start") << "Club" << "RadioRepeatDaily" << false << QDate(2024, 2, 25) << "" << ""
                                      << "";
    // The Sundays of February 2024 are the 4th, 11th, 18th and 25th, so the 25th is the last
    // Sunday but not the third. Third is refused and Last is accepted.
    QTest::newRow("Third Sunday") << "Club" << "RadioRepeatMonthly" << false << QDate() << "Third"
                                  << "This Event does not recur on the same days that it starts on."
                                  << "ComboMonthlyNumber";
    QTest::newRow("Last Sunday") << "Club" << "RadioRepeatMonthly" << false << QDate() << "Last" << "" << "";
    // The end date rule applies only to recurring events, so an earlier end date doesn't block
    // this one.
    QTest::newRow("one-off with an earlier end date") << "Club" << "RadioRepeatNone" << false << QDate(2024, 1, 1)
                                                      << "" << "" << "";
}

void TestFrmEvent::okRulesReportWithoutIcon()
{
    QFETCH(QString, name);
    QFETCH(QString, option);
    QFETCH(bool, untickDays);
    QFETCH(QDate, endDate);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    // Declared before the form so that it is destroyed after it and covers the dialog's whole
    // life.
    RecordingMessageService messages;
    auto form = shown(newParams(QDate(2024, 2, 25)));
    RecurrenceFrame &r = *form->recurrence;
    // The end-date box is hidden in the compact dialog, and pickIn needs to press it.
    QTest::mouseClick(form->LabelViewRecurring, Qt::LeftButton);
    QTest::keyClicks(form->TextBoxEvent, name);
    // The option column holds an object name, so renaming one of these radio buttons means
    // changing the rows too. The click must come before the steps below, because Daily ticks
    // Sunday and proposes an end date that they then change.
    form->findChild<QRadioButton *>(option)->click();
    if (untickDays)
        r.CheckBoxSunday->click();
    if (endDate.isValid())
        pickIn(*form, r.TextboxEndDate, endDate);
    if (!number.isEmpty()) {
        r.RadioMonthlyUser->click();
        r.ComboMonthlyNumber->setCurrentText(number);
        r.ComboMonthlyDay->setCurrentText(QStringLiteral("Sunday"));
    }
    form->ButtonOK->click();

    if (message.isEmpty()) {
        QCOMPARE(messages.count(), 0);
        QVERIFY(!form->isVisible());
        QVERIFY(form->result());
        return;
    }
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Brindlecove"));
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().icon, MessageIcon::None);
    QCOMPARE(messages.last().buttons, MessageButtons::Ok);
    // The dialog stays open with everything kept.
    QVERIFY(form->isVisible());
    QVERIFY(!form->result());
    QVERIFY(!form->CloseOK);
    QCOMPARE(form->TextBoxEvent->text(), name);
    // focusWidget() on the dialog names the child that last took the focus, even when the window
    // isn't the active one.
    QCOMPARE(form->focusWidget()->objectName(), focused);
}

void TestFrmEvent::okRefusesWhatTheFileCannotHold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");

    // Deleting an event puts exactly this text in place of its name, so a user's event with that
    // name would look like a deleted one.
    QTest::newRow("the deleted mark") << "DELETED RECORD" << "" << "There is already an Event with this name."
                                      << "TextBoxEvent";
    // Characters from both boxes are gathered in one message, each listed once: the cup stands in
    // the name and in the notes but appears a single time. The focus goes to the name, the first
    // box with a fault.
    QTest::newRow("a name") << "\u65E5\u672C \u2615" << "\u2615"
                            << "These characters can't be saved: \u65E5 \u672C \u2615" << "TextBoxEvent";
    // The character lies beyond U+FFFF and takes two QChars in a QString; it must be reported
    // whole, not as two halves. Only the notes are at fault, so they get the focus.
    QTest::newRow("notes") << "Club" << "Bring\n\U0001F382" << "These characters can't be saved: \U0001F382"
                           << "TextBoxNotes";
    QTest::newRow("the code page's own characters") << "\u201CClub\u201D \u20AC" << "caf\u00E9 \u2013 \u2026"
                                                    << "" << "";
    // QPlainTextEdit's toPlainText() turns no-break spaces into ordinary ones. This row makes sure
    // that the result still has them, including the one at the very end.
    QTest::newRow("no-break spaces") << "Club\u00A0A" << "10\u00A0am\nroom\u00A0B\u00A0" << "" << "";
}

void TestFrmEvent::okRefusesWhatTheFileCannotHold()
{
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    RecordingMessageService messages;
    auto form = shown(newParams(QDate(2024, 2, 25)));
    typeText(form->TextBoxEvent, name);
    form->TextBoxNotes->insertPlainText(notes);
    form->ButtonOK->click();
    if (message.isEmpty()) {
        QCOMPARE(messages.count(), 0);
        QVERIFY(form->result());
        QCOMPARE(form->result()->TextBoxEvent, name);
        // The notes come back in the record's form, so the expected value goes through the same
        // conversion of line breaks.
        QCOMPARE(form->result()->TextBoxNotes, notesForRecord(notes));
        return;
    }
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, message);
    QVERIFY(form->isVisible());
    QVERIFY(!form->result());
    QCOMPARE(form->TextBoxEvent->text(), name);
    QCOMPARE(form->TextBoxNotes->toPlainText(), notes);
    QCOMPARE(form->focusWidget()->objectName(), focused);
}

void TestFrmEvent::cancelAsksOnlyAfterAnEdit_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QString>("question");

    // These choices alone are no edit.
    QTest::newRow("new, unchanged") << false << "" << false << "";
    // A changed reminder, weekday tick or monthly or yearly list is lost without a question. The
    // rows pin this down, so letting one of these set ChangeFlag fails here.
    QTest::newRow("new, reminder") << false << "reminder" << false << "";
    QTest::newRow("edit, weekday tick") << true << "weekday" << true << "";
    QTest::newRow("edit, monthly lists") << true << "lists" << false << "";
    // These are.
    QTest::newRow("new, name") << false << "name" << false << "Cancel this Event?";
    QTest::newRow("new, recurrence") << false << "recurrence" << true << "Cancel this Event?";
    QTest::newRow("edit, end box") << true << "end" << false << "Cancel all changes to this Event?";
    QTest::newRow("edit, type, close box") << true << "type" << true << "Cancel all changes to this Event?";
}

void TestFrmEvent::cancelAsksOnlyAfterAnEdit()
{
    QFETCH(bool, edit);
    QFETCH(QString, change);
    QFETCH(bool, closeBox);
    QFETCH(QString, question);
    RecordingMessageService messages;
    auto form = shown(edit ? editParams() : newParams());
    RecurrenceFrame &r = *form->recurrence;
    if (change == QLatin1String("reminder"))
        form->ComboRemindMe->setCurrentText(QStringLiteral("3 Days"));
    else if (change == QLatin1String("weekday"))
        r.CheckBoxTuesday->click();
    else if (change == QLatin1String("lists")) {
        // This picks a choice inside the monthly options while the event itself stays on Daily.
        r.RadioMonthlyUser->click();
        r.ComboMonthlyNumber->setCurrentText(QStringLiteral("Third"));
        r.ComboYearlyDay->setCurrentText(QStringLiteral("Friday"));
    } else if (change == QLatin1String("name"))
        QTest::keyClicks(form->TextBoxEvent, QStringLiteral("x"));
    else if (change == QLatin1String("recurrence"))
        r.RadioRepeatYearly->click();
    else if (change == QLatin1String("end"))
        r.CheckboxEndDate->click();
    else if (change == QLatin1String("type"))
        form->ComboType->setCurrentText(QStringLiteral("Work"));
    // Both ways out must behave alike. Form_QueryUnload(true) stands for the window's close box,
    // while a plain close() takes the path without a question, see
    // programEndClosesWithoutAQuestion.
    auto cancel = [&] {
        if (closeBox)
            form->Form_QueryUnload(true);
        else
            form->ButtonCancel->click();
    };

    if (!question.isEmpty()) {
        // No keeps the dialog open.
        messages.queueAnswers({MessageAnswer::No});
        cancel();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, question);
        QCOMPARE(messages.last().title, QStringLiteral("Brindlecove"));
        QCOMPARE(messages.last().buttons, MessageButtons::YesNo);
        QCOMPARE(messages.last().icon, MessageIcon::Information);
        QVERIFY(form->isVisible());
        QVERIFY(!form->CancelledFlag);
        // Empties the record so that the count after the second attempt covers that attempt alone.
        messages.clear();
        messages.queueAnswers({MessageAnswer::Yes});
    }
    cancel();
    QCOMPARE(messages.count(), question.isEmpty() ? 0 : 1);
    QVERIFY(!form->isVisible());
    QVERIFY(form->CancelledFlag);
    QVERIFY(form->CloseOK);
    QVERIFY(!form->result());
    // The dialog is left compact even when it was opened expanded, as it is for the edited event.
    QCOMPARE(form->size(), FrmEvent::compactSize());
}

void TestFrmEvent::programEndClosesWithoutAQuestion()
{
    RecordingMessageService messages;
    auto form = shown(editParams());
    QTest::keyClicks(form->TextBoxEvent, QStringLiteral(" changed"));
    // close() returns true only if the dialog accepts it. The text has been changed, yet no
    // question may hold up the end of the program; the edit is dropped and the event counts as
    // cancelled.
    QVERIFY(form->close());
    QCOMPARE(messages.count(), 0);
    QVERIFY(!form->isVisible());
    QVERIFY(form->CancelledFlag);
    QVERIFY(!form->result());
}

void TestFrmEvent::deleteAsksThenMarksTheEvent()
{
    RecordingMessageService messages;
    auto form = shown(editParams());
    messages.queueAnswers({MessageAnswer::No});
    form->ButtonDelete->click();
    QCOMPARE(messages.last().text, QStringLiteral("Are you sure you want to Delete this Event?"));
    QCOMPARE(messages.last().buttons, MessageButtons::YesNo);
    QCOMPARE(messages.last().icon, MessageIcon::Information);
    QVERIFY(form->isVisible());
    // After No nothing may have changed yet, in particular the name, which is replaced only once
    // the user has said Yes.
    QVERIFY(!form->DeleteFlag);
    QCOMPARE(form->TextBoxEvent->text(), QStringLiteral("Swim practice"));

    messages.queueAnswers({MessageAnswer::Yes});
    form->ButtonDelete->click();
    QVERIFY(!form->isVisible());
    QVERIFY(form->DeleteFlag);
    // A deletion also closes the dialog but hands back a result, so it must not look like a
    // cancel. Only the name is replaced; type and weekdays stay as they were.
    QVERIFY(!form->CancelledFlag);
    const std::optional<EventResult> r = form->result();
    QVERIFY(r);
    QCOMPARE(r->TextBoxEvent, QStringLiteral("DELETED RECORD"));
    QCOMPARE(r->ComboType, QStringLiteral("Recreation"));
    QCOMPARE(weekdayMask(r->recurrence.Weekdays), QStringLiteral("TFTFTFF"));
}

void TestFrmEvent::eventDatePickRenewsTheProposals()
{
    auto form = shown(newParams()); // Tuesday 5 March 2024
    RecurrenceFrame &r = *form->recurrence;
    QTest::mouseClick(form->LabelViewRecurring, Qt::LeftButton);
    r.RadioRepeatDaily->click();
    r.CheckBoxFriday->click();
    pickIn(*form, r.TextboxEndDate, QDate(2024, 6, 1));
    // Cleared by hand so that the check after the pick shows that the pick itself sets it.
    form->ChangeFlag = false;

    // The picker drops below the event date and opens on it.
    PopupDatePicker *picker = form->datePicker;
    QVERIFY(QTest::qWaitFor([picker] { return !picker->CalendarOpenFlag(); }, 2000));
    QTest::mousePress(form->picButtonEventDate, Qt::LeftButton);
    // This is (16, 45): the left edge of the event date box and, with its top at 24 and its height
    // of 21, the first row below it.
    QCOMPARE(picker->picCalendar->pos(), QPoint(240 / 15, 675 / 15));
    QCOMPARE(picker->PickerDate(), QDate(2024, 3, 5));
    // Closes the calendar without a choice, so the event date is still 5 March when pickIn opens
    // it again.
    picker->HideCalendar();

    pickIn(*form, form->TextboxEventDate, QDate(2024, 3, 7)); // a Thursday
    QVERIFY(form->ChangeFlag);
    QCOMPARE(form->StoreEventDate, QDate(2024, 3, 7));
    QCOMPARE(form->TextboxEventDate->text(), QStringLiteral("Thursday, March 7, 2024"));
    // The pick replaces the ticks as a whole: Tuesday from the proposal and Friday set by hand
    // both give way to Thursday. The hand-picked 1 June is replaced as well, by 7 + 14 = 21 March.
    QCOMPARE(mask(*form), QStringLiteral("FFFTFFF"));
    checkEnd(*form, true, QDate(2024, 3, 21));

    // Under Monthly the pick proposes at once; the weekday waits for Daily.
    r.CheckBoxMonday->click();
    r.RadioRepeatMonthly->click();
    pickIn(*form, form->TextboxEventDate, QDate(2024, 3, 29));
    // 29 March 2024 is the fifth Friday of its month, and it is proposed as Last.
    QCOMPARE(r.ComboMonthlyNumber->currentText(), QStringLiteral("Last"));
    QCOMPARE(r.ComboMonthlyDay->currentText(), QStringLiteral("Friday"));
    checkEnd(*form, true, QDate(2024, 9, 29));
    // The pick under Monthly only notes that the weekdays are out of date. The next click on Daily
    // ticks Friday alone, dropping Monday and Thursday, and clears the note.
    QVERIFY(form->ResetDays());
    r.RadioRepeatDaily->click();
    QCOMPARE(mask(*form), QStringLiteral("FFFFTFF"));
    QVERIFY(!form->ResetDays());
}

void TestFrmEvent::endDatePickSwitchesTheEndOn()
{
    auto form = shown(newParams());
    RecurrenceFrame &r = *form->recurrence;
    QTest::mouseClick(form->LabelViewRecurring, Qt::LeftButton);
    r.RadioRepeatYearly->click();
    checkEnd(*form, false, QDate(2029, 3, 5));
    form->ChangeFlag = false;

    // The picker drops above the end date, on the date shown.
    PopupDatePicker *picker = form->datePicker;
    QVERIFY(QTest::qWaitFor([picker] { return !picker->CalendarOpenFlag(); }, 2000));
    QTest::mousePress(r.picButtonEndDate, Qt::LeftButton);
    // This is (40, 210), in line with the end-date box at x = 40 and 168 pixels above its top at
    // 378.
    QCOMPARE(picker->picCalendar->pos(), QPoint(600 / 15, 3150 / 15));
    QCOMPARE(picker->PickerDate(), QDate(2029, 3, 5));
    picker->HideCalendar();

    pickIn(*form, r.TextboxEndDate, QDate(2029, 3, 20));
    QVERIFY(form->ChangeFlag);
    // Picking an end date is enough to switch the end on, without a click on the check box.
    checkEnd(*form, true, QDate(2029, 3, 20));

    // Unticking keeps the picked date, grey; None keeps it too.
    r.CheckboxEndDate->click();
    checkEnd(*form, false, QDate(2029, 3, 20));
    r.RadioRepeatNone->click();
    checkEnd(*form, false, QDate(2029, 3, 20));
}

void TestFrmEvent::sharedEventFillsTheEditor()
{
    auto form = shown(newParams());
    form->ComboRemindMe->setCurrentText(QStringLiteral("1 Day"));
    form->ChangeFlag = false;

    EventFields shared;
    shared.Description = QStringLiteral("Chess club");
    shared.Date = QDate(2024, 3, 5);
    shared.Type = QStringLiteral("School");
    shared.Time = QStringLiteral("3:30 pm");
    // Differs from the 1 Day set above, so the check on the reminder below shows that the shared
    // value is not taken over.
    shared.Reminder = QStringLiteral("9 Days");
    // End is False, so the 31 December given here must be ignored in favour of the dialog's own
    // proposal, two weeks after the start.
    shared.recurrence = StoredRecurrence{"Day", "False", "First", "Day", "TFTFTFF", "False", QDate(2024, 12, 31)};
    shared.Notes = QStringLiteral("Room 12\r\nBring a board");
    form->fillShared(shared);

    QCOMPARE(form->TextBoxEvent->text(), QStringLiteral("Chess club"));
    QCOMPARE(form->StoreEventDate, QDate(2024, 3, 5));
    // A share file's dates show in the short form.
    QCOMPARE(form->TextboxEventDate->text(), QStringLiteral("3/5/2024"));
    QCOMPARE(form->ComboType->currentText(), QStringLiteral("School"));
    QCOMPARE(form->ComboTime->currentText(), QStringLiteral("3:30 pm"));
    QVERIFY(form->recurrence->RadioRepeatDaily->isChecked());
    QCOMPARE(form->LabelDate->text(), QStringLiteral("Start Date"));
    QCOMPARE(mask(*form), QStringLiteral("TFTFTFF"));
    // No end: the suggestion is shown and is the date a tick would take.
    checkEnd(*form, false, QDate(2024, 3, 19), DateBox::Form::Short);
    QCOMPARE(form->TextBoxNotes->toPlainText(), QStringLiteral("Room 12\nBring a board"));
    // The reminder and the compact layout stay; it counts as an edit.
    QCOMPARE(form->ComboRemindMe->currentText(), QStringLiteral("1 Day"));
    QCOMPARE(form->size(), FrmEvent::compactSize());
    QVERIFY(form->ChangeFlag);
    // A shared event fills a new event and doesn't turn the dialog into an edit of a stored one.
    QCOMPARE(form->EditMode, DialogMode::New);

    // The short form stays through other edits; a new date shows long.
    form->recurrence->weekdayBoxes()[1]->click();
    checkEnd(*form, false, QDate(2024, 3, 19), DateBox::Form::Short);
    pickIn(*form, form->TextboxEventDate, QDate(2024, 3, 7));
    QCOMPARE(form->TextboxEventDate->text(), QStringLiteral("Thursday, March 7, 2024"));
    // With Daily chosen, the new date also renews the end: 7 + 14 = 21 March, switched on and in
    // the long form again.
    checkEnd(*form, true, QDate(2024, 3, 21));
}

void TestFrmEvent::controlsSitAtTheirPlaces()
{
    FrmEvent form(newParams());
    // Expands the dialog by calling the handler directly, since this form is never shown; geometry
    // can be checked without that.
    form.LabelViewRecurring_Click();
    QCOMPARE(form.size(), FrmEvent::expandedSize());
    const QRect client(QPoint(0, 0), form.size());
    // Walks the dialog's own table, so a control added there is checked without a change here.
    // Each entry needs a widget with that object name, lying within both its parent and the
    // expanded dialog.
    for (const Placement &p : FrmEvent::placements()) {
        const QString name = QString::fromLatin1(p.objectName);
        const QWidget *w = form.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->geometry(), placementRect(p));
        const QRect inForm(w->mapTo(&form, QPoint(0, 0)), w->size());
        QVERIFY2(client.contains(inForm), qPrintable(name));
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(name));
    }
    // The date boxes where the date picker expects them.
    QCOMPARE(form.TextboxEventDate->geometry(), QRect(16, 24, 193, 21));
    QCOMPARE(form.recurrence->TextboxEndDate->geometry(), QRect(40, 378, 193, 21));
    // The upper part fits the compact dialog.
    for (QWidget *w : std::initializer_list<QWidget *>{form.LabelViewRecurring, form.ButtonShare, form.TextBoxNotes})
        QVERIFY(w->geometry().bottom() < FrmEvent::compactSize().height());
}

void TestFrmEvent::controlsCarryTheirHelpTopics()
{
    FrmEvent form(newParams());
    const RecurrenceFrame &r = *form.recurrence;
    // A date box and its button share one topic, 518 for the end date and 519 for the event date,
    // because both open the same picker.
    const std::pair<QWidget *, int> topics[] = {
        {form.ButtonCancel, 501},       {form.ButtonDelete, 502},       {form.ButtonOK, 503},
        {form.ButtonShare, 504},        {r.CheckBoxFriday, 505},        {r.CheckBoxMonday, 506},
        {r.CheckBoxSaturday, 507},      {r.CheckBoxSunday, 508},        {r.CheckBoxThursday, 509},
        {r.CheckBoxTuesday, 510},       {r.CheckBoxWednesday, 511},     {r.ComboMonthlyDay, 512},
        {r.ComboMonthlyNumber, 513},    {form.ComboRemindMe, 514},      {form.ComboTime, 515},
        {r.ComboYearlyDay, 516},        {r.ComboYearlyNumber, 517},     {r.TextboxEndDate, 518},
        {r.picButtonEndDate, 518},      {form.TextboxEventDate, 519},   {form.picButtonEventDate, 519},
        {form.ComboType, 525},          {form.picHelp, 526},            {r.RadioMonthlyThisDate, 540},
        {r.RadioMonthlyUser, 541},      {r.RadioRepeatDaily, 542},      {r.RadioRepeatMonthly, 543},
        {r.RadioRepeatNone, 544},       {r.RadioRepeatYearly, 545},     {r.RadioYearlyThisDate, 546},
        {r.RadioYearlyUser, 547},       {form.TextBoxEvent, 548},       {form.TextBoxNotes, 549}};
    for (const auto &[widget, topic] : topics)
        QCOMPARE(widget->property("helpContextId").toInt(), topic);
}

// Stands inside the namespace so that the class can be named without a qualifier. The moc file is
// included below because a Q_OBJECT class defined in a .cpp file needs its generated code in the
// same unit.
BRINDLECOVE_TEST_MAIN(TestFrmEvent)

} // namespace tst_frm_event
#include "tst_frm_event.moc"
