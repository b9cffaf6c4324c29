/*
 * Stands in for what a test cannot use directly: a person answering message boxes, typing and
 * pasting, and a real drive with its folders. Message requests are recorded and answered from a
 * queue. The drive is a temporary tree whose paths go through InitDataPaths at each read or write,
 * so the folders need no separate set-up call.
 */
#include "test_support.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTest>
#include <QWidget>

MessageAnswer RecordingMessageService::show(const MessageRequest &request)
{
    shown.append(request);
    // Returns before the queue is touched, so a plain OK box between two questions does not use up
    // a scripted answer.
    if (request.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    const MessageAnswer answer = m_answers.isEmpty() ? MessageAnswer::Yes : m_answers.takeFirst();
    // As the real box does: the answer is acted on as it is given.
    request.answered(answer);
    return answer;
}

TempDrive::TempDrive()
{
    const QDir root(m_dir.path());
    for (const char *sub : {"host", "device", "device/exec", "device/documents"})
        root.mkpath(QString::fromLatin1(sub));
    m_env.hostExecPath = root.filePath(QStringLiteral("host"));
    m_env.devicePath = root.filePath(QStringLiteral("device"));
    m_env.deviceExecPath = root.filePath(QStringLiteral("device/exec"));
    m_env.deviceDocumentPath = root.filePath(QStringLiteral("device/documents"));
}

DataPaths TempDrive::initPaths() const
{
    DataPaths paths;
    InitDataPaths(m_env, paths);
    return paths;
}

void TempDrive::writeDataFile(const QString &name, const QByteArray &bytes) const
{
    const DataPaths paths = initPaths();
    QFile f(paths.dataFile(name));
    // A failed open writes nothing and tells nobody; the test notices only by what it reads later.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TempDrive::readDataFile(const QString &name) const
{
    QFile f(initPaths().dataFile(name));
    // A file that cannot be opened gives the same empty bytes as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList folderTree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        // The mark makes a link replaced by a plain file of the same name show up as a difference.
        entries << info.filePath() + (info.isSymLink() ? QStringLiteral("@") : QString());
    }
    entries.sort();
    return entries;
}

void useTestLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text.at(i));
        // A character beyond U+FFFF takes two code units; both go in one key event, since half a
        // pair is no character. The extra ++i skips the second half.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            character += text.at(++i);
        const char16_t c = character.at(0).unicode();
        // Printable ASCII, space to tilde.
        if (character.size() == 1 && c >= 0x20 && c < 0x7F)
            QTest::keyClick(widget, char(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

void pasteText(QWidget *widget, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}
