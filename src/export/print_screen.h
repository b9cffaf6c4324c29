#pragma once

#include <QImage>

class QPrinter;
class QWidget;

// Prints `image` on `printer` `copies` times, one page each, scaled to fit
// the page. The copies are made here, so the printer is asked for one copy of
// each page. False when the printer did not start, could not begin a new page
// or reports an error.
bool PrintImageCopies(QPrinter &printer, const QImage &image, int copies);

// File > Print Screen: the print dialog, then the window's image once per
// chosen copy on the chosen printer. A cancelled dialog prints and shows
// nothing; a failed print is reported.
void PrintScreen(QWidget *window);
