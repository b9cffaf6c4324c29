/*
 * Puts the file and print dialogs behind wrappers that check the user's choice before a caller may
 * write to it. Both wrappers ask the current service for a dialog in a loop: an error or a cancel
 * ends it with nothing, a refused choice runs it again, and an accepted one returns. A path to be
 * written is first split into an opened folder and a name, and the own-file check and the look at
 * what already exists both work on that pair, which then goes back to the caller. The installed
 * service pointer is the one piece of state kept here between calls.
 */
#include "export_dialogs.h"

#include "drive/folder.h"
#include "own_data_files.h"
#include "services/message_service.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString kCommonDialogErrorTitle = QStringLiteral("  Common Dialog Error");

struct ErrorText
{
    // The lookup takes the first row whose code matches, so codes must stay unique, while the
    // order of the rows does not matter.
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

// Null stands for the default service. The pointer is borrowed, so an installed service must stay
// alive until another one or nullptr is installed.
ExportDialogs *g_service = nullptr;

} // namespace

// The Qt dialogs; in qt_export_dialogs.cpp.
ExportDialogs &defaultExportDialogs();

ExportDialogs &ExportDialogs::instance()
{
    // Resolved anew on each call, so a newly installed service answers from the next dialog on,
    // even inside a wrapper's running loop.
    return g_service ? *g_service : defaultExportDialogs();
}
void ExportDialogs::install(ExportDialogs *service)
{
    g_service = service;
}

QString CommDlgErrorDescription(int code)
{
    for (const ErrorText &e : kErrorTexts) {
        // The descriptions go through fromUtf8 because the 0xFFFF text holds a typographic
        // apostrophe, which is more than one byte.
        if (e.code == code)
            return QString::fromUtf8(e.description);
    }
    return QStringLiteral("Unknown Error");
}

// The result depends on the code alone; `show` decides just whether the box appears. The number is
// printed in decimal, so 0x3002 is shown as 12290.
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

SaveTarget saveTargetAt(const QString &path)
{
    // "/a/b.html" gives folder "/a" and name "b.html". Without a slash the index is -1, so mid(0)
    // keeps the whole text as the name and the current folder is used. A path ending in a slash
    // gives an empty name, which entryOf takes for a folder.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A slash at index 0 needs its own case: left(0) would give an empty path instead of the root.
    const QString folderPath =
        slash < 0 ? QDir::currentPath() : slash == 0 ? QStringLiteral("/") : path.left(slash);
    return {std::make_shared<const Folder>(Folder::open(folderPath)), path.mid(slash + 1)};
}

bool refusedAsOwnFile(const SaveTarget &target)
{
    // A target without a folder object counts as not an own file, and no message appears.
    const std::optional<QString> own = target.folder ? ownDataFileIn(*target.folder, target.name) : std::nullopt;
    if (!own)
        return false;
    showMessage(
        kProgramTitle,
        QString(*own + QStringLiteral(" is one of the planner's own data files. Choose another name.")),
        MessageIcon::Information);
    return true;
}

namespace {

enum class Entry
{
    Missing,
    Folder,
    Other, // a file, or anything else a save replaces (a link, a pipe)
};

// What the name of `target` is in its folder now.
Entry entryOf(const SaveTarget &target)
{
    // These names mean the folder itself, so they are answered before the file system is asked.
    if (target.name.isEmpty() || target.name == QLatin1String(".") || target.name == QLatin1String(".."))
        return Entry::Folder;
    // A folder that could not be opened has no descriptor to look in. The result is Missing, so no
    // replace question follows and the target goes back with its folder not open.
    if (!target.folder || !target.folder->isOpen())
        return Entry::Missing;
    const QByteArray name = QFile::encodeName(target.name);
    struct stat st;
    // Flag 0 follows links, so a link to a folder counts as a folder. The second call does not
    // follow them, so a link whose target is gone still counts as Other and not as Missing. Both
    // look through the open descriptor, not through the path again.
    if (::fstatat(target.folder->descriptor(), name.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode))
        return Entry::Folder;
    return ::fstatat(target.folder->descriptor(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
               ? Entry::Other
               : Entry::Missing;
}

// The save dialog's question before a file is replaced, as the dialog itself
// words it; No is the answer Return gives.
bool replaceAllowed(const QString &title, const QString &name)
{
    MessageRequest question;
    question.title = title;
    question.text = name + QStringLiteral(" already exists.\nDo you want to replace it?");
    question.icon = MessageIcon::Exclamation;
    question.buttons = MessageButtons::YesNo;
    question.defaultAnswer = MessageAnswer::No;
    // Any answer other than Yes counts as a refusal.
    return showMessage(question) == MessageAnswer::Yes;
}

} // namespace

std::optional<ChosenFile> DLG_GetOpenFileName(const FileDialogRequest &request)
{
    // The copy changes from round to round, while `request` keeps the name first proposed, which
    // the folder case needs again.
    FileDialogRequest asked = request;
    for (;;) {
        const FileDialogOutcome outcome = ExportDialogs::instance().fileDialog(asked);
        // The error test comes first, so a failure shows its box before the loop ends; a plain
        // cancel has code 0 and ends it silently.
        if (CommDlgError(outcome.errorCode, true, QStringLiteral("DLG_GetOpenFileName")) || !outcome.accepted)
            return std::nullopt;
        const QString path = QDir::fromNativeSeparators(outcome.fileName);
        if (asked.open)
            return ChosenFile{outcome.flags, outcome.fileName, QFileInfo(path).fileName(), {}};

        // A save never replaces one of the planner's own files, and never a
        // folder; an existing file only once the student says so. The name is
        // checked, and later written, in its folder opened once here.
        const SaveTarget target = saveTargetAt(path);
        // Checked before the replace question, so the user is not asked to confirm a file that
        // would be refused anyway.
        bool again = refusedAsOwnFile(target);
        if (!again) {
            switch (entryOf(target)) {
            case Entry::Folder: {
                // Shown, as the dialog shows a folder typed into it.
                const QString folder = QDir::cleanPath(path);
                // The typed text was the folder, so the file name comes from the original request:
                // with "Tasks.html" proposed and the folder "/a/out" chosen, the dialog returns
                // with "/a/out/Tasks.html".
                asked.fileName = QDir(folder).filePath(QFileInfo(request.fileName).fileName());
                asked.initialFolder = folder;
                // Continues the outer loop, whereas the breaks below leave just the switch.
                continue;
            }
            case Entry::Other:
                // Without the overwrite flag an existing entry is accepted with no question.
                again = (asked.flags & kOfnOverwritePrompt) && !replaceAllowed(asked.title, target.name);
                break;
            case Entry::Missing:
                break;
            }
        }
        if (again) {
            // The dialog comes again where the name was chosen.
            asked.fileName = outcome.fileName;
            asked.initialFolder = QFileInfo(path).path();
            continue;
        }
        // Hands on the same target that was checked; building it again from the path would open
        // the folder a second time and could reach a different one.
        return ChosenFile{outcome.flags, outcome.fileName, target.name, target};
    }
}

std::optional<PrintSettings> DLG_PrintDialog(QWidget *owner, PrintSettings settings)
{
    // The limits are applied before the page range test below, which therefore sees the adjusted
    // values: from 0 to 9 with limits 1 and 5 becomes 1 to 5.
    if (settings.toPage > settings.maxPage)
        settings.toPage = settings.maxPage;
    if (settings.fromPage < settings.minPage)
        settings.fromPage = settings.minPage;
    if (settings.collate)
        settings.flags |= kPdCollate;
    else
        settings.flags &= ~kPdCollate;
    // This can add the flag but not clear it, so one set by the caller stays even for the pair 0
    // and 1.
    if (!(settings.fromPage == 0 && settings.toPage == 1))
        settings.flags |= kPdPageNums;

    for (;;) {
        const PrintDialogOutcome outcome = ExportDialogs::instance().printDialog(owner, settings);
        if (CommDlgError(outcome.errorCode, true, QStringLiteral("DLG_PrintDialog")) || !outcome.accepted)
            return std::nullopt;
        // A print to a file: never over an own file; the file is checked,
        // and later written, in its folder opened once here.
        PrintSettings chosen = outcome.chosen;
        // The file name is read from the shared printer, where a confirmed dialog leaves its
        // choice, and not from the outcome. An empty name means no output file, and the check is
        // skipped.
        const QString outputFile = ExportDialogs::instance().printer().outputFileName();
        if (!outputFile.isEmpty()) {
            chosen.outputFile = saveTargetAt(QDir::fromNativeSeparators(outputFile));
            if (refusedAsOwnFile(chosen.outputFile))
                continue;
        }
        chosen.deviceName = chosen.deviceName.toUpper();
        return chosen;
    }
}

QStringList qtNameFilters(const QString &filter)
{
    // "Pages|*.htm;*.html|" splits into three parts, the last one empty. Once that is dropped, the
    // pair becomes "Pages (*.htm *.html)".
    QStringList parts = filter.split(QLatin1Char('|'));
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList out;
    // Steps by pairs and needs both halves, so a description left without a pattern is ignored and
    // an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Taken by reference, so the trimmed or replaced pattern lands in the list that is joined
        // below.
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        out << QString(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return out;
}
