#pragma once

#include "arrow_repeat.h"
#include "calendar_model.h"
#include "date_box.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QPoint>

class CalendarBox;
class QTimer;
class QWidget;

// The popup date picker of an editor dialog: a small month calendar that
// drops next to a date box when the box or its calendar button is pressed.
// The arrows step through the months (held, they repeat); a day cell, Today
// or Tomorrow picks the day, which the date box then shows and reports
// (DateBox::datePicked), and the picker closes. A press anywhere else in the
// dialog closes it without a pick, and so does Escape.
//
// Each dialog holds one picker, shared by all its date boxes:
//
//     auto *picker = new PopupDatePicker(this);            // in the dialog's constructor
//     auto *due = new DateBox(*picker, this);               // a date box, QDate in and out
//     due->setNames("TextboxDateDue", "picButtonDateDue");
//     due->setGeometry(...);
//     due->setDropPosition({240, 675});                     // twips in the dialog
//     connect(due, &DateBox::datePicked, this, [this](QDate d) { ChangeFlag = true; ... });
//     // at every showing, after the boxes got their dates:
//     due->setDate(tempAssignmentDate);
//     picker->SetCalendarDayHeaders();
//     picker->HideCalendar();
//
// While the picker is open, and for 100 ms after it closed (TimerCalendar),
// a press on any of the dialog's date boxes opens nothing: the press that
// closes the picker never reopens it, nor moves it to another box.
class PopupDatePicker : public QObject, public DatePickerOpener
{
    Q_OBJECT

public:
    // InitCalendarLayout: the box `picCalendar` as a hidden child of
    // `dialog`, and the picker's own TimerButton and TimerCalendar.
    explicit PopupDatePicker(QWidget *dialog);

    // The weekday letters from the main window's start day (and its button
    // pictures); at every showing of the dialog.
    void SetCalendarDayHeaders();
    // Hides the picker and starts TimerCalendar; also ends a held arrow.
    void HideCalendar();

    // The open triggers of `target` (a press on the box or its button):
    // ShowCalendar unless the picker is open or has just closed.
    void openFor(DateBox *target) override;
    // Drops the picker at the target's place, on the target's date, and
    // gives it the focus.
    void ShowCalendar(DateBox *target);
    // The open keys of `target` (Alt+Down or F4 on the box, Space or Return
    // on its button): ShowCalendar, with the focus ring on the day. Nothing
    // while the picker is open.
    void openByKey(DateBox *target) override;
    // The keys of the open picker: the arrows move the day, Page Up and Page
    // Down the month, Home to today; Return picks the day as a click does.
    void moveByKey(CalendarKey key);
    // Builds and paints the month of PickerDate, kept within
    // 1600-01-01 .. 3100-12-31.
    void DrawCalendar();

    // Picks: a day cell (0 to 41), Today, Tomorrow.
    void LabelCalDate_Click(int index);
    void LabelToday_Click();
    void LabelTomorrow_Click();
    // The month arrows: a press steps one month at once, then one a repeat
    // tick (TimerButton_Timer) until the release.
    void monthArrowMouseDown(bool forward);
    void monthArrowMouseUp(bool forward);
    void TimerButton_Timer(bool forward);

    bool CalendarOpenFlag() const { return m_open; }
    bool isShown() const;
    QDate PickerDate() const { return m_pickerDate; }
    DateBox *CalendarTarget() const { return m_target; }
    const CalendarLook &look() const { return m_look; }

    // Where a click beside the open picker, which closes it, leaves the
    // focus: by default where it was when the picker opened (the date box,
    // which a click on its button focuses). An editor whose student kept
    // the focus in another control through such a click names it.
    void setFocusAfterClickBeside(QWidget *control);

    const CalDates &calDates() const { return m_look.dates; }
    ArrowRepeat &repeat() { return m_repeat; }

    CalendarBox *picCalendar = nullptr;
    QTimer *TimerButton = nullptr;
    QTimer *TimerCalendar = nullptr;
    CalendarColours colours;

protected:
    // Form_MouseDown (a press on the dialog itself) and the picker's loss of
    // the focus close it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pick(QDate day);
    // Closes the picker after a pick or Escape.
    void closeToTarget();
    // The focus to `to` (else to the date box) if the picker has it.
    void giveFocusBack(QWidget *to);

    QWidget *m_dialog;
    DateBox *m_target = nullptr;
    // Where the focus was when the picker opened: it goes back there when
    // the picker closes with the focus, however it closes.
    QPointer<QWidget> m_focusBefore;
    QPointer<QWidget> m_besideFocus;
    QDate m_pickerDate;
    bool m_open = false; // CalendarOpenFlag
    CalendarLook m_look;
    ArrowRepeat m_repeat;
};
