#pragma once

#include "list_layout.h"
#include "list_sort.h"
#include "mode_list.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class DrawingSurface;
class EventList;
class HomeworkList;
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
    int MouseDownRow = 999;  // visible row of the last press; 999: none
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

// The main window's list: the layout of each mode, its painter, the header
// clicks, the clicks on rows and the scrolling.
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

private:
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
};
