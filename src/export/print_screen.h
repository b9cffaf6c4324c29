#pragma once

#include <QImage>

class QPrinter;
class QWidget;
struct SaveTarget;

// Prints `image` on `printer` `copies` times, one page each, scaled to fit
// the page. The copies are made here, so the printer is asked for one copy of
// each page. False when the printer did not start, could not begin a new page
// or reports an error.
bool PrintImageCopies(QPrinter &printer, const QImage &image, int copies);

// The same, printed to the file `target` (a print to a file): into a new
// temporary file in its folder, held open, which then replaces the file
// whole (Folder::saveWhole). The printer keeps the file name it had.
bool PrintImageToFile(QPrinter &printer, const SaveTarget &target, const QImage &image, int copies);

// File > Print Screen: the print dialog, then the window's image once per
// chosen copy on the chosen printer. A cancelled dialog prints and shows
// nothing; a failed print is reported.
void PrintScreen(QWidget *window);
