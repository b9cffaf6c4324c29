#include "print_screen.h"

#include "export_dialogs.h"
#include "message_service.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

bool PrintImageCopies(QPrinter &printer, const QImage &image, int copies)
{
    if (copies <= 0)
        return true;
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    bool ok = true;
    for (int i = 0; i < copies && ok; ++i) {
        if (i > 0 && !printer.newPage()) {
            ok = false;
            break;
        }
        const QRect page = painter.viewport();
        QSize size = image.size();
        size.scale(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(page.topLeft(), size), image);
    }
    ok = painter.end() && ok;
    return ok && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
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
    const QImage image = window->grab().toImage();
    QPrinter &printer = ExportDialogs::instance().printer();
    if (!PrintImageCopies(printer, image, chosen->copies)) {
        const QString name =
            printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
        showMessage(QStringLiteral("Brindlecove"),
                    QString(QStringLiteral("The window could not be printed on ") + name +
                            QStringLiteral(".\r\rCheck the printer and try again.")),
                    MessageIcon::Exclamation);
    }
}
