// The calendar box for the keyboard and for a screen reader: its buttons,
// its keys, the focus ring round the selected day, and what a reader hears
// when a draw changes the days.

#include "calendar_accessible.h"
#include "calendar_box.h"
#include "input/focus_mark.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>

#include <optional>

namespace {

// Whether a screen reader hears the same days in two looks: dates, marks,
// today and month title. A new selected day alone is no new table.
bool sameDays(const CalendarLook &a, const CalendarLook &b)
{
    if (a.monthTitle != b.monthTitle || a.dates[caldates::kToday] != b.dates[caldates::kToday])
        return false;
    for (size_t i = 0; i < size_t(MonthGrid::kCellCount); ++i) {
        if (a.dates[i] != b.dates[i] || a.cells[i].holds != b.cells[i].holds ||
            a.cells[i].CalCellIsToday != b.cells[i].CalCellIsToday)
            return false;
    }
    return true;
}

void sendToReader(QObject *object, QAccessible::Event type, int child = -1)
{
    QAccessibleEvent event(object, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void CalendarBox::makeButtons()
{
    // On the main window the buttons are tab stops (a click leaves the focus
    // where it was); in the picker, whose box closes when it loses the focus,
    // the keys of the box do their work and a screen reader presses them.
    const Qt::FocusPolicy focus = m_kind == CalendarBoxKind::MainWindow ? Qt::TabFocus : Qt::NoFocus;
    const auto button = [focus](DrawingSurface *surface, const QString &name) {
        surface->makeButton(name);
        surface->setFocusPolicy(focus);
    };
    button(picCalMonthDown, QStringLiteral("Previous month"));
    button(picCalMonthUp, QStringLiteral("Next month"));
    button(picToday, QStringLiteral("Today"));
    button(picTomorrow, QStringLiteral("Tomorrow"));
    for (const bool forward : {false, true}) {
        connect(forward ? picCalMonthUp : picCalMonthDown, &DrawingSurface::activated, this, [this, forward] {
            Q_EMIT monthArrowPressed(forward);
            Q_EMIT monthArrowReleased(forward);
        });
    }
    connect(picToday, &DrawingSurface::activated, this, &CalendarBox::todayClicked);
    connect(picTomorrow, &DrawingSurface::activated, this, &CalendarBox::tomorrowClicked);
    // A press on a button of the box hides the box's ring, as one on a day does.
    for (DrawingSurface *surface : {picCalMonthDown, picCalMonthName, picCalMonthUp, picToday, picTomorrow})
        surface->installEventFilter(this);
}

void CalendarBox::placeRing()
{
    // Round the selected day: its white band on the gap about the day and
    // the day's edge, its black band over the gap and the neighbours' edges,
    // so that the day's number stays clear.
    const int cell = selectedCell();
    if (cell >= 0)
        focusMark().setRing(LabelCalDate[size_t(cell)]->geometry().adjusted(-3, -3, 3, 3));
}

void CalendarBox::tellReader(const CalendarLook &before)
{
    if (!sameDays(before, m_look)) {
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        if (before.monthTitle != m_look.monthTitle)
            sendToReader(picCalMonthName, QAccessible::NameChanged);
    } else if (before.selected == m_look.selected) {
        return;
    }
    announceSelectedDay();
}

void CalendarBox::announceSelectedDay()
{
    const int cell = selectedCell();
    if (cell < 0)
        return;
    const int child = calendaraccess::childOfCell(cell);
    sendToReader(this, QAccessible::Selection, child);
    if (hasFocus())
        sendToReader(this, QAccessible::Focus, child);
}

void CalendarBox::keyPressEvent(QKeyEvent *event)
{
    // The days' keys are the box's own: an arrow pressed on one of its
    // buttons (Today, a month arrow) moves no day behind the button's ring.
    if (!hasFocus()) {
        DrawingSurface::keyPressEvent(event);
        return;
    }
    std::optional<CalendarKey> key;
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
            key = CalendarKey::PreviousDay;
            break;
        case Qt::Key_Right:
            key = CalendarKey::NextDay;
            break;
        case Qt::Key_Up:
            key = CalendarKey::PreviousWeek;
            break;
        case Qt::Key_Down:
            key = CalendarKey::NextWeek;
            break;
        case Qt::Key_PageUp:
            key = CalendarKey::PreviousMonth;
            break;
        case Qt::Key_PageDown:
            key = CalendarKey::NextMonth;
            break;
        case Qt::Key_Home:
            key = CalendarKey::Today;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Q_EMIT pickKeyPressed();
            return;
        default:
            break;
        }
    }
    if (!key) {
        DrawingSurface::keyPressEvent(event);
        return;
    }
    focusMark().keyMoved();
    Q_EMIT keyPressed(*key);
}

void CalendarBox::focusInEvent(QFocusEvent *event)
{
    DrawingSurface::focusInEvent(event);
    // The selected day is what a reader says of the box.
    tellFocusedChild(this, [this] {
        const int cell = selectedCell();
        return cell < 0 ? -1 : calendaraccess::childOfCell(cell);
    });
}
