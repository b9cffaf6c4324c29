/*
 * Draws the list in layers that must follow one another. RuleGrid clears the surface and draws the
 * empty lines, so it has to run before PaintRows fills the cells between them; HighlightRow later
 * repaints a single number cell in place. These three take their positions from the same
 * ListLayout, while PaintHeaders draws on the separate header surfaces.
 */
#include "list_painter.h"

#include "list_images.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "mode_list.h"
#include "named_colors.h"

#include <cmath>

namespace {

const QColor kLightLine(224, 224, 224);
const QColor kDarkLine(128, 128, 128);

// Twips positions may be fractional; the surface takes whole twips.
int at(double twips) { return int(std::floor(twips)); }

// The right end of every "#" text.
constexpr int kNumberRight = 345;

// Right-aligns the number: a text 150 twips wide starts at 195. The width is measured on the
// surface itself, so the callers set listRowFont first.
void drawNumber(DrawingSurface &grid, int position, int rowTop)
{
    const QString text = QString::number(position);
    grid.text(kNumberRight - grid.textWidth(text), rowTop + 60, text);
}

} // namespace

QFont listRowFont() { return designFont(QStringLiteral("Arial"), 9); }
QFont listHeaderFont() { return designFont(QStringLiteral("Verdana"), 8, true); }

void RuleGrid(DrawingSurface &grid, const ListLayout &layout)
{
    grid.clear();
    const int bottom = layout.ruledHeight;
    // Starts at 1, since header 0 begins at the grid's left edge.
    for (int k = 1; k <= layout.lastHeader; ++k) {
        const int x = at(layout.headers[size_t(k)].left);
        grid.line(x, 0, x, bottom, kLightLine);
    }
    const QList<int> ys = layout.rowLines();
    for (int y : ys)
        grid.line(0, y, layout.areaWidth, y, kLightLine);
    // The dark lines cover the first stretch of the light ones, so they must be drawn later.
    const int numberEdge = at(layout.headers[1].left);
    for (int y : ys)
        grid.line(0, y, numberEdge, y, kDarkLine);
    grid.line(numberEdge, 0, numberEdge, bottom, kDarkLine);
}

void PaintHeaders(const std::array<DrawingSurface *, kHeaderCount> &headers, const ListColumnTable &table,
                  SortChoice sort)
{
    for (int k = 0; k < table.shown; ++k) {
        DrawingSurface *header = headers[size_t(k)];
        listimages::HeaderState state = listimages::HeaderState::Plain;
        if (k == sort.SortColumn && sort.SortDirection == kSortAscending)
            state = listimages::HeaderState::Up;
        else if (k == sort.SortColumn && sort.SortDirection == kSortDescending)
            state = listimages::HeaderState::Down;
        header->setPicture(listimages::gridTitle(state));
        header->setDrawFont(listHeaderFont());
        header->setTextColor(Qt::black);
        header->text(45, 45, table.columns[size_t(k)].caption.trimmed());
    }
}

void PaintRows(DrawingSurface &grid, const ListLayout &layout, const ModeList &list, int TopRow)
{
    const ListColumnTable &table = listColumns(list.mode());
    grid.setDrawFont(listRowFont());
    const TextWidth measure = [&grid](const QString &text) { return grid.textWidth(text); };
    const int rows = list.rowCount();
    // n counts list positions and i the rows on screen; both advance together from TopRow.
    for (int n = qMax(1, TopRow), i = 1; n <= rows; ++n, ++i) {
        // With the grid ruled to 3300 twips, row 9 starts at 2955 and is drawn; row 10 would start
        // at 3285, its text at 3345, and ends the loop.
        const int top = layout.rowTop(i);
        // A row is painted whole or not at all.
        if (top + 60 > layout.GridRowsHeightPx * 15)
            break;
        grid.setTextColor(Qt::black);
        drawNumber(grid, n, top);
        const QColor back = colorFromValue(NamedColorTable::backColorValue(list.backColor(n)));
        const QColor fore = colorFromValue(NamedColorTable::foreColorValue(list.foreColor(n)));
        for (int k = 1; k < table.shown; ++k) {
            const HeaderPlace &column = layout.headers[size_t(k)];
            // The box stays inside the ruling: the next column's line is at left + width - 15 and,
            // at the default pitch, the next row's at top + 330. It is filled before the text,
            // which it would otherwise cover.
            grid.filledBox(at(column.left + 15), top + 15, at(column.left + column.width - 30), top + 315, back);
            grid.setTextColor(fore);
            const ListCell cell = list.cell(n, k);
            switch (cell.kind) {
            case ListCell::Text:
                grid.text(at(column.left + 45), top + 60, cell.text);
                break;
            case ListCell::Fitted:
                grid.text(at(column.left + 45), top + 60, fitText(cell.text, column.width, measure));
                break;
            case ListCell::Check:
                grid.drawImage(at(column.left + 225), top + 75, listimages::checkBox(cell.checked));
                break;
            }
        }
    }
}

// The caller must pass a row that is painted: r is checked against the end of the list, not
// against the rows in view. The font is set again because drawNumber measures with it.
void HighlightRow(DrawingSurface &grid, const ListLayout &layout, int r, bool on, int TopRow, int ItemCount)
{
    if (r < 1 || TopRow - 1 + r > ItemCount)
        return;
    grid.setDrawFont(listRowFont());
    const int top = layout.rowTop(r);
    const HeaderPlace &number = layout.headers[0];
    grid.filledBox(at(number.left), top + 15, at(number.left + number.width - 30), top + 315,
                   on ? Qt::black : Qt::white);
    grid.setTextColor(on ? Qt::white : Qt::black);
    drawNumber(grid, TopRow - 1 + r, top);
}
