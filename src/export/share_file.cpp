/*
 * Passes one record between an editor and a text file that the user picks. For writing, the record
 * is encoded, a file name is proposed from its key text, and the line goes to the target the save
 * dialog returned. For reading, the chosen file's first line is fetched and handed to the parser
 * of that kind, which accepts or rejects it whole. Both directions run through one shared routine
 * each, so the kinds differ in their texts, line length, proposed name and encoder or parser.
 * Dialogs and messages stay in those two routines; the file functions below them report by return
 * value alone.
 */
#include "share_file.h"

#include "drive/folder.h"
#include "drive/regular_file.h"
#include "export_dialogs.h"
#include "services/message_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kTextFilter = QStringLiteral("Text Files (*.txt)|*.txt|");

// The dialog titles and the refusal message of one kind.
struct KindTexts
{
    ShareKind kind;
    QString saveTitle;
    QString openTitle;
    QString refusal;
};

const KindTexts &texts(ShareKind kind)
{
    static const KindTexts all[] = {
        {ShareKind::Assignment, QStringLiteral("Save an Assignment File"),
         QStringLiteral("Open an Assignment File"), QStringLiteral("This is not an Assignment file.")},
        {ShareKind::Task, QStringLiteral("Save a Task File"), QStringLiteral("Open a Task File"),
         QStringLiteral("This is not a Task file.")},
        {ShareKind::Event, QStringLiteral("Save an Event File"), QStringLiteral("Open an Event File"),
         QStringLiteral("This is not an Event file.")},
    };
    // The kind's numeric value is the index and the `kind` member is not consulted, so the rows
    // must stand in the order of the ShareKind enumerators: Task is 1 and finds the second row.
    return all[int(kind)];
}

// Strips U+0020 only, where QString::trimmed would also take tabs and line breaks. A text of
// blanks alone gives an empty string, because `from` then reaches `to` and the second loop does
// not run.
QString trimBlanks(const QString &s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

// False covers both a cancelled dialog and a failed write; a message appears only for the failure.
bool writeLine(ShareKind kind, const ShareContext &c, const QString &proposedName, const QByteArray &line)
{
    FileDialogRequest request;
    request.owner = c.owner;
    request.flags = kOfnOverwritePrompt;
    request.fileName = QDir(c.baseDataPath).filePath(proposedName);
    request.title = texts(kind).saveTitle;
    request.filter = kTextFilter;
    request.initialFolder = c.baseDataPath;
    request.open = false;
    const std::optional<ChosenFile> chosen = DLG_GetOpenFileName(request);
    if (!chosen)
        return false;
    // The write goes through the target the dialog returned; the file name is used only for the
    // message.
    if (!WriteShareFile(chosen->target, line)) {
        showMessage(kFileReadErrorTitle,
                    QString(QStringLiteral("Error writing the file: ") + chosen->fileName +
                            QStringLiteral("\r\n\r\nThe share file was not saved.")),
                    MessageIcon::Exclamation);
        return false;
    }
    return true;
}

// The open dialog and the first line of the chosen file; the refusal message
// when `parse` finds no valid line.
template <typename Parse>
auto readLine(ShareKind kind, const ShareContext &c, Parse parse) -> decltype(parse({}))
{
    FileDialogRequest request;
    request.owner = c.owner;
    request.flags = kOfnNoChangeDir;
    request.title = texts(kind).openTitle;
    request.filter = kTextFilter;
    request.initialFolder = c.baseDataPath;
    request.open = true;
    const std::optional<ChosenFile> chosen = DLG_GetOpenFileName(request);
    if (!chosen)
        return std::nullopt;
    // The kind's length bounds the read, so a huge file costs no more than one line and a byte:
    // 950 bytes for a task.
    const std::optional<QByteArray> line = ReadShareFileLine(chosen->fileName, shareLineLength(kind));
    if (!line) {
        showMessage(kFileReadErrorTitle, QString(QStringLiteral("Error reading the file: ") + chosen->fileName),
                    MessageIcon::Exclamation);
        return std::nullopt;
    }
    // A folder or pipe arrives here as an empty line. The parsers reject it by its size, so the
    // user sees the kind's refusal and not the read error.
    auto parsed = parse(*line);
    if (!parsed)
        showMessage(kProgramTitle, texts(kind).refusal, MessageIcon::Information);
    return parsed;
}

} // namespace

// Each replacement is one character for one, so the length stays the same: a/b:c becomes "a b c".
QString SanitiseFileName(QString name)
{
    for (const char c : {'*', '|', '\\', ':'})
        name.replace(QLatin1Char(c), QLatin1Char(' '));
    name.replace(QLatin1Char('"'), QLatin1Char('\''));
    for (const char c : {'<', '>', '?', '/'})
        name.replace(QLatin1Char(c), QLatin1Char(' '));
    return name;
}

QString ProposedShareFileName(const QString &keyText, std::optional<QDate> dueDate)
{
    // The cut comes before the date and extension are added, so a long key text never costs the
    // name either of them. With an English locale, "Maths" due on 5 March gives "Maths, Mar
    // 5.txt".
    QString name = trimBlanks(keyText).left(40);
    if (dueDate)
        name += QStringLiteral(", ") + QLocale().toString(*dueDate, QStringLiteral("MMM d"));
    name += QStringLiteral(".txt");
    // Sanitising last also covers characters that the locale's month name brings in.
    return SanitiseFileName(name);
}

std::optional<QByteArray> ReadShareFileLine(const QString &path, int lineLength)
{
    // A named pipe, a device or a folder holds no share line: nothing is read
    // from it (and the open below refuses, without waiting, one that appears).
    const QFileInfo info(path);
    // A path that does not exist passes this test and is left to the open below.
    if (info.exists() && !info.isFile())
        return QByteArray();
    QFile f;
    if (!openRegularFile(f, path, QIODevice::ReadOnly))
        return std::nullopt;
    // The extra byte tells a full line from one that is too long. For a task, 949 bytes and a CR
    // fill the buffer and the cut at the CR leaves 949; without a CR there, all 950 come back and
    // the length check refuses them.
    QByteArray bytes(lineLength + 1, '\0');
    qint64 got = 0;
    // A read may deliver less than was asked for, so it is repeated until the buffer is full or
    // the file ends.
    while (got < bytes.size()) {
        const qint64 n = f.read(bytes.data() + got, bytes.size() - got);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    // Drops the unfilled zero bytes. Otherwise a file holding exactly one line without CR LF would
    // come back a byte too long and be refused.
    bytes.truncate(got);
    return FirstShareLine(bytes);
}

// LF cannot serve as the end mark, since the notes contain VT LF at each line break. The encoder
// writes no CR into the notes, so the first one ends the line.
QByteArray FirstShareLine(const QByteArray &bytes)
{
    const qsizetype cr = bytes.indexOf('\r');
    return cr < 0 ? bytes : bytes.left(cr);
}

// A target without a folder counts as a failed write.
bool WriteShareFile(const SaveTarget &target, const QByteArray &line)
{
    return target.folder && target.folder->saveWhole(target.name, line + QByteArrayLiteral("\r\n"));
}

bool WriteAssignmentShareFile(const ShareContext &c, const AssignmentShare &s)
{
    return writeLine(ShareKind::Assignment, c, ProposedShareFileName(s.ClassName, s.Date),
                     EncodeAssignmentShareLine(s));
}

bool WriteTaskShareFile(const ShareContext &c, const TaskShare &s)
{
    return writeLine(ShareKind::Task, c, ProposedShareFileName(s.Description), EncodeTaskShareLine(s));
}

bool WriteEventShareFile(const ShareContext &c, const EventShare &s)
{
    return writeLine(ShareKind::Event, c, ProposedShareFileName(s.Description), EncodeEventShareLine(s));
}

std::optional<AssignmentShare> ReadAssignmentShareFile(const ShareContext &c)
{
    return readLine(ShareKind::Assignment, c, ParseAssignmentShareLine);
}

std::optional<TaskShare> ReadTaskShareFile(const ShareContext &c)
{
    return readLine(ShareKind::Task, c, ParseTaskShareLine);
}

std::optional<EventShare> ReadEventShareFile(const ShareContext &c)
{
    return readLine(ShareKind::Event, c, ParseEventShareLine);
}
