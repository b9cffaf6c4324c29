#pragma once

#include <QImage>
#include <QSize>

// Small button pictures of the task and event editors.
namespace plannerglyph {

// The button at the right end of a date box: a leaf of a calendar.
QImage calendarButton(QSize size);
// The "?" button of context help.
QImage helpButton(QSize size);

} // namespace plannerglyph
