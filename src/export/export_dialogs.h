#pragma once

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Folder;
class QPrinter;
class QWidget;

// The file open and save dialogs and the print dialog, behind one service:
// the real one runs Qt's dialogs modally, a test's one answers from a script.
// The wrappers below turn a dialog's failure into the "  Common Dialog Error"
// box and hold nothing between calls.

// File dialog flags, as the callers pass them.
inline constexpr quint32 kOfnOverwritePrompt = 0x2; // the save dialog asks before replacing a file
inline constexpr quint32 kOfnNoChangeDir = 0x8;     // the current folder stays (the program never changes it)

// Print dialog flags.
inline constexpr quint32 kPdPageNums = 0x2; // the dialog opens with the page range selected
inline constexpr quint32 kPdCollate = 0x10;

// Dialog error codes that a Qt failure maps to.
inline constexpr int kCdErrDialogFailure = 0xFFFF;
inline constexpr int kPdErrPrinterNotFound = 0x100B;
inline constexpr int kFnErrInvalidFileName = 0x3002;

struct FileDialogRequest
{
    QWidget *owner = nullptr;
    quint32 flags = 0;
    QString fileName; // the default path and name shown
    QString defaultExtension;
    QString title;
    QString filter; // "Description|pattern|" pairs, the last "|" optional
    QString initialFolder;
    bool open = false; // true: the open dialog; false: the save dialog
};

// A file to be saved: the folder it was checked in, held open, and its name
// there. Writing through the folder writes where the check looked, whatever
// happens to the folder's path meanwhile.
struct SaveTarget
{
    std::shared_ptr<const Folder> folder;
    QString name;
};

struct ChosenFile
{
    quint32 flags = 0;
    QString fileName;  // the full path
    QString fileTitle; // the name without its folder
    SaveTarget target; // a save dialog's file (an open dialog's: none)
};

// What a file dialog service reports: a chosen path, a cancel, or a failure
// code of the table of CommDlgErrorDescription.
struct FileDialogOutcome
{
    bool accepted = false;
    QString fileName;
    quint32 flags = 0;
    int errorCode = 0;
};

enum class PrintDuplex
{
    Simplex,
    LongEdge,
    ShortEdge
};
enum class PrintOrientation
{
    Portrait,
    Landscape
};
enum class PrintColorMode
{
    Monochrome,
    Color
};

// The print dialog's settings, in (preset) and out (chosen).
struct PrintSettings
{
    quint32 flags = 0;
    QString deviceName; // out: the chosen printer's name in upper case
    int fromPage = 0, toPage = 0, minPage = 0, maxPage = 0;
    int copies = 1;
    PrintDuplex duplex = PrintDuplex::Simplex;
    PrintOrientation orientation = PrintOrientation::Portrait;
    QPageSize::PageSizeId paperSize = QPageSize::Letter;
    PrintColorMode colorMode = PrintColorMode::Monochrome;
    bool collate = false;
    // Out: a print to a file, the file, checked (none for a printer).
    SaveTarget outputFile;
};

struct PrintDialogOutcome
{
    bool accepted = false;
    PrintSettings chosen;
    int errorCode = 0;
};

class ExportDialogs
{
public:
    virtual ~ExportDialogs() = default;
    virtual FileDialogOutcome fileDialog(const FileDialogRequest &request) = 0;
    // Shows the print dialog on printer() preset to `preset`; a confirmed
    // dialog leaves its choice in printer() for this and later printing.
    virtual PrintDialogOutcome printDialog(QWidget *owner, const PrintSettings &preset) = 0;
    // The one printer of the run.
    virtual QPrinter &printer() = 0;
    // Opens a file with the desktop's program for its type (an exported page
    // in the browser). False when none could be started.
    virtual bool openFile(const QString &path) = 0;

    // The service in use; the default runs Qt's dialogs.
    static ExportDialogs &instance();
    // Replaces the service; nullptr restores the default. Not owned.
    static void install(ExportDialogs *service);
};

// Shows the file dialog. Nothing on cancel, or on failure (after the error
// box). For a save dialog the file it accepted is checked in its folder,
// opened once: one of the planner's own files is refused with a message
// naming the file, a folder is shown (the dialog comes again in it), and
// then, with kOfnOverwritePrompt, a file that exists is replaced only after
// the student says so; after a refusal or a No the dialog comes again. The
// file comes back with its folder held open, for the writer.
std::optional<ChosenFile> DLG_GetOpenFileName(const FileDialogRequest &request);

// The file `path`, its folder opened once. The folder is not open when there
// is no folder there.
SaveTarget saveTargetAt(const QString &path);
// When `target` names one of the planner's own files: the message that names
// it, and true.
bool refusedAsOwnFile(const SaveTarget &target);

// Shows the print dialog: a to page above the max page becomes the max page,
// a from page below the min page the min page; collate sets or clears the
// collate flag; unless from is 0 and to is 1 the page range flag is added.
// Nothing on cancel, or on failure (after the error box). A print to a file
// that is one of the planner's own files is refused as in the save dialog,
// and the dialog shown again; the file chosen comes back checked in its
// folder, held open (outputFile), for the printing.
std::optional<PrintSettings> DLG_PrintDialog(QWidget *owner, PrintSettings settings);

// The description of a dialog error code; "Unknown Error" for one not in the
// table.
QString CommDlgErrorDescription(int code);
// True when `code` is an error; `show` shows the "  Common Dialog Error" box
// naming `functionName`.
bool CommDlgError(int code, bool show, const QString &functionName);

// The "Description|pattern|" pairs in Qt's form: one entry per pair, the
// description as written followed by the pattern in parentheses, which the
// dialog uses and hides. "*.*" matches every file, also one without a dot.
QStringList qtNameFilters(const QString &filter);
