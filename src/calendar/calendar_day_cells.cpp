#include "calendar_day_cells.h"

#include "calendar_box.h"
#include "input/presses.h"
#include "values/date_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWindow>

namespace {

QWindow *windowOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    const QWidget *top = widget->window();
    return top ? top->windowHandle() : nullptr;
}

QRect globalRect(const QWidget *widget)
{
    if (!widget)
        return {};
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// A part of the box that is no widget of its own: a day cell or a weekday
// header. It lives as long as the box's interface keeps it.
class BoxPart : public QAccessibleInterface
{
public:
    explicit BoxPart(CalendarBox *box) : m_box(box) {}

    bool isValid() const override { return !m_box.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return windowOf(m_box); }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_box); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QPointer<CalendarBox> m_box;
};

// A weekday header: the day's full name (the label shows its initial).
class WeekdayHeader : public BoxPart
{
public:
    WeekdayHeader(CalendarBox *box, int column) : BoxPart(box), m_column(column) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !m_box)
            return {};
        return m_box->weekHeader().tags[size_t(m_column)];
    }
    QRect rect() const override { return m_box ? globalRect(m_box->LabelCalDay[size_t(m_column)]) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_box || !m_box->isVisible();
        return s;
    }

private:
    int m_column;
};

// A day: named by all a reader says of it, its long date, then "today",
// "selected" where it is the chosen day, and what its mark means; a reader
// says a cell's name, and neither a cell's selection nor its description
// (which it would say after a whole week). A reader's press does what a
// click on the day does.
class DayCell : public BoxPart, public QAccessibleTableCellInterface, public QAccessibleActionInterface
{
public:
    DayCell(CalendarBox *box, int cell) : BoxPart(box), m_cell(cell) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !m_box || !date().isValid())
            return {};
        const CalendarLook &look = m_box->look();
        QStringList parts{datetext::longDate(date())};
        if (date() == look.dates[caldates::kToday])
            parts << QStringLiteral("today");
        if (isSelected())
            parts << QStringLiteral("selected");
        const QString &holds = look.cells[size_t(m_cell)].holds;
        if (!holds.isEmpty())
            parts << holds;
        return parts.join(QStringLiteral(", "));
    }
    QRect rect() const override { return m_box ? globalRect(m_box->LabelCalDate[size_t(m_cell)]) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_box) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = isSelected();
        s.focused = s.selected && m_box->hasFocus();
        s.invisible = !m_box->isVisible();
        s.disabled = !m_box->isEnabled();
        return s;
    }

    // The table cell.
    bool isSelected() const override { return m_box && m_box->selectedCell() == m_cell; }
    // The day's name says its weekday: a reader would say the weekday's
    // header too, before it, each time an arrow changes the column. The
    // headers are the box's children, and the table's column descriptions.
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_cell % 7; }
    int rowIndex() const override { return m_cell / 7; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // No table to go up to from a day: a reader that finds a cell's table
    // through the cell (Orca 48 through AT-SPI's TableCell, which Qt 6.8
    // gives and 6.4 does not) says the whole week, as a row of a list,
    // each time a day in another week, or a first day, gets the focus. The
    // box is a group for the same reason, and its table interface stays for
    // a reader that asks the box.
    QAccessibleInterface *table() const override { return nullptr; }

    // The press.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        // As a click: nothing on a window a dialog blocks.
        if (actionName == pressAction() && pressMayAct(m_box))
            Q_EMIT m_box->dayClicked(m_cell);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QDate date() const { return m_box->look().dates[size_t(m_cell)]; }

    int m_cell;
};

} // namespace

QAccessibleInterface *makeWeekdayHeader(CalendarBox *box, int column)
{
    return new WeekdayHeader(box, column);
}

QAccessibleInterface *makeDayCell(CalendarBox *box, int cell)
{
    return new DayCell(box, cell);
}
