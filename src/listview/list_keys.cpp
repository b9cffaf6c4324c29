// The list for the keyboard: the current row, its keys, its focus ring and
// the list's menu. Every key does what a click already does, through the
// same handlers: the scroll bar scrolls, openShownRow opens a row,
// picColHeader_Click sorts.

#include "list_view.h"

#include "input/focus_mark.h"
#include "list_columns.h"
#include "list_reader_tells.h"
#include "look/drawing_surface.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <cmath>

namespace {

QString recordKindName(RowRecord::Kind kind)
{
    switch (kind) {
    case RowRecord::Assignment:
        return ListView::tr("Assignment");
    case RowRecord::Task:
        return ListView::tr("Task");
    case RowRecord::Event:
        return ListView::tr("Event");
    case RowRecord::None:
        break;
    }
    return {};
}

// Rounds down as twipsToPixelFloor does: 1930.5 twips is pixel 128, not 129.
int pixelsOf(double twips) { return int(std::floor(twips / 15)); }

} // namespace

QString ListView::shownTitle() const
{
    if (!m_shown)
        return {};
    const std::optional<KeptBuild> &kept = m_kept[size_t(*m_shown)];
    return kept ? kept->built.title : QString();
}

// Turns a list position into a row on screen, counted from 1: with TopRow 5, position 7 is row 3.
// The 0 for a row out of view lets callers use the result as a condition.
int ListView::visibleRowOf(int position) const
{
    const ListMetrics &metrics = m_host.listMetrics();
    if (position < 1 || position > metrics.ItemCount)
        return 0;
    const int r = position - metrics.TopRow + 1;
    return r >= 1 && r <= metrics.VisibleRowCount ? r : 0;
}

// Position 0 is the header band, and a column outside 0 to kHeaderCount - 1 means the full width
// left of the scroll bar. Whether the row is in view is not checked here, so placeRing asks
// visibleRowOf first. The extra pixel of height takes in the ruling line below: at the default
// sizes row 1 starts at pixel 21 and is 23 high.
QRect ListView::cellRect(int position, int column) const
{
    const QRect area = m_controls.picGrid->drawingArea();
    int top = 0;
    int height = pixelsOf(m_layout.headerHeight) + 1;
    if (position > 0) {
        const int r = position - m_host.listMetrics().TopRow + 1;
        top = pixelsOf(m_layout.rowTop(r));
        height = pixelsOf(m_layout.rowPitch) + 1;
    }
    int left = 0;
    int right = pixelsOf(m_layout.areaWidth - m_layout.scrollBarWidth);
    if (column >= 0 && column < kHeaderCount) {
        const HeaderPlace &place = m_layout.headers[size_t(column)];
        left = pixelsOf(place.left);
        right = pixelsOf(place.left + place.width);
    }
    return QRect(area.left() + left, area.top() + top, qMax(0, right - left), height);
}

// The way back from cellRect: {0, column} for the header band, {position, column} for a row, {-1,
// -1} over the scroll bar or where no row lies. With TopRow 5 and the default sizes, a point 46
// pixels down is at 690 twips, in visible row 2, so position 6.
std::pair<int, int> ListView::cellAt(QPoint pixels) const
{
    const QRect area = m_controls.picGrid->drawingArea();
    const int x = (pixels.x() - area.left()) * 15;
    const int y = (pixels.y() - area.top()) * 15;
    if (x < 0 || x >= m_layout.areaWidth - m_layout.scrollBarWidth || y < 0)
        return {-1, -1};
    int column = -1;
    // Neighbouring columns overlap by 15 twips; the loop runs on after a match so that the
    // right-hand one gets the shared pixel.
    for (int k = 0; k < m_layout.shown; ++k) {
        const HeaderPlace &place = m_layout.headers[size_t(k)];
        if (x >= place.left && x < place.left + place.width)
            column = k;
    }
    if (y < m_layout.headerHeight)
        return {0, column};
    const int r = m_layout.releaseRow(y);
    const ListMetrics &metrics = m_host.listMetrics();
    const int position = metrics.TopRow - 1 + r;
    if (r < 1 || position > metrics.ItemCount)
        return {-1, -1};
    return {position, column};
}

// Sets the current row without scrolling to it. The position is held within 1 to the row count, or
// is 0 for an empty list or no shown mode. The record is remembered beside it, since
// keepCurrentRecord needs it to find the row again once the rows have changed.
void ListView::setCurrentRow(int position)
{
    const std::optional<ViewMode> mode = m_shown;
    const int count = mode ? list(*mode).rowCount() : 0;
    position = count == 0 ? 0 : qBound(1, position, count);
    const bool moved = position != m_current;
    m_current = position;
    m_currentRecord = mode ? rowRecord(list(*mode), position) : RowRecord{};
    placeRing();
    if (moved && position > 0)
        listaccess::currentRowChanged(m_controls.picGrid);
}

// Follows the remembered record to its new position. It updates only the two fields and neither
// places the ring nor tells a reader.
void ListView::keepCurrentRecord()
{
    if (m_current == 0 || !m_shown)
        return;
    const ModeList &rows = list(*m_shown);
    const int count = rows.rowCount();
    if (count == 0) {
        m_current = 0;
        m_currentRecord = {};
        return;
    }
    const int was = qMin(m_current, count);
    if (rowRecord(rows, was) == m_currentRecord) {
        m_current = was;
        return;
    }
    // The rows changed under the current one: the nearest row of the same
    // record, or the row at the same position.
    int found = 0;
    // On a tie the strict comparison keeps the earlier row: with was = 5 and matches at 3 and 7,
    // found stays 3.
    for (int p = 1; p <= count; ++p) {
        if (rowRecord(rows, p) == m_currentRecord && (found == 0 || std::abs(p - was) < std::abs(found - was)))
            found = p;
    }
    m_current = found ? found : was;
    m_currentRecord = rowRecord(rows, m_current);
}

void ListView::placeRing()
{
    FocusMark &mark = m_controls.picGrid->focusMark();
    mark.setRing(visibleRowOf(m_current) ? cellRect(m_current) : QRect());
}

// The keyboard's move: unlike setCurrentRow it scrolls the row into view. The row stays put while
// the host's mode differs from the one shown or the list is empty, but keyMoved is called even
// then.
void ListView::moveCurrentRow(int position)
{
    if (!m_host.listMode())
        return;
    const ListMetrics &metrics = m_host.listMetrics();
    const int count = list(*m_host.listMode()).rowCount();
    m_controls.picGrid->focusMark().keyMoved();
    if (count == 0 || m_shown != m_host.listMode())
        return;
    position = qBound(1, position, count);
    // Scrolled into view as a drag of the scroll bar's thumb scrolls: the
    // scroll bar keeps TopRow within its range and GridScrolled paints.
    const int rows = qMax(1, metrics.VisibleRowCount);
    // The least scroll that shows the row: with 10 rows in view from TopRow 1, position 11 gives
    // top 2; with TopRow 5, position 3 gives top 3.
    int top = metrics.TopRow;
    if (position < top)
        top = position;
    else if (position > top + rows - 1)
        top = position - rows + 1;
    const bool moved = position != m_current;
    // Stored before the scroll bar moves, so that handlers run by setValue already find the new
    // row.
    m_current = position;
    m_currentRecord = rowRecord(list(*m_shown), position);
    QScrollBar *bar = m_controls.VSGridScroll;
    if (top != metrics.TopRow && bar->isEnabled())
        bar->setValue(top);
    // After the scroll, because the ring's place is worked out from TopRow.
    placeRing();
    if (moved)
        listaccess::currentRowChanged(m_controls.picGrid);
}

void ListView::openCurrentRow()
{
    if (m_current == 0 || !m_host.listMode() || m_shown != m_host.listMode())
        return;
    // openShownRow takes a row on screen, so a current row that was scrolled away is first brought
    // back into view.
    moveCurrentRow(m_current);
    if (const int r = visibleRowOf(m_current))
        openShownRow(r);
}

void ListView::openBelowRows()
{
    if (const std::optional<ViewMode> mode = m_host.listMode())
        list(*mode).openBelowRows(m_host.listFlows());
}

// Builds a new menu at each call and shows it without waiting for a choice. WA_DeleteOnClose
// destroys it once closed, so the returned pointer must not be kept past that.
QMenu *ListView::popupListMenu()
{
    DrawingSurface *grid = m_controls.picGrid;
    auto *menu = new QMenu(grid);
    menu->setObjectName(QStringLiteral("ListMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (const std::optional<ViewMode> mode = m_host.listMode()) {
        const ModeList &rows = list(*mode);
        if (m_current > 0 && m_shown == mode) {
            const QString kind = recordKindName(rowRecord(rows, m_current).kind);
            connect(menu->addAction(tr("&Open %1...").arg(kind)), &QAction::triggered, this,
                    [this] { openCurrentRow(); });
        }
        const RowRecord fresh = newRecordOf(rows);
        if (fresh.kind != RowRecord::None) {
            connect(menu->addAction(tr("&New %1...").arg(recordKindName(fresh.kind))), &QAction::triggered, this,
                    [this] { openBelowRows(); });
        }
        menu->addSeparator();
        // Each entry names the order its header click gives: the sort
        // column's turns round, another column keeps the direction.
        const ListColumnTable &table = listColumns(*mode);
        const SortChoice sort = m_host.listSort();
        for (int k = 1; k < table.shown; ++k) {
            const SortChoice after = sortAfterHeaderClick(sort, k);
            const QString text = after.SortDirection == kSortDescending ? tr("Sort by %1, Descending")
                                                                        : tr("Sort by %1, Ascending");
            connect(menu->addAction(text.arg(table.columns[size_t(k)].caption.trimmed())), &QAction::triggered, this,
                    [this, k] { picColHeader_Click(k); });
        }
    }
    const QRect row = cellRect(m_current);
    const QPoint at = visibleRowOf(m_current) ? QPoint(row.left() + row.width() / 4, row.bottom())
                                              : grid->rect().center();
    menu->popup(grid->mapToGlobal(at));
    // Opened by a key: its first entry is the current one, as a menu bar's
    // menu opened by a key has it, so that a screen reader says where Down
    // and Return start.
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled()) {
            menu->setActiveAction(action);
            break;
        }
    }
    return menu;
}

// ShortcutOverride and KeyPress both go through this test, so the keys kept from shortcuts are the
// ones listKey handles. The keypad flag is dropped first, as Enter on the number pad carries it;
// with another modifier held a key is refused, Shift+F10 apart.
bool ListView::isListKey(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F10)
        return mods == Qt::ShiftModifier;
    if (mods != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Menu:
        return true;
    default:
        return false;
    }
}

bool ListView::listKey(const QKeyEvent &key)
{
    if (!isListKey(key))
        return false;
    const ListMetrics &metrics = m_host.listMetrics();
    // Where a move starts when no row is current: the first row in view.
    const int from = m_current > 0 ? m_current : metrics.TopRow;
    // One row less than a screenful keeps a row in common: with 10 visible, Page Down goes from
    // row 10 to row 19, and row 10 becomes the top one. moveCurrentRow holds moves past either end
    // within the list.
    const int page = qMax(1, metrics.VisibleRowCount - 1);
    switch (key.key()) {
    case Qt::Key_Up:
        moveCurrentRow(m_current > 0 ? from - 1 : from);
        break;
    case Qt::Key_Down:
        moveCurrentRow(m_current > 0 ? from + 1 : from);
        break;
    case Qt::Key_PageUp:
        moveCurrentRow(from - page);
        break;
    case Qt::Key_PageDown:
        moveCurrentRow(from + page);
        break;
    case Qt::Key_Home:
        moveCurrentRow(1);
        break;
    case Qt::Key_End:
        moveCurrentRow(metrics.ItemCount);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key repeats; without this test each repeat would ask for the editor again.
        if (!key.isAutoRepeat())
            openCurrentRow();
        break;
    // A key added to isListKey without a case of its own here would open the menu too.
    default: // the Menu key and Shift+F10
        if (!key.isAutoRepeat())
            popupListMenu();
        break;
    }
    return true;
}

// Settles the current row before focusTaken, which has a reader told of it later, from the event
// loop. Nothing scrolls here.
void ListView::listFocusIn(Qt::FocusReason reason)
{
    // The first row in view becomes current when none is, or when the
    // current one is out of view; back from a menu or another window, the
    // current row stays where it was.
    const bool back = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (m_current == 0 || (!back && !visibleRowOf(m_current))) {
        const int count = m_shown ? list(*m_shown).rowCount() : 0;
        m_current = count > 0 ? qBound(1, m_host.listMetrics().TopRow, count) : 0;
        m_currentRecord = m_current ? rowRecord(list(*m_shown), m_current) : RowRecord{};
    }
    placeRing();
    listaccess::focusTaken(m_controls.picGrid, reason);
}

bool ListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_controls.picGrid) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // The list's keys go to the list, not to a shortcut.
            if (isListKey(*static_cast<QKeyEvent *>(event))) {
                // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary KeyPress,
                // which listKey then handles.
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (listKey(*static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::FocusIn:
            listFocusIn(static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::FocusOut:
            listaccess::focusLeft(m_controls.picGrid);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
