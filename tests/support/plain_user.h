#pragma once

// What a test needs where a folder's mode or its drive matters: a file
// system mounted over a folder (root only), and a step run as a plain user,
// since root may open and make folders in any folder.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Puts the test's mounts in a mount namespace of its own, once (root only),
// its mounts private: no other process sees them, and they go with the test
// however it ends, a timeout's kill included, where no destructor runs. The
// namespace is the calling thread's: a test mounts, looks at and forks for
// its folders from its main thread. False where the system refuses one: the
// mounts are then made where the test runs, and taken away by TmpfsMount.
inline bool ownMountNamespace()
{
    static const bool own =
        ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

// A file system mounted over a folder for as long as it lives: a tmpfs with
// the options given ("ro", "size=64k,nr_inodes=3"), in the test's own mount
// namespace where there can be one. Only root may mount: mount() is then
// false.
class TmpfsMount
{
public:
    TmpfsMount() = default;
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;
    bool mount(const QString &folder, const QString &options)
    {
        if (::geteuid() != 0)
            return false;
        ownMountNamespace();
        m_folder = folder;
        m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                                QStringLiteral("-o"), options,
                                                                QStringLiteral("tmpfs"), folder})
                    == 0;
        return m_mounted;
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

// Makes the tree at `root` (links themselves included) the plain user's own,
// when the test runs as root and asPlainUser() becomes nobody; true as well
// when the test runs as a plain user, whose tree it already is.
inline bool giveToPlainUser(const QString &root)
{
    return ::geteuid() != 0
           || QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("-h"),
                                                          QStringLiteral("65534:65534"), root})
                  == 0;
}

// Runs `step` as a plain user and returns the text it gives: in this process
// when the test runs as one; as root, in a child process that becomes
// nobody (no groups) first. The folders `step` reaches must be open to all.
inline QString asPlainUser(const std::function<QString()> &step)
{
    if (::geteuid() != 0)
        return step();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return QStringLiteral("(no pipe)");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const QByteArray text = step().toUtf8();
        qsizetype done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(pipeFds[1], text.constData() + done, size_t(text.size() - done));
            if (n <= 0)
                ::_exit(3);
            done += n;
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("(the plain user's step failed)");
    return QString::fromUtf8(text);
}
