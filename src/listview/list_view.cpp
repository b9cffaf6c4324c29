/*
 * Lays out, builds, sorts and paints the list of a mode, and turns header clicks, row clicks and
 * scrolling into those same steps. layoutList measures the controls into m_layout, which painting
 * and the row hit tests read, so it has to run before a mode's rows are painted. refreshList
 * builds the rows again only when the mode's entry in m_kept no longer matches, then sets up the
 * scroll bar and paints. GridScrolled goes straight to painting while m_built still holds. The
 * steps share TopRow, VisibleRowCount and ItemCount through the host's ListMetrics.
 */
#include "list_view.h"

#include "access/accessible_surface.h"
#include "event_list.h"
#include "homework_list.h"
#include "input/focus_mark.h"
#include "list_images.h"
#include "list_painter.h"
#include "list_reader_tells.h"
#include "look/drawing_surface.h"
#include "record_store.h"
#include "reminder_list.h"
#include "study_list.h"
#include "task_list.h"
#include "values/twips.h"

#include <QHash>
#include <QLocale>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// Each grid's list, for the keyboard's and the screen reader's side.
QHash<const QObject *, ListView *> &listsOfGrids()
{
    // Made on the first call and shared by all list views. It owns nothing: the constructor adds
    // the entry and the destructor takes it out, so no entry outlives its list.
    static QHash<const QObject *, ListView *> lists;
    return lists;
}

} // namespace

std::unique_ptr<ModeList> makeModeList(ViewMode mode, const RecordStore &store)
{
    // A mode without a case here falls through to the empty list below, which shows no rows and
    // opens nothing.
    switch (mode) {
    case ViewMode::Homework:
        return std::make_unique<HomeworkList>(store);
    case ViewMode::StudySessions:
        return std::make_unique<StudySessionList>(store);
    case ViewMode::Tasks:
        return std::make_unique<TaskList>(store);
    case ViewMode::Events:
        return std::make_unique<EventList>(store);
    case ViewMode::Reminders:
        return std::make_unique<ReminderList>(store);
    }
    return std::make_unique<EmptyModeList>(store, mode);
}

ListView::ListView(ListHost &host, const RecordStore &store, const ListControls &controls, QObject *parent)
    : QObject(parent), m_host(host), m_controls(controls), m_store(store)
{
    // list() dereferences its slot unchecked, so the lists are made before any handler is
    // connected.
    for (ViewMode mode : kViewModes)
        m_lists[size_t(mode)] = makeModeList(mode, store);

    for (int k = 0; k < kHeaderCount; ++k) {
        DrawingSurface *header = m_controls.picColHeader[size_t(k)];
        // The header pictures are 19 pixels high: the border makes up the 21.
        header->setBorder(true);
        // k is captured by value: the loop variable is gone by the time a click arrives.
        connect(header, &DrawingSurface::clicked, this, [this, k] { picColHeader_Click(k); });
    }
    connect(m_controls.picGrid, &DrawingSurface::mousePressed, this,
            [this](Qt::MouseButton, QPoint position) { picGrid_MouseDown(position); });
    connect(m_controls.picGrid, &DrawingSurface::mouseReleased, this,
            [this](Qt::MouseButton, QPoint position) { picGrid_MouseUp(position); });
    // The scroll bar never keeps the focus. The grid takes it by Tab only,
    // so that a click leaves the focus where it was.
    m_controls.VSGridScroll->setFocusPolicy(Qt::NoFocus);
    m_controls.picGrid->setFocusPolicy(Qt::TabFocus);
    m_controls.picGrid->focusMark();
    m_controls.picGrid->installEventFilter(this);
    listsOfGrids().insert(m_controls.picGrid, this);
    // An interface made for the grid while it was a plain surface gives way
    // to the table.
    dropEarlierInterface(m_controls.picGrid);
    // Code sets the scroll bar with its signals blocked: only the user's
    // scrolling arrives here.
    connect(m_controls.VSGridScroll, &QScrollBar::valueChanged, this, [this] { GridScrolled(); });
}

ListView::~ListView() { listsOfGrids().remove(m_controls.picGrid); }

ListView *ListView::ofGrid(const QObject *grid) { return listsOfGrids().value(grid); }

const HomeworkList &ListView::homeworkList() const
{
    // The cast is unchecked and holds only because makeModeList puts a HomeworkList in this slot.
    // The four accessors below rest on their own cases there in the same way.
    return static_cast<const HomeworkList &>(list(ViewMode::Homework));
}

const StudySessionList &ListView::studyList() const
{
    return static_cast<const StudySessionList &>(list(ViewMode::StudySessions));
}

const TaskList &ListView::taskList() const { return static_cast<const TaskList &>(list(ViewMode::Tasks)); }

const EventList &ListView::eventList() const { return static_cast<const EventList &>(list(ViewMode::Events)); }

const ReminderList &ListView::reminderList() const
{
    return static_cast<const ReminderList &>(list(ViewMode::Reminders));
}

void ListView::layoutList(ViewMode mode)
{
    const ListColumnTable &table = listColumns(mode);
    for (int k = 0; k < kHeaderCount; ++k) {
        DrawingSurface *header = m_controls.picColHeader[size_t(k)];
        header->setVisible(k < table.shown);
        header->setEnabled(k < table.shown);
        // A screen reader reads the captions from the list's table; a
        // header box met on its own is named by its caption too.
        const QString caption = table.columns[size_t(k)].caption.trimmed();
        // GridScrolled lays the list out at every scroll step, so the name is set only when it
        // differs; otherwise each step would send a screen reader another name change.
        if (k < table.shown && header->accessibleName() != caption)
            header->setAccessibleName(caption);
    }
    // Comes before the measuring below, since it places the grid and its scroll bar for the
    // window's present size.
    m_host.placeListFrame();

    DrawingSurface *grid = m_controls.picGrid;
    ListMetrics &metrics = m_host.listMetrics();
    GridSize size;
    size.outerWidth = twips::fromPixels(grid->width());
    size.areaWidth = grid->scaleWidth();
    size.areaHeight = grid->scaleHeight();
    size.scrollBarWidth = twips::fromPixels(m_controls.VSGridScroll->width());
    size.headerHeight = twips::fromPixels(m_controls.picColHeader[0]->height());
    size.RowHeight = metrics.RowHeight;
    m_layout = layoutListColumns(table, size);
    // refreshList lays out only when its mode differs from this one, so a change of the window's
    // size needs its own call of layoutList.
    m_laidOut = mode;

    // Neighbouring boxes overlap by one pixel.
    for (int k = 0; k < kHeaderCount; ++k) {
        const HeaderPlace &place = m_layout.headers[size_t(k)];
        DrawingSurface *header = m_controls.picColHeader[size_t(k)];
        // Both edges are rounded down and the width is their difference, so rounding does not add
        // up along the header. At 15 twips to the pixel, left 100 and width 100 give edges 6 and
        // 13, a box 7 wide; rounding the width by itself would give 6.
        const int left = twipsToPixelFloor(place.left);
        const int right = twipsToPixelFloor(place.left + place.width);
        if (k <= table.lastHeader) {
            header->setGeometry(left, 0, qMax(0, right - left), header->height());
            header->setPicture(listimages::gridTitle(listimages::HeaderState::Plain));
        }
    }

    RuleGrid(*grid, m_layout);
    metrics.HeaderHeightPx = m_layout.HeaderHeightPx;
    metrics.GridRowsHeightPx = m_layout.GridRowsHeightPx;
    // SetupGridScrollBar reads this count, so the layout has to come before the scroll bar's
    // set-up.
    metrics.VisibleRowCount = m_layout.VisibleRowCount;
    grid->raise();
}

void ListView::refreshList(ViewMode mode)
{
    if (m_laidOut != mode)
        layoutList(mode);
    ModeList &rows = list(mode);
    const BuiltFrom from = builtFrom(mode);
    std::vector<quint64> stamps = m_store.contentStamps();
    const QString locale = QLocale().bcp47Name();
    // Each mode has its own slot: going from Homework to Tasks and back with nothing changed
    // reuses the Homework rows. A new sort column makes `from` differ and so costs a full build,
    // not just a sort.
    std::optional<KeptBuild> &kept = m_kept[size_t(mode)];
    if (!kept || kept->from != from || kept->stamps != stamps || kept->locale != locale) {
        // build replaces the rows in place, so the old record goes first. Should build or sort
        // throw, the next refresh finds no record and builds again.
        kept.reset();
        ListBuild built = rows.build(from.choices);
        rows.sort(from.sort.SortColumn, from.sort.SortDirection);
        kept = KeptBuild{from, std::move(stamps), locale, std::move(built)};
    }
    // Set even when the rows were kept, because the window may still show another mode's title and
    // boxes.
    m_host.setListTitle(kept->built.title);
    for (const SummaryFill &fill : kept->built.summary)
        m_host.setSummaryBox(fill);
    m_built = from;
    // The order matters: the scroll bar's set-up reads ItemCount and may change TopRow, and
    // paintList then draws from that TopRow.
    m_host.listMetrics().ItemCount = rows.rowCount();
    SetupGridScrollBar();
    paintList(mode);
}

ListView::BuiltFrom ListView::builtFrom(ViewMode mode) const
{
    // An edit in place leaves these counts as they were; the stamps that refreshList compares are
    // there for such changes.
    return {mode,
            m_host.listChoices(),
            m_host.listSort(),
            {m_store.tasks.count(), m_store.events.count(), m_store.assignments.count(), m_store.classes.count(),
             m_store.studySessions.count()}};
}

void ListView::paintList(ViewMode mode)
{
    PaintHeaders(m_controls.picColHeader, listColumns(mode), m_host.listSort());
    PaintRows(*m_controls.picGrid, m_layout, list(mode), m_host.listMetrics().TopRow);
    // A position in one mode's list means nothing in another's, so the current row is dropped
    // before keepCurrentRecord looks for it. The test needs the old m_shown and so stands before
    // the assignment.
    if (m_shown != mode) {
        m_current = 0;
        m_currentRecord = {};
    }
    m_shown = mode;
    ++m_paints;
    keepCurrentRecord();
    placeRing();
    listaccess::rowsChanged(m_controls.picGrid);
}

void ListView::SetupGridScrollBar()
{
    ListMetrics &metrics = m_host.listMetrics();
    // The leading colons pick the free function; without them the name would find this member,
    // which takes no arguments.
    const ScrollSetup s = ::SetupGridScrollBar(metrics.ItemCount, metrics.VisibleRowCount, metrics.TopRow);
    metrics.TopRow = s.TopRow;
    QScrollBar *bar = m_controls.VSGridScroll;
    // Unblocked, a changed value would call GridScrolled, which calls this method again. The range
    // is set before the value because a scroll bar clamps its value to the range it has at that
    // moment.
    const QSignalBlocker quiet(bar);
    bar->setRange(s.minimum, s.maximum);
    bar->setSingleStep(s.singleStep);
    bar->setPageStep(s.pageStep);
    bar->setValue(s.TopRow);
    bar->setEnabled(s.enabled);
}

// With no mode checked, scrolling and sorting act on Homework, whereas a click on a row does
// nothing.
ViewMode ListView::scrollMode() const { return m_host.listMode().value_or(ViewMode::Homework); }

void ListView::GridScrolled()
{
    m_host.listMetrics().TopRow = m_controls.VSGridScroll->value();
    const ViewMode mode = scrollMode();
    layoutList(mode);
    SetupGridScrollBar();
    // m_built is empty before the first refresh and then equals nothing, so the rows get built. It
    // also holds the mode, so rows of another mode are not taken for current.
    if (m_built == builtFrom(mode))
        paintList(mode);
    else
        refreshList(mode);
}

void ListView::ResortList()
{
    m_host.listMetrics().TopRow = 1;
    {
        // Unblocked, a changed value would run GridScrolled and draw the list an extra time.
        const QSignalBlocker quiet(m_controls.VSGridScroll);
        m_controls.VSGridScroll->setValue(1);
    }
    const ViewMode mode = scrollMode();
    layoutList(mode);
    refreshList(mode);
}

void ListView::picColHeader_Click(int index)
{
    // The lists' own columns start at 1, so header 0 has nothing to sort by.
    if (index == 0)
        return;
    // The host must hold the new sort first: refreshList reads it back through builtFrom.
    m_host.setListSort(sortAfterHeaderClick(m_host.listSort(), index));
    ResortList();
}

void ListView::picGrid_MouseDown(QPoint position)
{
    m_host.listMetrics().MouseDownRow = m_layout.pressRow(position.x(), position.y());
}

void ListView::picGrid_MouseUp(QPoint position)
{
    const ListMetrics &metrics = m_host.listMetrics();
    const int r = m_layout.releaseRow(position.y());
    // A click counts only when press and release meet the same visible row: pressed on row 3 and
    // released on row 4, nothing opens.
    if (r != metrics.MouseDownRow)
        return;
    const std::optional<ViewMode> mode = m_host.listMode();
    if (!mode)
        return;
    const ModeList &rows = list(*mode);
    const RowClick click = rowClick(r, metrics.TopRow, rows.rowCount());
    if (click.kind == RowClick::BelowRows) {
        rows.openBelowRows(m_host.listFlows());
        return;
    }
    // Made current before opening, because the flow may repaint the list and keepCurrentRecord
    // then works from the clicked row.
    setCurrentRow(click.position);
    openShownRow(r);
}

void ListView::openShownRow(int r)
{
    // Held by reference, so the second HighlightRow sees the TopRow and ItemCount that the flow
    // left behind.
    const ListMetrics &metrics = m_host.listMetrics();
    const std::optional<ViewMode> mode = m_host.listMode();
    if (!mode)
        return;
    HighlightRow(*m_controls.picGrid, m_layout, r, true, metrics.TopRow, metrics.ItemCount);
    // Turns the visible row into a list position: with TopRow 5, visible row 3 is position 7.
    list(*mode).openRow(metrics.TopRow - 1 + r, m_host.listFlows());
    // The flow may have redrawn the list: the "#" cell of the same visible
    // row of the list as it stands now.
    HighlightRow(*m_controls.picGrid, m_layout, r, false, metrics.TopRow, metrics.ItemCount);
}
