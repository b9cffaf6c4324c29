/*
 * Gives a screen reader its view of the calendar box and of the date box's picker button.
 * calendarAccessible() picks the interface for a widget; AccessibleCalendarBox then lists the
 * box's parts under fixed child indexes, and the table calls turn a row and column into one of
 * those indexes. Weekday headers and day cells are made when first asked for and kept by id in
 * m_made until a model reset or the destructor drops them. Titles, selection and weekday names are
 * read from the CalendarBox at the time of asking, so the box has to hold its new state before it
 * sends an event.
 */
#include "calendar_accessible.h"

#include "calendar_box.h"
#include "calendar_day_cells.h"
#include "date_box.h"
#include "look/drawing_surface.h"

#include <QAccessible>
#include <QFocusFrame>
#include <QLabel>
#include <QPointer>
#include <QString>

namespace {

// The month title over the days ("December 2026").
class MonthTitle : public QAccessibleWidget
{
public:
    // The box is held in a QPointer, which turns null when the box is destroyed; text() then falls
    // back to the base class instead of reading a dead label.
    MonthTitle(DrawingSurface *surface, CalendarBox *box)
        : QAccessibleWidget(surface, QAccessible::StaticText), m_box(box)
    {
    }
    // Reads the label at each call, so the name follows the month that paint() last wrote there
    // without any update here.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_box)
            return m_box->LabelMonth->text();
        return QAccessibleWidget::text(t);
    }
    // The title picture carries LabelMonth as a real child widget. These four overrides hide it,
    // so that a reader does not meet the same month twice.
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

private:
    QPointer<CalendarBox> m_box;
};

// Any other picture the window lays on a box (the padlock): named by what
// its tool tip says of it.
class BoxPicture : public QAccessibleWidget
{
public:
    explicit BoxPicture(QWidget *picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the picture wins; the tool tip stands in only while that name
        // is empty.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->toolTip();
        return QAccessibleWidget::text(t);
    }
};

// A date box's calendar button, named after its box ("Choose Due Date").
class DateBoxButton : public AccessibleCalendarButton
{
public:
    DateBoxButton(DrawingSurface *surface, DateBox *box) : AccessibleCalendarButton(surface), m_box(box) {}
    using AccessibleCalendarButton::text;
    QString text(QAccessible::Text t) const override
    {
        // The name is asked of the date box at each call, so nothing here has to be refreshed when
        // the box's own naming changes.
        if (t == QAccessible::Name && m_box)
            return DateBox::buttonName(*m_box);
        return AccessibleCalendarButton::text(t);
    }

private:
    QPointer<DateBox> m_box;
};

} // namespace

// A group, not a table, though it answers as one: a reader reads a whole row
// of a table each time the row changes, so that every arrow up or down would
// say a week; in a group it says the one day the arrow lands on.
AccessibleCalendarBox::AccessibleCalendarBox(CalendarBox *box) : QAccessibleWidget(box, QAccessible::Grouping) {}

AccessibleCalendarBox::~AccessibleCalendarBox()
{
    // The made headers and cells are registered with Qt's accessibility cache, which does not
    // delete them along with this object.
    forgetCells();
}

CalendarBox *AccessibleCalendarBox::box() const
{
    // The cast holds because the constructor accepts nothing but a CalendarBox as the widget.
    return static_cast<CalendarBox *>(widget());
}

void *AccessibleCalendarBox::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleCalendarBox::forgetCells() const
{
    // The map is emptied before the first deletion, so the loop runs over its own copy and a call
    // to child() meanwhile cannot disturb it or find an id about to go.
    const QHash<int, QAccessible::Id> made = std::exchange(m_made, {});
    for (const QAccessible::Id id : made)
        QAccessible::deleteAccessibleInterface(id);
}

QList<QWidget *> AccessibleCalendarBox::otherChildren() const
{
    // Collects direct children that have no fixed index. Labels are left out because the cells and
    // buttons speak for them, the focus frame because it is mere decoration, and the five surfaces
    // because child() already gives them places.
    const CalendarBox *b = box();
    QList<QWidget *> others;
    for (QObject *o : b->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || qobject_cast<QLabel *>(w) || qobject_cast<QFocusFrame *>(w))
            continue;
        if (w == b->picCalMonthDown || w == b->picCalMonthName || w == b->picCalMonthUp || w == b->picToday ||
            w == b->picTomorrow)
            continue;
        others.append(w);
    }
    return others;
}

int AccessibleCalendarBox::childCount() const
{
    // The fixed part is 3 + 7 + 42 + 2 = 54, so the first other control has index 54.
    return calendaraccess::kFixedChildren + int(otherChildren().size());
}

QAccessibleInterface *AccessibleCalendarBox::headerAt(int column) const
{
    if (column < 0 || column >= 7)
        return nullptr;
    return child(calendaraccess::kFirstHeader + column);
}

QAccessibleInterface *AccessibleCalendarBox::child(int index) const
{
    using namespace calendaraccess;
    // Indexes 0 to 2 are the title row, 3 to 9 the weekday headers, 10 to 51 the day cells, 52
    // Today and 53 Tomorrow. Index 27, for example, is cell 17. indexOfChild() must stay the exact
    // reverse of this order.
    CalendarBox *b = box();
    if (index < 0)
        return nullptr;
    if (index < kFirstHeader) {
        QWidget *surfaces[] = {b->picCalMonthDown, b->picCalMonthName, b->picCalMonthUp};
        return QAccessible::queryAccessibleInterface(surfaces[index]);
    }
    if (index < kTodayButton) {
        if (const auto found = m_made.constFind(index); found != m_made.cend())
            return QAccessible::accessibleInterface(*found);
        QAccessibleInterface *part =
            index < kFirstCell ? makeWeekdayHeader(b, index - kFirstHeader) : makeDayCell(b, index - kFirstCell);
        // Registering hands the interface to Qt's cache; the id is kept so that the next call
        // returns the same object and forgetCells() can delete it.
        m_made.insert(index, QAccessible::registerAccessibleInterface(part));
        return part;
    }
    if (index == kTodayButton)
        return QAccessible::queryAccessibleInterface(b->picToday);
    if (index == kTomorrowButton)
        return QAccessible::queryAccessibleInterface(b->picTomorrow);
    const QList<QWidget *> others = otherChildren();
    if (index - kFixedChildren < others.size())
        return QAccessible::queryAccessibleInterface(others.at(index - kFixedChildren));
    return nullptr;
}

int AccessibleCalendarBox::indexOfChild(const QAccessibleInterface *child) const
{
    using namespace calendaraccess;
    if (!child)
        return -1;
    if (QObject *o = child->object()) {
        const CalendarBox *b = box();
        if (o == b->picCalMonthDown)
            return 0;
        if (o == b->picCalMonthName)
            return 1;
        if (o == b->picCalMonthUp)
            return 2;
        if (o == b->picToday)
            return kTodayButton;
        if (o == b->picTomorrow)
            return kTomorrowButton;
        // An object that is no widget casts to null, which the list never holds, so it gives -1.
        const qsizetype k = otherChildren().indexOf(qobject_cast<QWidget *>(o));
        return k < 0 ? -1 : kFixedChildren + int(k);
    }
    // An interface with no object behind it can only be recognised by its id among the parts made
    // so far.
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
    for (auto it = m_made.cbegin(); it != m_made.cend(); ++it) {
        if (it.value() == id)
            return it.key();
    }
    return -1;
}

QAccessibleInterface *AccessibleCalendarBox::childAt(int x, int y) const
{
    // The first visible child in index order that holds the point wins. The search makes headers
    // and cells as it goes.
    const int n = childCount();
    for (int i = 0; i < n; ++i) {
        QAccessibleInterface *c = child(i);
        if (c && !c->state().invisible && c->rect().contains(x, y))
            return c;
    }
    return nullptr;
}

QAccessibleInterface *AccessibleCalendarBox::focusChild() const
{
    if (box()->hasFocus()) {
        // The days are not widgets and cannot take the focus themselves, so while the box has it
        // the selected day is reported as focused.
        const int cell = box()->selectedCell();
        return cell >= 0 ? child(calendaraccess::childOfCell(cell)) : nullptr;
    }
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface *AccessibleCalendarBox::caption() const
{
    return child(1);
}

QAccessibleInterface *AccessibleCalendarBox::summary() const
{
    return nullptr;
}

QAccessibleInterface *AccessibleCalendarBox::cellAt(int row, int column) const
{
    // Without the bounds check column 7 would slip to the next week, and row 6, column 0 would
    // give child 52, the Today button.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(calendaraccess::childOfCell(row * 7 + column));
}

int AccessibleCalendarBox::selectedCellCount() const
{
    return box()->selectedCell() >= 0 ? 1 : 0;
}

QList<QAccessibleInterface *> AccessibleCalendarBox::selectedCells() const
{
    const int cell = box()->selectedCell();
    if (cell < 0)
        return {};
    return {child(calendaraccess::childOfCell(cell))};
}

QString AccessibleCalendarBox::columnDescription(int column) const
{
    if (column < 0 || column >= 7)
        return {};
    return box()->weekHeader().tags[size_t(column)];
}

QString AccessibleCalendarBox::rowDescription(int) const
{
    return {};
}

int AccessibleCalendarBox::selectedColumnCount() const
{
    return 0;
}
int AccessibleCalendarBox::selectedRowCount() const
{
    return 0;
}
int AccessibleCalendarBox::columnCount() const
{
    return 7;
}
int AccessibleCalendarBox::rowCount() const
{
    // 42 cells make 6 weeks.
    return MonthGrid::kCellCount / 7;
}
QList<int> AccessibleCalendarBox::selectedColumns() const
{
    return {};
}
QList<int> AccessibleCalendarBox::selectedRows() const
{
    return {};
}
bool AccessibleCalendarBox::isColumnSelected(int) const
{
    return false;
}
bool AccessibleCalendarBox::isRowSelected(int) const
{
    return false;
}
// One day is chosen at a time, by a click or a key: no whole row or column.
bool AccessibleCalendarBox::selectRow(int)
{
    return false;
}
bool AccessibleCalendarBox::selectColumn(int)
{
    return false;
}
bool AccessibleCalendarBox::unselectRow(int)
{
    return false;
}
bool AccessibleCalendarBox::unselectColumn(int)
{
    return false;
}

void AccessibleCalendarBox::modelChange(QAccessibleTableModelChangeEvent *)
{
    // The box sends only resets: the days are made again when asked.
    forgetCells();
}

QAccessibleInterface *calendarAccessible(const QString &className, QObject *object)
{
    // Qt asks with the object's own class name before those of its base classes, so a CalendarBox
    // is caught here although it is a DrawingSurface too.
    if (className == QLatin1String("CalendarBox"))
        return new AccessibleCalendarBox(static_cast<CalendarBox *>(object));
    if (className != QLatin1String("DrawingSurface"))
        return nullptr;
    auto *surface = static_cast<DrawingSurface *>(object);
    if (auto *box = qobject_cast<CalendarBox *>(surface->parent())) {
        // The title is tested before isButton(), so it gets its own interface whatever isButton()
        // says of it.
        if (surface == box->picCalMonthName)
            return new MonthTitle(surface, box);
        if (surface->isButton())
            return new AccessibleCalendarButton(surface);
        return new BoxPicture(surface);
    }
    if (auto *dateBox = qobject_cast<DateBox *>(surface->parent()); dateBox && surface == dateBox->button())
        return new DateBoxButton(surface, dateBox);
    // With nullptr Qt goes on to ask for the base class or another factory.
    return nullptr;
}
