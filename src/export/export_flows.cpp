/*
 * Runs an export from the save dialog to the opened page. The list and calendar exports share
 * three steps: chooseOutput asks for the file, readTemplate loads the template, and writeAndOpen
 * saves the page and opens it. Each step can end the export with false, so a file is written only
 * after a name was chosen and the template was read. False covers a cancelled dialog, a failure
 * and a page that was saved but could not be shown.
 */
#include "export_flows.h"

#include "drive/folder.h"
#include "drive/regular_file.h"
#include "export_dialogs.h"
#include "services/message_service.h"
#include "values/clock.h"

#include <QDir>
#include <QFile>

namespace {

// Descriptions and patterns alternate between the bars, three pairs in all, so a new entry needs
// both halves.
const QString kHtmlFilter =
    QStringLiteral("HTML Files (*.html)|*.html|HTM Files (*.htm)|*.htm|All Files (*.*)|*.*");

std::optional<ChosenFile> chooseOutput(const ExportContext &c, const QString &proposedName, const QString &title)
{
    FileDialogRequest request;
    request.owner = c.owner;
    request.flags = kOfnOverwritePrompt;
    // The proposed name is joined to the base data folder, and the same folder goes in
    // initialFolder: Qt's dialog takes only the last part of fileName and finds its folder through
    // initialFolder.
    request.fileName = QDir(c.baseDataPath).filePath(proposedName);
    request.title = title;
    request.filter = kHtmlFilter;
    request.initialFolder = c.baseDataPath;
    request.open = false;
    return DLG_GetOpenFileName(request);
}

// The template's text; nothing (after the message) when it cannot be read.
std::optional<QString> readTemplate(const ExportContext &c, const QString &templateName)
{
    const QString path = QDir(c.deviceExecPath).filePath(templateName);
    QFile f;
    if (!openRegularFile(f, path, QIODevice::ReadOnly)) {
        showMessage(kFileReadErrorTitle,
                    QString(QStringLiteral("Error reading the file: ") + path +
                            QStringLiteral("\r\n\r\nThe page was not exported.")),
                    MessageIcon::Exclamation);
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    // readAll has no way to report an error and returns what it got, so the file's error state is
    // what tells a read that broke off from a short template.
    if (f.error() != QFileDevice::NoError) {
        showMessage(kFileReadErrorTitle, QString(QStringLiteral("Error reading the file: ") + path),
                    MessageIcon::Exclamation);
        return std::nullopt;
    }
    return QString::fromUtf8(bytes);
}

// The page written whole by `write`, in the folder where the dialog's name
// was checked: a failed write leaves the file as it was.
bool writeAndOpen(const ChosenFile &chosen, const std::function<bool(QIODevice &)> &write)
{
    const QString &path = chosen.fileName;
    // The folder comes from the dialog's result. Without one nothing can be written, and that is
    // reported like a failed write.
    if (!chosen.target.folder || !chosen.target.folder->saveWhole(chosen.target.name, write)) {
        showMessage(kFileReadErrorTitle,
                    QString(QStringLiteral("Error writing the file: ") + path +
                            QStringLiteral("\r\n\r\nThe page was not exported.")),
                    MessageIcon::Exclamation);
        return false;
    }
    // The page is already saved here; a false from this step does not undo it.
    if (!ExportDialogs::instance().openFile(path)) {
        showMessage(kProgramTitle,
                    QString(QStringLiteral("The page was saved as ") + path +
                            QStringLiteral(", but no program could be started to show it.")),
                    MessageIcon::Exclamation);
        return false;
    }
    return true;
}

} // namespace

bool ExportListPage(ListExport kind, const ExportContext &c, const std::function<ListExportRows()> &rows)
{
    const ListExportSpec &spec = listExportSpec(kind);
    const std::optional<ChosenFile> output = chooseOutput(c, spec.proposedName, spec.dialogTitle);
    if (!output)
        return false;
    const std::optional<QString> text = readTemplate(c, spec.templateName);
    if (!text)
        return false;
    // Asked after the dialog and the template, so a cancelled export builds no rows. The cells
    // themselves are made later, while writeAndOpen runs, so whatever the row maker refers to must
    // live until then.
    const ListExportRows listRows = rows();
    const QDate today = Clock::instance().today();
    return writeAndOpen(
        *output, [&](QIODevice &device) { return WriteListExport(device, *text, kind, listRows, today); });
}

bool ExportListPage(ListExport kind, const ExportContext &c, const std::function<QList<QStringList>()> &rows)
{
    // Naming the std::function type selects the other overload. The reference to `rows` holds
    // because that overload calls the lambda before it returns.
    return ExportListPage(kind, c,
                          std::function<ListExportRows()>([&rows] { return listExportRows(rows()); }));
}

bool ExportCalendarPage(CalendarExport kind, const ExportContext &c, const CalendarExportInput &input,
                        const RecordStore &store)
{
    const CalendarExportSpec &spec = calendarExportSpec(kind);
    const std::optional<ChosenFile> output =
        chooseOutput(c, ProposedCalendarFileName(kind, input), spec.dialogTitle);
    if (!output)
        return false;
    const ExportCells cells = FillCalendarCells(kind, input, store);
    const std::optional<QString> text = readTemplate(c, spec.templateName);
    if (!text)
        return false;
    const QByteArray page = RenderCalendarExport(*text, kind, cells).toUtf8();
    // write gives -1 on an error and may take fewer bytes than asked; comparing with the full size
    // catches both.
    return writeAndOpen(*output, [&page](QIODevice &device) { return device.write(page) == page.size(); });
}
