#pragma once

#include <QImage>
#include <QSize>

// Button pictures of the task and event editors.
namespace plannerglyph {

// The "?" button of context help.
QImage helpButton(QSize size);

} // namespace plannerglyph
