#include "drive/folder_way.h"

#include "drive/unique_fd.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kShownLength = 40; // characters of a long name a message shows
constexpr int kMostLinksInPath = 40;         // links the system follows in one path
const QString kUnplugged = QStringLiteral(
    "\n\nIf it is on a drive or a network that is not connected, connect it, then start Brindlecove again.");

// The first `length` characters of `name` (whole characters, also beyond
// the first plane) and "...".
QString cutName(const QString &name)
{
    const QList<uint> characters = name.toUcs4();
    if (characters.size() <= kShownLength)
        return name;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), kShownLength)
           + QStringLiteral("...");
}

// A folder on the way, opened only to walk on from it and to make folders in
// it (O_PATH: no permission to read it is needed, only to look into it).
UniqueFd openStep(int dir, const char *name)
{
    return UniqueFd(::openat(dir, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The names of `path`, without empty ones and ".".
QStringList partsOf(const QString &path)
{
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

QString systemWords(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The longest name the file system of the folder `dir` allows, in bytes.
qint64 nameMax(int dir)
{
    const long n = ::fpathconf(dir, _PC_NAME_MAX);
    return n > 0 ? n : 255;
}

} // namespace

QString shownPath(const QString &path)
{
    QStringList names = path.split(QLatin1Char('/'));
    for (QString &name : names)
        name = cutName(name);
    return names.join(QLatin1Char('/'));
}

QString errorReason(FolderCall call, int error, const QString &named)
{
    switch (error) {
    case EACCES:
    case EPERM:
        switch (call) {
        case FolderCall::Make:
            return QStringLiteral("you have no permission to make folders in %1").arg(named);
        case FolderCall::Write:
            return QStringLiteral("you have no permission to write in %1").arg(named);
        case FolderCall::Open:
            break;
        }
        return QStringLiteral("you have no permission to open %1").arg(named);
    case EROFS:
        return QStringLiteral("%1 is on a drive that can only be read").arg(named);
    case ENOENT:
        return QStringLiteral("%1 is not there").arg(named);
    case ENOTDIR:
        return QStringLiteral("%1 is a file, not a folder").arg(named);
    case EISDIR:
        return QStringLiteral("%1 is a folder, not a file").arg(named);
    case ELOOP:
        return QStringLiteral("its path leads into a loop of links");
    case ENAMETOOLONG:
        return QStringLiteral("its path, or a name in it, is longer than the system allows");
    case ENOSPC:
        return QStringLiteral("the drive is full");
    case EDQUOT:
        return QStringLiteral("the space allowed to you on the drive is used up");
    default:
        return systemWords(error);
    }
}

QString folderReason(const WayFailure &f)
{
    const QString named = f.atFolder ? QStringLiteral("it") : f.at;
    switch (f.kind) {
    case WayFailure::Kind::PathTooLong:
        return QStringLiteral("its path is longer than the system allows (%1 bytes)").arg(f.limit);
    case WayFailure::Kind::NameTooLong:
        return QStringLiteral("a name in it is longer than the file system allows (%1 bytes)").arg(f.limit);
    case WayFailure::Kind::CannotLook:
    case WayFailure::Kind::CannotOpen:
        return errorReason(FolderCall::Open, f.error, f.atFolder ? named : QStringLiteral("the folder ") + f.at);
    case WayFailure::Kind::NotAFolder:
        return QStringLiteral("%1 is a file, not a folder").arg(named);
    case WayFailure::Kind::LinkToNothing:
        return QStringLiteral("%1 is a link to %2, which is not there").arg(named, f.linkText);
    case WayFailure::Kind::LinkLoop:
        return QStringLiteral("%1 is a link that leads into a loop of links, never to a folder").arg(named);
    case WayFailure::Kind::TooManyLinks:
        return QStringLiteral("%1 leads through more links than the system follows (%2)").arg(named).arg(kMostLinksInPath);
    case WayFailure::Kind::CannotMake:
        return errorReason(FolderCall::Make, f.error, f.at);
    case WayFailure::Kind::NotThere:
        return errorReason(FolderCall::Open, f.error, f.written);
    }
    return systemWords(f.error);
}

QString wayFailureMessage(const QString &folder, const WayFailure &f)
{
    switch (f.kind) {
    case WayFailure::Kind::LinkToNothing:
        return QStringLiteral("The folder %1 is not there: %2.").arg(folder, folderReason(f)) + kUnplugged;
    case WayFailure::Kind::PathTooLong:
        return QStringLiteral("Error creating the folder %1: %2.").arg(shownPath(folder), folderReason(f));
    case WayFailure::Kind::NameTooLong:
        return QStringLiteral("Error creating the folder %1: %2.").arg(f.shownFolder, folderReason(f));
    default:
        break;
    }
    // A folder that is there (or something in its place) was being opened;
    // one the way ends above was to be made.
    const bool opening = f.folderThere
                         || (f.atFolder
                             && (f.kind == WayFailure::Kind::CannotLook || f.kind == WayFailure::Kind::CannotOpen
                                 || f.kind == WayFailure::Kind::NotAFolder || f.kind == WayFailure::Kind::LinkLoop
                                 || f.kind == WayFailure::Kind::TooManyLinks));
    return QStringLiteral("Error %1 the folder %2: %3.")
        .arg(opening ? QStringLiteral("opening") : QStringLiteral("creating"), folder, folderReason(f));
}

// A folder this walk made: the folder it is in, held open, and its name.
struct FolderWalk::Made
{
    UniqueFd in;
    QByteArray name;
};

FolderWalk::FolderWalk() = default;
FolderWalk::~FolderWalk() = default;

std::optional<WayFailure> FolderWalk::check(const QString &folder, bool makeHere, const QString &mustBeThere)
{
    const std::map<QString, QString> plannedBefore = m_plannedFor;
    const qsizetype toMakeBefore = m_toMake.size();
    const Way way{folder, mustBeThere};
    std::optional<WayFailure> failure = walk(way, Mode::Check, makeHere);
    if (failure) {
        m_plannedFor = plannedBefore;
        m_toMake.resize(toMakeBefore);
    } else if (makeHere) {
        m_makeHere.push_back(way);
    }
    return failure;
}

std::optional<FolderWalk::MakeFailure> FolderWalk::make()
{
    for (const Way &way : m_makeHere) {
        if (std::optional<WayFailure> failure = walk(way, Mode::Make, true)) {
            takeBackMade();
            m_reached.clear();
            return MakeFailure{way.folder, *failure};
        }
    }
    return std::nullopt;
}

Folder FolderWalk::reached(const QString &folder) const
{
    const auto at = m_reached.find(folder);
    if (at == m_reached.end()) {
        errno = ENOENT;
        return {};
    }
    return Folder::openAt(at->second.get(), folder);
}

void FolderWalk::takeBackMade()
{
    for (auto made = m_made.rbegin(); made != m_made.rend(); ++made)
        ::unlinkat((*made)->in.get(), (*made)->name.constData(), AT_REMOVEDIR);
    m_made.clear();
}

std::optional<WayFailure> FolderWalk::walk(const Way &way, Mode mode, bool makeHere)
{
    const QString &folder = way.folder;
    const QByteArray bytes = QFile::encodeName(folder);
    long pathMax = ::pathconf("/", _PC_PATH_MAX);
    if (pathMax <= 0)
        pathMax = PATH_MAX;
    if (bytes.size() >= pathMax) {
        WayFailure f;
        f.kind = WayFailure::Kind::PathTooLong;
        f.limit = pathMax;
        return f;
    }

    // given: the path as written, up to the name at hand; real: the folder
    // it leads to, with no link in it ("" for the root); dir: that folder.
    QString given;
    QString real;
    UniqueFd dir;
    if (folder.startsWith(QLatin1Char('/'))) {
        dir = UniqueFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    } else {
        given = QStringLiteral(".");
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd))
            real = QFile::decodeName(cwd);
        if (real == QLatin1String("/"))
            real.clear();
        dir = UniqueFd(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    // The folder's last name as written was found (by the fstatat() or the
    // mkdirat() that met it): every failure from then on is one of opening
    // a folder that is there, whatever a link in its place leads to.
    bool folderThere = false;
    auto failure = [&](WayFailure::Kind kind, int error, const QString &at) {
        WayFailure f;
        f.kind = kind;
        f.error = error;
        f.at = at.isEmpty() ? QStringLiteral("/") : at;
        f.written = given;
        f.folderThere = folderThere;
        return f;
    };
    if (!dir.ok())
        return failure(WayFailure::Kind::CannotLook, errno, real);

    // The names still to walk, the next one last: a link's target goes on
    // top of what remains.
    const QStringList parts = partsOf(folder);
    std::vector<QString> pending(parts.rbegin(), parts.rend());
    std::size_t written = pending.size();
    QString whole = given;
    for (const QString &part : parts)
        whole += QLatin1Char('/') + part;

    // The links being followed: each with its text and how many names were
    // left when it was met (its target is walked when fewer are left).
    struct Link
    {
        QString path;
        QString text;
        std::size_t base;
    };
    std::vector<Link> links;
    std::set<QString> seen;
    int follows = 0;
    bool missing = false; // from here on every folder is to be made
    qint64 longestName = 255;

    auto named = [&](WayFailure f) {
        f.atFolder = f.at == whole;
        return f;
    };

    while (!pending.empty()) {
        const std::size_t n = pending.size();
        const QString part = pending.back();
        pending.pop_back();
        while (!links.empty() && n <= links.back().base)
            links.pop_back();
        const bool asWritten = n == written; // a name as written, not one of a link's text
        if (asWritten) {
            --written;
            given += QLatin1Char('/') + part;
            // A folder planned for an earlier way: the way to it is checked.
            if (mode == Mode::Check && !missing && m_plannedFor.count(given)) {
                missing = true;
                longestName = nameMax(dir.get());
            }
        }
        const QByteArray name = QFile::encodeName(part);

        if (!missing) {
            if (part == QLatin1String("..")) {
                real = real.left(std::max<qsizetype>(real.lastIndexOf(QLatin1Char('/')), 0));
                dir = UniqueFd(::openat(dir.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!dir.ok())
                    return failure(WayFailure::Kind::CannotLook, errno, real);
                continue;
            }
            const QString next = real + QLatin1Char('/') + part;
            // Goes on into the folder `part`, which is `next`.
            auto stepInto = [&](const QString &path) {
                UniqueFd opened = openStep(dir.get(), name.constData());
                if (!opened.ok())
                    return false;
                dir = std::move(opened);
                real = path;
                return true;
            };
            struct stat st;
            const bool there = ::fstatat(dir.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            const int error = there ? 0 : errno;
            if (there && asWritten && written == 0)
                folderThere = true;
            if (!there && error != ENOENT && error != ENAMETOOLONG) {
                WayFailure f = failure(WayFailure::Kind::CannotLook, error, real);
                if (asWritten)
                    f.lookedIn = given.left(std::max<qsizetype>(given.lastIndexOf(QLatin1Char('/')), 1));
                return f;
            }
            if (there && S_ISLNK(st.st_mode)) {
                ++follows;
                QString key = next + QLatin1Char('/');
                for (const QString &left : pending)
                    key += QLatin1Char('/') + left;
                const QString leading = links.empty() ? next : links.front().path;
                if (seen.count(key))
                    return named(failure(WayFailure::Kind::LinkLoop, ELOOP, leading));
                if (follows > kMostLinksInPath)
                    return named(failure(WayFailure::Kind::TooManyLinks, ELOOP, leading));
                seen.insert(key);
                char buffer[PATH_MAX];
                const ssize_t length = ::readlinkat(dir.get(), name.constData(), buffer, sizeof buffer - 1);
                const QString text = length < 0 ? QString() : QFile::decodeName(QByteArray(buffer, length));
                links.push_back({next, text, pending.size()});
                const QStringList target = partsOf(text);
                for (auto it = target.rbegin(); it != target.rend(); ++it)
                    pending.push_back(*it);
                if (text.startsWith(QLatin1Char('/'))) {
                    real.clear();
                    dir = UniqueFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                }
                continue;
            }
            if (there) {
                if (!S_ISDIR(st.st_mode))
                    return named(failure(WayFailure::Kind::NotAFolder, ENOTDIR, next));
                if (!stepInto(next))
                    return failure(WayFailure::Kind::CannotOpen, errno, next);
                continue;
            }
            if (!links.empty()) {
                WayFailure f = named(failure(WayFailure::Kind::LinkToNothing, ENOENT, links.back().path));
                f.linkText = links.back().text;
                return f;
            }
            // Only what lies below the folder that must be there is made.
            const QString below = way.mustBeThere.endsWith(QLatin1Char('/')) ? way.mustBeThere
                                                                             : way.mustBeThere + QLatin1Char('/');
            if (!way.mustBeThere.isEmpty() && !given.startsWith(below))
                return failure(WayFailure::Kind::NotThere, error, real);
            if (mode == Mode::Make) {
                // Made in the folder opened; one made meanwhile by another is
                // as good.
                if (::mkdirat(dir.get(), name.constData(), 0777) == 0) {
                    auto made = std::make_unique<Made>();
                    made->in = UniqueFd(::dup(dir.get()));
                    made->name = name;
                    m_made.push_back(std::move(made));
                } else if (errno != EEXIST) {
                    return failure(WayFailure::Kind::CannotMake, errno, real);
                } else if (asWritten && written == 0) {
                    folderThere = true;
                }
                if (!stepInto(next))
                    return failure(WayFailure::Kind::CannotOpen, errno, next);
                continue;
            }
            // The first folder to be made: the folders from here on are all
            // made, in this one. Whether it may be, the system says without
            // anything being made.
            if (::faccessat(dir.get(), ".", W_OK, 0) != 0)
                return failure(WayFailure::Kind::CannotMake, errno, real);
            missing = true;
            longestName = nameMax(dir.get());
        }
        if (name.size() > longestName) {
            QString rest;
            for (auto it = pending.rbegin(); it != pending.rend(); ++it)
                rest += QLatin1Char('/') + *it;
            WayFailure f;
            f.kind = WayFailure::Kind::NameTooLong;
            f.error = ENAMETOOLONG;
            f.limit = longestName;
            f.shownFolder = given.left(given.lastIndexOf(QLatin1Char('/'))) + QLatin1Char('/')
                            + QString::fromUcs4(reinterpret_cast<const char32_t *>(part.toUcs4().constData()),
                                                std::min<qsizetype>(part.toUcs4().size(), kShownLength))
                            + QStringLiteral("...") + rest;
            return f;
        }
        if (!m_plannedFor.count(given)) {
            m_plannedFor[given] = folder;
            if (makeHere)
                m_toMake << given;
        }
    }
    if (mode == Mode::Make)
        m_reached[folder] = std::move(dir);
    return std::nullopt;
}
