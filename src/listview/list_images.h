#pragma once

#include <QImage>

// The pictures of the list: the header backgrounds and the check boxes of a
// Done column, drawn pixel by pixel.
namespace listimages {

// Header backgrounds, 1500 x 19 pixels: a vertical gradient from
// RGB(249,234,221) at the top to RGB(235,199,161) at the bottom; the sorted
// column's header has the gradient upside down with a small triangle
// pointing up (ascending) or down (descending) near its left end.
enum class HeaderState
{
    Plain,
    Up,
    Down
};
const QImage &gridTitle(HeaderState state);

// 12 x 12 sunken check boxes, empty or ticked.
const QImage &checkBox(bool checked);

} // namespace listimages
