#include "export_dialogs.h"

#include "message_service.h"
#include "own_data_files.h"

#include <QFileInfo>
#include <QPrinter>

namespace {

const QString kCommonDialogErrorTitle = QStringLiteral("  Common Dialog Error");

struct ErrorText
{
    int code;
    const char *description; // UTF-8
};

// "\r" is a line break of the message box.
constexpr ErrorText kErrorTexts[] = {
    {0x0001,
     "The lStructSize member of the initialization structure for the corresponding common dialog box is "
     "invalid."},
    {0x0002, "The common dialog box function failed during initialization. This error often occurs when "
             "sufficient memory is not available."},
    {0x0003, "The ENABLETEMPLATE flag was set in the Flags member of the initialization structure for the "
             "corresponding common dialog box, but a corresponding template was not provided."},
    {0x0004, "The ENABLETEMPLATE flag was set in the Flags member of the initialization structure for the "
             "corresponding common dialog box, but a corresponding instance handle was not provide."},
    {0x0005, "The common dialog box function failed to load a specified string."},
    {0x0006, "The common dialog box function failed to find a specified resource."},
    {0x0007, "The common dialog box function failed to load a specified resource."},
    {0x0008, "The common dialog box function failed to lock a specified resource."},
    {0x0009, "The common dialog box function was unable to allocate memory for internal structures."},
    {0x000A, "The common dialog box function was unable to lock the memory associated with a handle."},
    {0x000B,
     "The ENABLEHOOK flag was set in the Flags member of the initialization structure for the "
     "corresponding common dialog box, but a pointer to a corresponding hook procedure was not provided."},
    {0x000C,
     "The RegisterWindowMessage function returned an error code when it was called by the common dialog "
     "box function."},
    {0x1001, "The DLG_PrintDialog function failed to load the required resources."},
    {0x1002,
     "The DLG_PrintDialog function failed to parse the strings in the [devices] section of the WIN.INI "
     "file."},
    {0x1003, "The PD_RETURNDEFAULT flag was specified in the Flags member of the PRINTDLG structure, but the "
             "hDevMode or hDevNames member was not NULL."},
    {0x1004, "The DLG_PrintDialog function failed to load the device driver for the specified printer."},
    {0x1005, "The printer driver failed to initialize a DEVMODE structure.\rThis error code applies only to "
             "printer drivers written for Windows versions 3.0 and later."},
    {0x1006,
     "The DLG_PrintDialog function failed during initialization, and there is no more specific extended "
     "error code to describe the failure."},
    {0x1007, "No printer drivers were found."},
    {0x1008, "A default printer does not exist."},
    {0x1009, "The data in the DEVMODE and DEVNAMES structures describes two different printers."},
    {0x100A, "The DLG_PrintDialog function failed when it attempted to create an information context."},
    {0x100B, "The [devices] section of the WIN.INI file did not contain an entry for the requested printer."},
    {0x100C,
     "You called the DLG_PrintDialog function with the DN_DEFAULTPRN flag specified in the wDefault "
     "member of the DEVNAMES structure, but the printer described by the other structure members did not "
     "match the current default printer.\r\rThis error occurs when the DEVNAMES structure is stored and "
     "the user changes the default printer by using the Control Panel."},
    {0x2001, "No fonts exist."},
    {0x2002, "The size specified in the nSizeMax member of the CHOOSEFONT structure is less than the size "
             "specified in the nSizeMin member."},
    {0x3001, "An attempt to subclass a list box failed because sufficient memory was not available."},
    {0x3002, "A filename is invalid."},
    {0x3003,
     "The buffer pointed to by the lpstrFile member of the OPENFILENAME structure is too small for the "
     "filename specified by the user."},
    {0xFFFF,
     "The dialog box could not be created.\rThe common dialog box function\u2019s call to the DialogBox "
     "function failed. For example, this error occurs if the common dialog box call specifies an invalid "
     "window handle."},
};

ExportDialogs *g_service = nullptr;

} // namespace

// The Qt dialogs; in qt_export_dialogs.cpp.
ExportDialogs &defaultExportDialogs();

ExportDialogs &ExportDialogs::instance()
{
    return g_service ? *g_service : defaultExportDialogs();
}
void ExportDialogs::install(ExportDialogs *service)
{
    g_service = service;
}

QString CommDlgErrorDescription(int code)
{
    for (const ErrorText &e : kErrorTexts) {
        if (e.code == code)
            return QString::fromUtf8(e.description);
    }
    return QStringLiteral("Unknown Error");
}

bool CommDlgError(int code, bool show, const QString &functionName)
{
    if (code == 0)
        return false;
    if (show) {
        showMessage(
            kCommonDialogErrorTitle,
            QString(QStringLiteral("COMDLG32.DLL encountered the following error while calling the '") +
                    functionName + QStringLiteral("' function:\r\rError Number = ") + QString::number(code) +
                    QStringLiteral("\rError Description = ") + CommDlgErrorDescription(code)),
            MessageIcon::Exclamation);
    }
    return true;
}

namespace {

// When `path` is one of the planner's own data files: the message that names
// it, and true.
bool refusedAsOwnDataFile(const QString &path)
{
    const std::optional<QString> own = ownDataFileAt(path);
    if (!own)
        return false;
    showMessage(
        QStringLiteral("Brindlecove"),
        QString(*own + QStringLiteral(" is one of the planner's own data files. Choose another name.")),
        MessageIcon::Information);
    return true;
}

} // namespace

std::optional<ChosenFile> DLG_GetOpenFileName(const FileDialogRequest &request)
{
    FileDialogRequest asked = request;
    for (;;) {
        const FileDialogOutcome outcome = ExportDialogs::instance().fileDialog(asked);
        if (CommDlgError(outcome.errorCode, true, QStringLiteral("DLG_GetOpenFileName")) || !outcome.accepted)
            return std::nullopt;
        // A file may be read from anywhere; a save never replaces one of the
        // planner's own files. The dialog comes again where the refused name
        // was chosen.
        if (!asked.open && refusedAsOwnDataFile(outcome.fileName)) {
            const QFileInfo refused(outcome.fileName);
            asked.fileName = refused.filePath();
            asked.initialFolder = refused.path();
            continue;
        }
        return ChosenFile{outcome.flags, outcome.fileName, QFileInfo(outcome.fileName).fileName()};
    }
}

std::optional<PrintSettings> DLG_PrintDialog(QWidget *owner, PrintSettings settings)
{
    if (settings.toPage > settings.maxPage)
        settings.toPage = settings.maxPage;
    if (settings.fromPage < settings.minPage)
        settings.fromPage = settings.minPage;
    if (settings.collate)
        settings.flags |= kPdCollate;
    else
        settings.flags &= ~kPdCollate;
    if (!(settings.fromPage == 0 && settings.toPage == 1))
        settings.flags |= kPdPageNums;

    for (;;) {
        const PrintDialogOutcome outcome = ExportDialogs::instance().printDialog(owner, settings);
        if (CommDlgError(outcome.errorCode, true, QStringLiteral("DLG_PrintDialog")) || !outcome.accepted)
            return std::nullopt;
        // Printing to a file writes it in place: never over an own file.
        const QString outputFile = ExportDialogs::instance().printer().outputFileName();
        if (!outputFile.isEmpty() && refusedAsOwnDataFile(outputFile))
            continue;
        PrintSettings chosen = outcome.chosen;
        chosen.deviceName = chosen.deviceName.toUpper();
        return chosen;
    }
}

QStringList qtNameFilters(const QString &filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        out << QString(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return out;
}
