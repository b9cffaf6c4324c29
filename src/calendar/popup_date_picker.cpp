/*
 * Runs one popup month calendar on behalf of the date boxes of a dialog. Opening sets m_pickerDate
 * from the target box, and DrawCalendar turns that date into m_look, the painted month with the
 * dates behind its cells, Today, Tomorrow and arrows. Day clicks, arrow steps and moving keys take
 * their new date from m_look, so a drawing must come before them. A pick writes the date to the
 * box, emits datePicked and hides the calendar. Hiding leaves m_open alone; TimerCalendar clears
 * it when it fires.
 */
#include "popup_date_picker.h"

#include "calendar_box.h"
#include "calendar_shared.h"
#include "date_box.h"
#include "input/focus_mark.h"
#include "values/clock.h"
#include "values/twips.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kTimerCalendarInterval = 100; // ms

} // namespace

// m_repeat is built from TimerButton and picCalendar, so both must stay declared before it in the
// class: members are initialised in declaration order.
PopupDatePicker::PopupDatePicker(QWidget *dialog)
    : QObject(dialog), picCalendar(new CalendarBox(CalendarBoxKind::Picker, dialog)),
      TimerButton(new QTimer(this)), TimerCalendar(new QTimer(this)), m_dialog(dialog),
      m_repeat(TimerButton, picCalendar, this)
{
    TimerButton->setObjectName(QStringLiteral("TimerButton"));
    TimerCalendar->setObjectName(QStringLiteral("TimerCalendar"));
    TimerCalendar->setInterval(kTimerCalendarInterval);
    TimerCalendar->setSingleShot(true);
    connect(TimerCalendar, &QTimer::timeout, this, [this] { m_open = false; });

    picCalendar->setFocusPolicy(Qt::StrongFocus);
    picCalendar->hide();
    picCalendar->setEnabled(false);
    picCalendar->installEventFilter(this);
    m_dialog->installEventFilter(this);

    connect(picCalendar, &CalendarBox::dayClicked, this, &PopupDatePicker::LabelCalDate_Click);
    connect(picCalendar, &CalendarBox::todayClicked, this, &PopupDatePicker::LabelToday_Click);
    connect(picCalendar, &CalendarBox::tomorrowClicked, this, &PopupDatePicker::LabelTomorrow_Click);
    connect(picCalendar, &CalendarBox::monthArrowPressed, this, &PopupDatePicker::monthArrowMouseDown);
    connect(picCalendar, &CalendarBox::monthArrowReleased, this, &PopupDatePicker::monthArrowMouseUp);
    connect(picCalendar, &CalendarBox::keyPressed, this, &PopupDatePicker::moveByKey);
    connect(picCalendar, &CalendarBox::pickKeyPressed, this, [this] { pick(m_pickerDate); });
    connect(&m_repeat, &ArrowRepeat::step, this, [this](bool forward, bool) { TimerButton_Timer(forward); });
    connect(&m_repeat, &ArrowRepeat::cancelled, this,
            [this](bool forward, bool) { picCalendar->showMonthArrowFace(forward, false); });
    m_look.dates.fill(QDate());
}

bool PopupDatePicker::isShown() const
{
    return picCalendar->isVisible();
}

void PopupDatePicker::SetCalendarDayHeaders()
{
    picCalendar->setFaces(CalendarShared::faces());
    // The picker's header offers no choice of the start day: nothing underlined.
    WeekHeader header = weekHeader(CalendarShared::StartDayOfWeek());
    header.underlined.fill(false);
    picCalendar->setWeekHeader(header, false);
}

void PopupDatePicker::HideCalendar()
{
    // A held arrow ends with the picker: no step may follow unseen.
    if (m_repeat.isHeld()) {
        m_repeat.release();
        picCalendar->showMonthArrowFace(m_repeat.ButtonForward(), false);
    }
    // Closed with the focus (a pick, Escape): the focus goes back to where
    // it was, not on to the next control.
    giveFocusBack(m_focusBefore);
    // Moving the focus sends FocusOut while the calendar is still visible, so eventFilter can run
    // HideCalendar inside this call. The inner one finds the focus gone and hides the calendar;
    // the steps below then merely repeat, restarting the 100 ms.
    picCalendar->hide();
    picCalendar->setEnabled(false);
    TimerCalendar->start();
}

void PopupDatePicker::giveFocusBack(QWidget *to)
{
    // When the focus has already moved elsewhere, as on FocusOut, it is left there.
    if (!picCalendar->hasFocus())
        return;
    if (!to || !to->isVisible() || !to->isEnabled() || to->focusPolicy() == Qt::NoFocus)
        to = m_target;
    if (to)
        to->setFocus(Qt::OtherFocusReason);
}

void PopupDatePicker::setFocusAfterClickBeside(QWidget *control)
{
    m_besideFocus = control;
}

void PopupDatePicker::openFor(DateBox *target)
{
    if (m_open)
        return;
    ShowCalendar(target);
}

void PopupDatePicker::ShowCalendar(DateBox *target)
{
    m_target = target;
    const QPoint drop = target->dropPosition();
    picCalendar->move(twips::toPixels(drop.x()), twips::toPixels(drop.y()));
    m_pickerDate = target->date().isValid() ? target->date() : Clock::instance().today();
    // Drawn before it is shown, so that the month of an earlier opening never appears.
    DrawCalendar();
    picCalendar->raise();
    picCalendar->show();
    picCalendar->setEnabled(true);
    m_open = true;
    QWidget *focus = QApplication::focusWidget();
    // Taken before the calendar gets the focus. A reopening while the calendar has it keeps the
    // earlier widget; with no focus, or focus in another window, the target stands in.
    if (focus != picCalendar)
        m_focusBefore = focus && focus->window() == picCalendar->window() ? focus : target;
    picCalendar->setFocus(Qt::OtherFocusReason);
}

void PopupDatePicker::openByKey(DateBox *target)
{
    if (isShown())
        return;
    ShowCalendar(target);
    picCalendar->focusMark().keyMoved();
}

void PopupDatePicker::moveByKey(CalendarKey key)
{
    const QDate day = calendarKeyTarget(m_look, key);
    if (!day.isValid())
        return;
    m_pickerDate = day;
    DrawCalendar();
}

void PopupDatePicker::DrawCalendar()
{
    CalendarLookInputs inputs;
    inputs.selected = clampCalendarDate(m_pickerDate);
    inputs.start = weekStartFromText(CalendarShared::StartDayOfWeek());
    inputs.today = Clock::instance().today();
    m_look = buildCalendarLook(inputs, colours);
    // The date is read back from the look, so that later steps and pick work with the day after
    // clamping.
    m_pickerDate = m_look.selected;
    picCalendar->paint(m_look);
}

void PopupDatePicker::LabelCalDate_Click(int index)
{
    if (index >= 0 && index < MonthGrid::kCellCount)
        pick(m_look.dates[size_t(index)]);
}

void PopupDatePicker::LabelToday_Click()
{
    pick(m_look.dates[caldates::kToday]);
}
void PopupDatePicker::LabelTomorrow_Click()
{
    pick(m_look.dates[caldates::kTomorrow]);
}

void PopupDatePicker::pick(QDate day)
{
    if (!day.isValid())
        return;
    m_pickerDate = day;
    DrawCalendar();
    if (DateBox *target = m_target) {
        // The box gets the date first, so that a slot on datePicked runs after setDate.
        target->setDate(m_pickerDate);
        Q_EMIT target->datePicked(m_pickerDate);
    }
    closeToTarget();
}

void PopupDatePicker::closeToTarget()
{
    // A slot on datePicked may have hidden the picker already; hiding it again would restart the
    // timer.
    if (picCalendar->isVisible())
        HideCalendar();
}

void PopupDatePicker::monthArrowMouseDown(bool forward)
{
    picCalendar->showMonthArrowFace(forward, true);
    m_repeat.press(forward, true);
    TimerButton_Timer(forward);
    m_repeat.startRepeat();
}

void PopupDatePicker::monthArrowMouseUp(bool forward)
{
    m_repeat.release();
    picCalendar->showMonthArrowFace(forward, false);
}

void PopupDatePicker::TimerButton_Timer(bool forward)
{
    // Each step takes the date the last drawing left in the look, and its own drawing prepares the
    // next one: from March, the first step forward draws April, whose look then holds the date in
    // May.
    m_pickerDate = m_look.dates[forward ? caldates::kNextMonth : caldates::kPrevMonth];
    DrawCalendar();
}

bool PopupDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    // Escape closes the picker only: the dialog never sees it.
    if (watched == picCalendar && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && picCalendar->isVisible()) {
        closeToTarget();
        return true;
    }
    if (watched == picCalendar && event->type() == QEvent::FocusOut && picCalendar->isVisible())
        HideCalendar();
    else if (watched == m_dialog && event->type() == QEvent::MouseButtonPress && picCalendar->isVisible()) {
        // The focus is moved before HideCalendar, which would send it to m_focusBefore even where
        // m_besideFocus names another control. The press itself is not consumed and goes on to the
        // dialog.
        giveFocusBack(m_besideFocus ? m_besideFocus.data() : m_focusBefore.data());
        HideCalendar();
    }
    return QObject::eventFilter(watched, event);
}
