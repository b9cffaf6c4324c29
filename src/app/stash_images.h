#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// The pictures of the main window: faces of the mode bar and of the
// calendar's buttons, and the padlock (the list's pictures are in
// list_images.h). They are drawn once at start-up into the window's hidden
// picture holders, from which the window and its painters copy them.
namespace stash {

enum class Glyph { Reminders, Homework, StudySessions, Tasks, Events, Web, Help };

// A bar button: raised (normal) or pressed face with the glyph in its middle.
QImage barButton(Glyph glyph, bool pressed, QSize size);
// A large picture panel of the tile: the glyph above a caption.
QImage tilePicture(Glyph glyph, const QString &caption, QSize size);
// Calendar arrows: previous (back) or next, normal or pressed.
QImage arrow(bool forward, bool pressed, QSize size);
// The calendar's title bar behind the month name.
QImage titleBar(QSize size);
// The Today and Tomorrow button faces.
QImage buttonFace(bool pressed, QSize size);
// The padlock shown on the calendar in Today's Reminders mode.
QImage padlock(QSize size);

// The program's window icon: the Homework book on a clear ground, at the
// sizes window managers and task bars ask for.
QIcon programIcon();

} // namespace stash
