#include "whole_file.h"

#include "folder.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// The temporary file of a save is the file's name and this, then six random
// letters and digits: a name of our own, so that what a killed save leaves
// behind can be told from anything else in the folder.
const QString kSavingMark = QStringLiteral(".saving-");
constexpr int kRandomLength = 6;
const char kRandomChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isRandomChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

} // namespace

QByteArray newTemporaryName(const QByteArray &savedName)
{
    QByteArray name = savedName + kSavingMark.toLatin1();
    for (int i = 0; i < kRandomLength; ++i)
        name += kRandomChars[QRandomGenerator::global()->bounded(int(sizeof kRandomChars) - 1)];
    return name;
}

bool saveWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    const QFileInfo info(path);
    return Folder::open(info.absolutePath()).saveWhole(info.fileName(), write);
}

bool saveWholeFile(const QString &path, const QByteArray &bytes)
{
    return saveWholeFile(path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}

bool isLeftoverSaveFile(const QString &fileName, const QString &savedName)
{
    const qsizetype randomAt = savedName.size() + kSavingMark.size();
    if (fileName.size() != randomAt + kRandomLength || !fileName.startsWith(savedName)
        || QStringView(fileName).mid(savedName.size(), kSavingMark.size()) != kSavingMark)
        return false;
    for (qsizetype i = randomAt; i < fileName.size(); ++i) {
        if (!isRandomChar(fileName.at(i)))
            return false;
    }
    return true;
}
