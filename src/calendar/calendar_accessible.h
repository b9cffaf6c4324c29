#pragma once

#include "look/surface_button_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class CalendarBox;
class DateBox;
class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader gets of a calendar box (the main window's calendar and
// each editor's picker): a group (so that a reader says one day at a time)
// that answers as a table of six weeks by seven days, read from the
// look the box last drew, never from its pixels. Its children, in reading
// order: the previous month button, the month title, the next month button,
// the seven weekday headers (by their full names), the 42 day cells (each
// named by its long date, selected and focused where the day is the one
// chosen, described by what it holds), the Today and Tomorrow buttons, then
// any other visible control on the box (the padlock). The day and weekday
// labels themselves are not listed.
namespace calendaraccess {
inline constexpr int kFirstHeader = 3;
inline constexpr int kFirstCell = kFirstHeader + 7;
inline constexpr int kTodayButton = kFirstCell + 42;
inline constexpr int kTomorrowButton = kTodayButton + 1;
inline constexpr int kFixedChildren = kTomorrowButton + 1;
// The child index of day cell `cell` (0 to 41).
constexpr int childOfCell(int cell) { return kFirstCell + cell; }
} // namespace calendaraccess

class AccessibleCalendarBox : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit AccessibleCalendarBox(CalendarBox *box);
    ~AccessibleCalendarBox() override;

    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // The table.
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    CalendarBox *box() const;
    // The weekday header `column`, made when first asked for.
    QAccessibleInterface *headerAt(int column) const;

private:
    QList<QWidget *> otherChildren() const;
    void forgetCells() const;

    // Made when asked, kept by child index until the days change.
    mutable QHash<int, QAccessible::Id> m_made;
};

// A button of a calendar box or the picker button of a date box: a
// surface button whose caption labels are no children of their own.
class AccessibleCalendarButton : public AccessibleSurfaceButton
{
public:
    using AccessibleSurfaceButton::AccessibleSurfaceButton;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
};

// The calendars' part of the program's accessibility factory: the
// interfaces of the painted calendar widgets, nullptr for any other object.
QAccessibleInterface *calendarAccessible(const QString &className, QObject *object);
