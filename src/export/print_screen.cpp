/*
 * Prints an image of a window on a printer or into a file. PrintScreen asks for the settings,
 * grabs the window and hands the image to PrintImageCopies, directly or through PrintImageToFile,
 * which points the printer at an open file for the time of the print. Both work on the shared
 * printer that the dialog has just set up, so what they change on it lasts beyond the call unless
 * it is put back.
 */
#include "print_screen.h"

#include "drive/folder.h"
#include "export_dialogs.h"
#include "services/message_service.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

bool PrintImageCopies(QPrinter &printer, const QImage &image, int copies)
{
    // Nothing to print counts as success, and the printer is not started.
    if (copies <= 0)
        return true;
    // The loop below draws every copy as its own page. With the dialog's count left in place,
    // three copies could come out as nine.
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    bool ok = true;
    for (int i = 0; i < copies && ok; ++i) {
        // begin already provides the first page, so three copies need two new ones.
        if (i > 0 && !printer.newPage()) {
            ok = false;
            break;
        }
        const QRect page = painter.viewport();
        QSize size = image.size();
        // Fits the image inside the page without distortion: 1000 by 500 on a page of 800 by 1000
        // becomes 800 by 400, placed at the top left.
        size.scale(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(page.topLeft(), size), image);
    }
    // end stands first so that it also runs after a failed page; the other way round, a false `ok`
    // would skip it.
    ok = painter.end() && ok;
    return ok && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

bool PrintImageToFile(QPrinter &printer, const SaveTarget &target, const QImage &image, int copies)
{
    const QString chosen = printer.outputFileName();
    bool printed = false;
    const bool saved = target.folder && target.folder->saveWhole(target.name, [&](QIODevice &device) {
        const auto *file = qobject_cast<const QFile *>(&device);
        // The path built below needs a real descriptor, which a device other than an open QFile
        // cannot give.
        if (!file || file->handle() < 0)
            return false;
        // The printer opens its file by name: this one, through its descriptor.
        printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(file->handle()));
        printed = PrintImageCopies(printer, image, copies);
        return printed;
    });
    // Put back on success and failure alike: the descriptor's path means nothing once the file is
    // closed, and PrintScreen shows this name in its message.
    printer.setOutputFileName(chosen);
    return saved && printed;
}

void PrintScreen(QWidget *window)
{
    PrintSettings preset;
    preset.fromPage = preset.toPage = preset.minPage = preset.maxPage = 1;
    preset.copies = 1;
    preset.duplex = PrintDuplex::Simplex;
    preset.orientation = PrintOrientation::Portrait;
    preset.paperSize = QPageSize::Letter;
    preset.colorMode = PrintColorMode::Monochrome;
    preset.collate = false;
    const std::optional<PrintSettings> chosen = DLG_PrintDialog(window, preset);
    if (!chosen || chosen->copies <= 0)
        return;
    // Grabbed after the dialog has closed; grab renders the widget itself, so other windows lying
    // over it are not in the picture.
    const QImage image = window->grab().toImage();
    QPrinter &printer = ExportDialogs::instance().printer();
    const bool printed = chosen->outputFile.folder
                             ? PrintImageToFile(printer, chosen->outputFile, image, chosen->copies)
                             : PrintImageCopies(printer, image, chosen->copies);
    if (!printed) {
        const QString name =
            printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
        showMessage(kProgramTitle,
                    QString(QStringLiteral("The window could not be printed on ") + name +
                            QStringLiteral(".\r\rCheck the printer and try again.")),
                    MessageIcon::Exclamation);
    }
}
