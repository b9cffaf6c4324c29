#pragma once

#include "list_layout.h"
#include "list_sort.h"
#include "mode_list.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DrawingSurface;
class EventList;
class HomeworkList;
class QKeyEvent;
class QMenu;
class QScrollBar;
class ReminderList;
class StudySessionList;
class TaskList;

// What the main window's redraw calls for the list of a mode.
class ListViewService
{
public:
    virtual ~ListViewService() = default;
    // LayoutHomeworkList ... LayoutReminderList.
    virtual void layoutList(ViewMode mode) = 0;
    // RefreshHomeworkList ... RefreshReminderList.
    virtual void refreshList(ViewMode mode) = 0;
};

// The list's numbers that the window keeps (pixels and rows).
struct ListMetrics
{
    int RowHeight = 22;
    int TopRow = 1;          // list position of the first visible row
    int MouseDownRow = kNoRow; // visible row of the last press
    int HeaderHeightPx = 21;
    int GridRowsHeightPx = 0;
    int VisibleRowCount = 0;
    int ItemCount = 0;
};

// What the list needs of the window that holds it.
class ListHost
{
public:
    virtual ~ListHost() = default;
    virtual ListMetrics &listMetrics() = 0;
    // The mode shown (the checked mode menu), none when none is checked.
    virtual std::optional<ViewMode> listMode() const = 0;
    virtual ListChoices listChoices() const = 0;
    virtual SortChoice listSort() const = 0;
    virtual void setListSort(SortChoice sort) = 0;
    // LabelTop and the summary boxes.
    virtual void setListTitle(const QString &title) = 0;
    virtual void setSummaryBox(const SummaryFill &fill) = 0;
    // Places picGrid (with its scroll bar) and the status bar for the
    // window's size and repaints the status bar.
    virtual void placeListFrame() = 0;
    virtual ListFlows &listFlows() = 0;
};

// The controls of the list.
struct ListControls
{
    DrawingSurface *picGrid = nullptr;
    std::array<DrawingSurface *, kHeaderCount> picColHeader{};
    QScrollBar *VSGridScroll = nullptr;
};

// Each mode's rows, cells and clicks: the list the list view keeps for it.
std::unique_ptr<ModeList> makeModeList(ViewMode mode, const RecordStore &store);

// The main window's list: the layout of each mode, its painter, the header
// clicks, the clicks on rows and the scrolling; and for the keyboard and a
// screen reader, a current row (list_keys.cpp, list_accessible.cpp).
//
// The grid takes the focus by Tab only, so a click leaves the focus where it
// was. Up, Down, Page Up, Page Down, Home and End move the current row and
// scroll it into view through the scroll bar, as a drag of its thumb does;
// Return opens the current row as a click does; the Menu key and Shift+F10
// open the list's menu. The current row gets the grid's focus ring once a
// key moved it; the mouse draws nothing new.
class ListView : public QObject, public ListViewService
{
    Q_OBJECT

public:
    ListView(ListHost &host, const RecordStore &store, const ListControls &controls, QObject *parent = nullptr);
    ~ListView() override;

    void layoutList(ViewMode mode) override;
    void refreshList(ViewMode mode) override;

    // The handlers, also for tests (positions in twips within the grid).
    void picColHeader_Click(int index);
    void picGrid_MouseDown(QPoint position);
    void picGrid_MouseUp(QPoint position);
    void GridScrolled();
    void ResortList();
    void SetupGridScrollBar();

    const ListLayout &layout() const { return m_layout; }
    ModeList &list(ViewMode mode) { return *m_lists[size_t(mode)]; }
    const ModeList &list(ViewMode mode) const { return *m_lists[size_t(mode)]; }
    // The rows of each mode's list as last painted.
    const HomeworkList &homeworkList() const;
    const StudySessionList &studyList() const;
    const TaskList &taskList() const;
    const EventList &eventList() const;
    const ReminderList &reminderList() const;

    // --- The keyboard and a screen reader ----------------------------------
    // The list drawn on `grid`, nullptr for any other object.
    static ListView *ofGrid(const QObject *grid);
    DrawingSurface *grid() const { return m_controls.picGrid; }
    // The mode whose rows the grid shows, as last painted; none before the
    // first paint.
    std::optional<ViewMode> shownMode() const { return m_shown; }
    // The caption of the rows shown (LabelTop's text).
    QString shownTitle() const;
    SortChoice shownSort() const { return m_host.listSort(); }
    // Counts the paints of the rows: what a screen reader was given of an
    // older paint is stale.
    quint64 paintCount() const { return m_paints; }
    // The visible row (1 for the first) that shows list position
    // `position`; 0 when it is out of view or no row of the list.
    int visibleRowOf(int position) const;
    // The box of list position `position` (0: the header band) under
    // header `column`, or across the row for column -1, in pixels within
    // the grid widget. Rows out of view lie above or below the grid.
    QRect cellRect(int position, int column = -1) const;
    // The list position and column at a point in pixels within the grid
    // widget: position 0 for the header band, -1 outside the columns or
    // the rows shown.
    std::pair<int, int> cellAt(QPoint pixels) const;

    // The current row: the list position that the keys move and Return
    // opens; 0 for none (an empty list, or one that never had the focus).
    // A click makes its row current; a refresh keeps the current record
    // where it can, or the row at the same position.
    int currentRow() const { return m_current; }
    // What the keys do: makes `position` (brought within the list) current
    // and scrolls it into view.
    void moveCurrentRow(int position);
    // Return: opens the current row as a click on it does.
    void openCurrentRow();
    // What a click below the last row does: a new record, or nothing.
    void openBelowRows();
    // The menu of the Menu key and Shift+F10, shown at the current row:
    // open it, a new record where the mode has one, and sort by each column.
    // Shown without waiting; it deletes itself when it closes.
    QMenu *popupListMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Highlights visible row r, opens its record and takes the highlight
    // off: the click's and Return's way of opening a row.
    void openShownRow(int r);
    bool listKey(const QKeyEvent &key);
    static bool isListKey(const QKeyEvent &key);
    void listFocusIn(Qt::FocusReason reason);
    // The row a click opens becomes current.
    void setCurrentRow(int position);
    // After a paint: the current row back on its record, or within the list.
    void keepCurrentRecord();
    // The focus ring round the current row, or round the grid when the row
    // is out of view.
    void placeRing();

    // The mode GridScrolled and ResortList act for.
    ViewMode scrollMode() const;

    // What the rows of the last build were built from. Every change of
    // records or choices redraws through refreshList, which builds anew; a
    // scroll that finds all of this unchanged paints the rows it has, so
    // that scrolling costs the same however long the list.
    struct BuiltFrom
    {
        ViewMode mode;
        ListChoices choices;
        SortChoice sort;
        std::array<int, 5> recordCounts;
        bool operator==(const BuiltFrom &) const = default;
    };
    BuiltFrom builtFrom(ViewMode mode) const;
    void paintList(ViewMode mode);

    // What each mode's rows were last built and sorted from, down to the
    // stamps of every field list and the locale, and what that build left
    // for the window. A refresh that finds all of it unchanged keeps the
    // rows: building them again would give the same rows in the same order.
    struct KeptBuild
    {
        BuiltFrom from;
        std::vector<quint64> stamps;
        QString locale;
        ListBuild built;
    };

    ListHost &m_host;
    ListControls m_controls;
    ListLayout m_layout;
    std::optional<ViewMode> m_laidOut;
    std::optional<BuiltFrom> m_built;
    const RecordStore &m_store;
    std::array<std::unique_ptr<ModeList>, kViewModeCount> m_lists;
    std::array<std::optional<KeptBuild>, kViewModeCount> m_kept;

    std::optional<ViewMode> m_shown;
    quint64 m_paints = 0;
    int m_current = 0;
    RowRecord m_currentRecord;
};
