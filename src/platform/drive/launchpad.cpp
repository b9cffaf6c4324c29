#include "drive/launchpad.h"

#include "drive/folder.h"
#include "drive/folder_way.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where a folder read from an XDG variable is: the variable's value when it
// is an absolute path; the default otherwise, since the XDG rules say a
// relative value is to be ignored.
QString xdgFolder(const QString &value, const QString &fallback)
{
    return value.startsWith(QLatin1Char('/')) ? value : fallback;
}

// The whole of the regular file `path`, or nothing when it is no regular
// file one may read. A named pipe is never waited on.
std::optional<QByteArray> regularFileBytes(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    QByteArray bytes;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char block[4096];
    for (ssize_t n; ok && (n = ::read(fd, block, sizeof block)) != 0;) {
        if (n < 0)
            ok = errno == EINTR;
        else
            bytes.append(block, n);
    }
    ::close(fd);
    return ok ? std::optional(bytes) : std::nullopt;
}

// A line of user-dirs.dirs naming the documents folder: the text between the
// first and the last double quote, or, without quotes, the rest of the line
// without its trailing blanks and CR. Bytes are matched as Latin-1
// characters, one to a byte.
std::optional<QByteArray> documentsEntry(const QByteArray &line)
{
    static const QRegularExpression quoted(QStringLiteral(R"re(^[ \t]*XDG_DOCUMENTS_DIR[ \t]*=[ \t]*"(.*)")re"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression unquoted(
        QStringLiteral("^[ \\t]*XDG_DOCUMENTS_DIR[ \\t]*=[ \\t]*([^\" \\t].*[^ \\t\\r]|[^\" \\t\\r])[ \\t\\r]*$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromLatin1(line);
    QRegularExpressionMatch match = quoted.match(text);
    if (!match.hasMatch())
        match = unquoted.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLatin1();
}

bool recordsInEarlierPlace(const QString &drive)
{
    const QString data = drive + QStringLiteral("/device/documents/Brindlecove/Data/");
    return std::any_of(kRecordFileNames.begin(), kRecordFileNames.end(), [&](const QString &name) {
        struct stat st;
        return ::lstat(QFile::encodeName(data + name).constData(), &st) == 0;
    });
}

// `path` as a walk writes it (FolderWalk, WayFailure::lookedIn): without
// empty names and ".", from "." when it is relative.
QString asWalked(const QString &path)
{
    QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    names.removeAll(QStringLiteral("."));
    const QString from = path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral(".");
    return names.isEmpty() && from.isEmpty() ? QStringLiteral("/") : from + QLatin1Char('/') + names.join(QLatin1Char('/'));
}

// The value of `name` in `env`, "" when it is not set.
QString valueOf(const QProcessEnvironment &env, const char *name)
{
    return env.value(QString::fromLatin1(name));
}

// Copies the program's file `name` whole into `exec`, with the permission
// bits and the time of the program's file; errno on failure.
int copyWhole(const Folder &exec, const QString &name, const QByteArray &bytes, const struct stat &from)
{
    errno = 0;
    const std::optional<QString> temporary = exec.writeTemporary(
        name, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); }, from.st_mode & 0777);
    if (!temporary)
        return errno ? errno : EIO;
    const QByteArray temporaryName = QFile::encodeName(*temporary);
    const struct timespec times[2] = {from.st_atim, from.st_mtim};
    if (::utimensat(exec.descriptor(), temporaryName.constData(), times, AT_SYMLINK_NOFOLLOW) != 0
        || !exec.rename(*temporary, name)) {
        const int error = errno ? errno : EIO;
        exec.remove(*temporary);
        return error;
    }
    exec.sync();
    return 0;
}

} // namespace

QString documentsFolder(const QProcessEnvironment &env)
{
    const QString homeValue = valueOf(env, "HOME");
    QByteArray home = QFile::encodeName(homeValue);
    if (home.endsWith('/'))
        home.chop(1);
    QByteArray folder = QFile::encodeName(valueOf(env, "XDG_DOCUMENTS_DIR"));
    const QString config =
        xdgFolder(valueOf(env, "XDG_CONFIG_HOME"), homeValue + QStringLiteral("/.config"))
        + QStringLiteral("/user-dirs.dirs");
    if (const std::optional<QByteArray> bytes = regularFileBytes(config)) {
        QList<QByteArray> lines = bytes->split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (const QByteArray &line : std::as_const(lines)) {
            std::optional<QByteArray> rest = documentsEntry(line);
            if (!rest)
                continue;
            QByteArray value;
            if (*rest == "$HOME" || rest->startsWith("$HOME/")) {
                value = home;
                rest->remove(0, 5);
            } else if (!rest->startsWith('/')) {
                continue;
            }
            // A backslash keeps the character after it.
            for (qsizetype slash; (slash = rest->indexOf('\\')) >= 0;) {
                value += rest->left(slash);
                value += rest->mid(slash + 1, 1);
                rest->remove(0, slash + 2);
            }
            folder = value + *rest;
        }
    }
    while (folder.endsWith('/'))
        folder.chop(1);
    if (!folder.startsWith('/') || folder == home)
        folder.clear();
    return folder.isEmpty() ? homeValue + QStringLiteral("/Documents") : QFile::decodeName(folder);
}

U3Environment launchpadFolders(const QProcessEnvironment &env)
{
    const QString home = valueOf(env, "HOME");
    const QString ownDrive = valueOf(env, "BRINDLECOVE_DRIVE");
    const QString drive =
        !ownDrive.isEmpty()
            ? ownDrive
            : xdgFolder(valueOf(env, "XDG_DATA_HOME"), home + QStringLiteral("/.local/share"))
                  + QStringLiteral("/brindlecove/drive");
    auto orDefault = [&](const char *name, const QString &fallback) {
        const QString value = valueOf(env, name);
        return value.isEmpty() ? fallback : value;
    };
    U3Environment folders;
    folders.hostExecPath = orDefault(kU3HostExecPath, drive + QStringLiteral("/host"));
    folders.devicePath = orDefault(kU3DevicePath, drive + QStringLiteral("/device"));
    folders.deviceExecPath = orDefault(kU3DeviceExecPath, drive + QStringLiteral("/device/exec"));
    folders.deviceDocumentPath = valueOf(env, kU3DeviceDocumentPath);
    // A drive of its own keeps its documents inside it; so does the per-user
    // tree when the planner already keeps records there (in the folder the
    // launcher used before): the records stay where they are.
    if (folders.deviceDocumentPath.isEmpty()) {
        folders.deviceDocumentPath = !ownDrive.isEmpty() || recordsInEarlierPlace(drive)
                                         ? drive + QStringLiteral("/device/documents")
                                         : documentsFolder(env);
    }
    return folders;
}

std::optional<QString> prepareDriveFolders(const U3Environment &folders)
{
    // The four, made here; the way inside the documents folder down to Data
    // (and Backup when there is none yet), which the program makes. The
    // program is then sure to find them, unless something changes meanwhile
    // (a drive pulled out): it then says itself what failed.
    FolderWalk walk;
    QStringList checked; // the folders whose ways went through, as written
    // The message for a failure on the way to `folder`. A folder checked
    // before that cannot be looked into is the folder that failed: it is
    // named itself, not the folder beyond it that was looked for.
    auto message = [&checked](const QString &folder, WayFailure failure) {
        if (failure.kind == WayFailure::Kind::CannotLook && !failure.lookedIn.isEmpty()
            && checked.contains(failure.lookedIn)) {
            failure.atFolder = true;
            return wayFailureMessage(failure.lookedIn, failure);
        }
        return wayFailureMessage(folder, failure);
    };
    for (const QString &folder :
         {folders.hostExecPath, folders.devicePath, folders.deviceExecPath, folders.deviceDocumentPath}) {
        if (const std::optional<WayFailure> failure = walk.check(folder, true))
            return message(folder, *failure);
        checked << asWalked(folder);
    }
    const QString base = folders.deviceDocumentPath + QStringLiteral("/Brindlecove");
    const QString data = base + QStringLiteral("/Data");
    const QString backup = data + QStringLiteral("/Backup");
    for (const QString &folder : {base, data}) {
        if (const std::optional<WayFailure> failure = walk.check(folder, false))
            return message(folder, *failure);
        checked << asWalked(folder);
    }
    // A Backup folder that is there is not looked for again. One that may
    // be missing is: a Data folder that cannot be looked into then fails the
    // walk, and is named.
    struct stat st;
    if (::lstat(QFile::encodeName(backup).constData(), &st) != 0) {
        const std::optional<WayFailure> failure = walk.check(backup, false);
        // A Backup folder that cannot be made in a Data folder that is there
        // but cannot be written stops nothing: the program opens on the
        // records and names the Data folder as one it cannot save in.
        const bool backupInReadOnlyData = failure && failure->kind == WayFailure::Kind::CannotMake
                                          && failure->written == backup;
        if (failure && !backupInReadOnlyData)
            return message(backup, *failure);
    }
    if (const std::optional<FolderWalk::MakeFailure> failure = walk.make())
        return message(failure->folder, failure->failure);
    return std::nullopt;
}

std::optional<QString> copyOwnFiles(const QString &ownFolder, const QString &execFolder)
{
    const Folder own = Folder::open(ownFolder);
    if (!own.isOpen())
        return std::nullopt;
    const Folder exec = Folder::open(execFolder);
    QStringList names = own.fileNames();
    names.sort();
    // The files not copied, by what stood in their place: a copy (kept as it
    // was), nothing, or something that is no file (a folder, a named pipe),
    // which is left as it is; and the reasons, each once, in order.
    QStringList keptCopies, noCopies, inTheWay, reasons;
    for (const QString &name : std::as_const(names)) {
        QFile in;
        struct stat from;
        if (!own.openFile(in, name, QIODevice::ReadOnly) || ::fstat(in.handle(), &from) != 0)
            continue;
        const QByteArray bytes = in.readAll();
        in.close();

        // The copy there is replaced unless it holds the very bytes of the
        // program's file: these files come with the program, and a copy
        // that differs (older, cut short, changed on the drive) is a stale or
        // broken one. One with the same bytes is left as it is, its time too.
        // A link in its place is replaced itself (what it leads to is never
        // touched); a folder, a named pipe or a device is the student's, and
        // stays.
        struct stat copy;
        const QByteArray copyName = QFile::encodeName(name);
        const bool there =
            exec.isOpen() && ::fstatat(exec.descriptor(), copyName.constData(), &copy, AT_SYMLINK_NOFOLLOW) == 0;
        QString reason;
        if (there && !S_ISREG(copy.st_mode) && !S_ISLNK(copy.st_mode)) {
            reason = S_ISDIR(copy.st_mode) ? QStringLiteral("%1 is a folder, not a file").arg(name)
                                           : QStringLiteral("%1 is not a file").arg(name);
            inTheWay << name;
        } else {
            QFile current;
            if (there && S_ISREG(copy.st_mode) && copy.st_size == bytes.size()
                && exec.openFile(current, name, QIODevice::ReadOnly) && current.readAll() == bytes)
                continue;
            const int error = exec.isOpen() ? copyWhole(exec, name, bytes, from) : ENOENT;
            if (error == 0)
                continue;
            reason = errorReason(FolderCall::Write, error, execFolder);
            (there ? keptCopies : noCopies) << name;
        }
        if (!reasons.contains(reason))
            reasons << reason;
    }
    if (reasons.isEmpty())
        return std::nullopt;
    const QString comma = QStringLiteral(", ");
    QStringList failed = inTheWay + keptCopies + noCopies;
    failed.sort();
    QString message = QStringLiteral("Error copying the program's files into the folder %1: %2.\n\nNot copied: %3.")
                          .arg(execFolder, reasons.join(QStringLiteral("; ")), failed.join(comma));
    // What stays in each file's place, as it is.
    const bool onlyKept = inTheWay.isEmpty() && noCopies.isEmpty();
    const bool onlyNone = inTheWay.isEmpty() && keptCopies.isEmpty();
    if (onlyKept)
        message += QStringLiteral(" The copies that were there before are kept as they were.");
    else if (!keptCopies.isEmpty())
        message += QStringLiteral(" The copies of %1 that were there before are kept as they were.")
                       .arg(keptCopies.join(comma));
    if (onlyNone)
        message += QStringLiteral(" There were no copies there before.");
    else if (!noCopies.isEmpty())
        message += QStringLiteral(" There was no copy of %1 there before.").arg(noCopies.join(comma));
    if (!inTheWay.isEmpty())
        message += QStringLiteral(" What stands in the place of %1 is left as it is: move it elsewhere, and the "
                                  "next start copies the file.")
                       .arg(inTheWay.join(comma));
    return message;
}
