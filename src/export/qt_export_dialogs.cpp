// The file and print dialogs of the running program: Qt's own dialogs, run
// modally on the calling window.

#include "dialogs/focus_return.h"
#include "export_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace {

// The print dialog checks a file to print to when Print is pressed: whether
// it is a folder or can be written, and asks before it replaces one. One of
// the planner's own files is refused before all that, and the dialog stays.
void refuseOwnFileFirst(QPrintDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!buttons || !file)
        return;
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file] {
        if (file->isEnabled()) {
            QString path = file->text();
            if (QDir::isRelativePath(path)) // as the dialog reads it
                path = QDir::homePath() + QLatin1Char('/') + path;
            if (refusedAsOwnFile(saveTargetAt(path)))
                return;
        }
        // Then the dialog's own checks, and its Print. The slot, like the
        // two boxes above, is Qt 6.4's and no public part of Qt:
        // tst_qt_save_dialogs fails on a Qt that no longer has them.
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}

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
        // The planner asks before replacing a file itself, once it has checked
        // the name (DLG_GetOpenFileName).
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setNameFilters(qtNameFilters(r.filter));
        if (!r.defaultExtension.isEmpty())
            dialog.setDefaultSuffix(r.defaultExtension);
        const QString folder = r.initialFolder.isEmpty() ? QDir::currentPath() : r.initialFolder;
        dialog.setDirectory(folder);
        if (!r.fileName.isEmpty())
            dialog.selectFile(QFileInfo(r.fileName).fileName());
        // The file the dialog accepted, as it accepts it: the selection may
        // change after that (a completer's row taken while the dialog
        // closes) and is not asked again.
        QString accepted;
        QObject::connect(&dialog, &QFileDialog::fileSelected, &dialog,
                         [&accepted](const QString &file) { accepted = file; });
        if (execModal(dialog) != QDialog::Accepted)
            return out;
        if (accepted.isEmpty() || !QFileInfo(accepted).isAbsolute()) {
            out.errorCode = kFnErrInvalidFileName;
            return out;
        }
        out.accepted = true;
        out.fileName = QDir::toNativeSeparators(accepted);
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
        refuseOwnFileFirst(dialog);
        if (execModal(dialog) != QDialog::Accepted)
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
