// The file and print dialogs of the running program: Qt's own dialogs, run
// modally on the calling window.

#include "export_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace {

class QtExportDialogs : public ExportDialogs
{
public:
    FileDialogOutcome fileDialog(const FileDialogRequest &r) override
    {
        FileDialogOutcome out;
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            out.errorCode = kCdErrDialogFailure;
            return out;
        }
        QFileDialog dialog(r.owner, r.title);
        // Our own dialog: the filter shows each description exactly as the
        // caller wrote it and matches by the pattern behind it.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(r.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(r.flags & kOfnOverwritePrompt));
        dialog.setNameFilters(qtNameFilters(r.filter));
        if (!r.defaultExtension.isEmpty())
            dialog.setDefaultSuffix(r.defaultExtension);
        const QString folder = r.initialFolder.isEmpty() ? QDir::currentPath() : r.initialFolder;
        dialog.setDirectory(folder);
        if (!r.fileName.isEmpty())
            dialog.selectFile(QFileInfo(r.fileName).fileName());
        if (dialog.exec() != QDialog::Accepted)
            return out;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty() || files.first().isEmpty() || !QFileInfo(files.first()).isAbsolute()) {
            out.errorCode = kFnErrInvalidFileName;
            return out;
        }
        out.accepted = true;
        out.fileName = QDir::toNativeSeparators(files.first());
        out.flags = r.flags;
        return out;
    }

    PrintDialogOutcome printDialog(QWidget *owner, const PrintSettings &preset) override
    {
        PrintDialogOutcome out;
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            out.errorCode = kCdErrDialogFailure;
            return out;
        }
        QPrinter &p = printer();
        p.setFromTo(preset.fromPage, preset.toPage);
        p.setPrintRange((preset.flags & kPdPageNums) ? QPrinter::PageRange : QPrinter::AllPages);
        p.setCopyCount(qMax(1, preset.copies));
        p.setCollateCopies(preset.flags & kPdCollate);
        p.setDuplex(preset.duplex == PrintDuplex::LongEdge    ? QPrinter::DuplexLongSide
                    : preset.duplex == PrintDuplex::ShortEdge ? QPrinter::DuplexShortSide
                                                              : QPrinter::DuplexNone);
        p.setPageOrientation(preset.orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
        p.setPageSize(QPageSize(preset.paperSize));
        p.setColorMode(preset.colorMode == PrintColorMode::Color ? QPrinter::Color : QPrinter::GrayScale);

        QPrintDialog dialog(&p, owner);
        dialog.setMinMax(preset.minPage, preset.maxPage);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dialog.exec() != QDialog::Accepted)
            return out;
        if (!p.isValid()) {
            out.errorCode = kPdErrPrinterNotFound;
            return out;
        }
        out.accepted = true;
        PrintSettings &c = out.chosen;
        c.flags = preset.flags & ~(kPdPageNums | kPdCollate);
        if (p.printRange() == QPrinter::PageRange)
            c.flags |= kPdPageNums;
        if (p.collateCopies())
            c.flags |= kPdCollate;
        c.deviceName = p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : p.printerName();
        c.fromPage = p.fromPage();
        c.toPage = p.toPage();
        c.minPage = dialog.minPage();
        c.maxPage = dialog.maxPage();
        c.copies = p.copyCount();
        c.duplex = p.duplex() == QPrinter::DuplexLongSide    ? PrintDuplex::LongEdge
                   : p.duplex() == QPrinter::DuplexShortSide ? PrintDuplex::ShortEdge
                                                             : PrintDuplex::Simplex;
        c.orientation = p.pageLayout().orientation() == QPageLayout::Landscape ? PrintOrientation::Landscape
                                                                               : PrintOrientation::Portrait;
        c.paperSize = p.pageLayout().pageSize().id();
        c.colorMode = p.colorMode() == QPrinter::Color ? PrintColorMode::Color : PrintColorMode::Monochrome;
        c.collate = p.collateCopies();
        return out;
    }

    QPrinter &printer() override
    {
        if (!m_printer) {
            m_printer = new QPrinter(QPrinter::HighResolution);
            // The printer goes with the application, before the print system
            // it talks to is torn down.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [this] {
                delete m_printer;
                m_printer = nullptr;
            });
        }
        return *m_printer;
    }

    bool openFile(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

private:
    QPrinter *m_printer = nullptr;
};

} // namespace

ExportDialogs &defaultExportDialogs()
{
    static QtExportDialogs dialogs;
    return dialogs;
}
