#include "preferences.h"

#include "drive/folder.h"
#include "values/codec1252.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

const QString kKeyState = QStringLiteral("FormMainState=");
const QString kKeyLocationX = QStringLiteral("FormMainLocationX=");
const QString kKeyLocationY = QStringLiteral("FormMainLocationY=");
const QString kKeySizeX = QStringLiteral("FormMainSizeX=");
const QString kKeySizeY = QStringLiteral("FormMainSizeY=");
const QString kKeyActiveTerm = QStringLiteral("ActiveTerm=");
const QString kKeyStartDay = QStringLiteral("StartDayofWeek=");
const QString kKeyShowTips = QStringLiteral("ShowTipsAtStartup=");
const QString kKeyCurrentTip = QStringLiteral("CurrentTip=");
const QString kSectionWindow = QStringLiteral("[Window Position]");
const QString kSectionOptions = QStringLiteral("[Options]");

// A 16-bit number in the C locale: a whole number, or a decimal rounded to
// the nearest whole number with halves to the even one. The file travels
// between machines, so the reader's own locale plays no part.
std::optional<int> readNumber(const QString &value)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    int whole = c.toInt(value, &ok);
    if (!ok) {
        const double d = c.toDouble(value, &ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) > 1e6)
            return std::nullopt;
        whole = int(std::nearbyint(d)); // the default rounding: halves to even
    }
    if (whole < -32768 || whole > 32767)
        return std::nullopt;
    return whole;
}

// A placement value counts when it lies on the screen: 1 <= v < limit.
void applyPlacement(int value, int limit, int &target)
{
    if (value >= 1 && value < limit)
        target = value;
}

} // namespace

PreferencesReadResult ReadPreferences(const Folder &dataFolder, QSize screenPixels, Preferences &prefs)
{
    prefs.StartDayofWeek = kStartSunday;
    prefs.ShowTipsAtStartup = kYes;

    // Only a regular file in the data folder is read, opened without waiting
    // on a pipe of that name and never through a link out of the folder.
    QFile file;
    if (!dataFolder.openFile(file, kPreferencesFileName, QIODevice::ReadOnly))
        return PreferencesReadResult::Missing;

    // Line by line, within the first kPreferencesReadLimit bytes: the file
    // holds a few hundred, and a line that runs past the bound is not read.
    qint64 consumed = 0;
    while (consumed < kPreferencesReadLimit) {
        const qint64 room = kPreferencesReadLimit - consumed;
        QByteArray raw = file.readLine(room + 1);
        if (raw.isEmpty() || raw.size() > room)
            break;
        consumed += raw.size();
        if (raw.endsWith('\n'))
            raw.chop(1);
        else if (!file.atEnd())
            break;
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = codec1252::decode(raw);

        // The keys in this order; the first the line begins with counts.
        const QString *numericKeys[] = {&kKeyState, &kKeyLocationX, &kKeyLocationY, &kKeySizeX, &kKeySizeY};
        const QString *numericKey = nullptr;
        for (const QString *key : numericKeys) {
            if (line.startsWith(*key)) {
                numericKey = key;
                break;
            }
        }
        if (numericKey) {
            const std::optional<int> value = readNumber(line.mid(numericKey->size()));
            if (!value)
                return PreferencesReadResult::Stopped;
            if (numericKey == &kKeyState)
                prefs.FormMainState = *value == kWindowMaximised ? kWindowMaximised : kWindowNormal;
            else if (numericKey == &kKeyLocationX)
                applyPlacement(*value, screenPixels.width(), prefs.FormMainLocationX);
            else if (numericKey == &kKeyLocationY)
                applyPlacement(*value, screenPixels.height(), prefs.FormMainLocationY);
            else if (numericKey == &kKeySizeX)
                applyPlacement(*value, screenPixels.width(), prefs.FormMainSizeX);
            else
                applyPlacement(*value, screenPixels.height(), prefs.FormMainSizeY);
        } else if (line.startsWith(kKeyActiveTerm)) {
            prefs.ActiveTerm = line.mid(kKeyActiveTerm.size());
        } else if (line.startsWith(kKeyStartDay)) {
            const QString value = line.mid(kKeyStartDay.size());
            prefs.StartDayofWeek =
                (value == kStartSaturday || value == kStartMonday || value == kStartSunday) ? value : kStartMonday;
        } else if (line.startsWith(kKeyShowTips)) {
            const QString value = line.mid(kKeyShowTips.size());
            prefs.ShowTipsAtStartup = (value == kNo || value == kYes) ? value : kYes;
        } else if (line.startsWith(kKeyCurrentTip)) {
            const std::optional<int> value = readNumber(line.mid(kKeyCurrentTip.size()));
            if (!value)
                return PreferencesReadResult::Stopped;
            prefs.CurrentTip = *value;
        }
    }
    return PreferencesReadResult::Complete;
}

QByteArray preferencesText(const Preferences &prefs)
{
    const bool normal = prefs.FormMainState == kWindowNormal;
    auto placement = [normal](int value) { return QString::number(normal ? value : 0); };

    const QStringList lines = {
        kSectionWindow,
        kKeyState + QString::number(prefs.FormMainState),
        kKeyLocationX + placement(prefs.FormMainLocationX),
        kKeyLocationY + placement(prefs.FormMainLocationY),
        kKeySizeX + placement(prefs.FormMainSizeX),
        kKeySizeY + placement(prefs.FormMainSizeY),
        QString(),
        kSectionOptions,
        kKeyActiveTerm + prefs.ActiveTerm,
        kKeyStartDay + prefs.StartDayofWeek,
        kKeyShowTips + prefs.ShowTipsAtStartup,
        kKeyCurrentTip + QString::number(prefs.CurrentTip),
    };
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += codec1252::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool WritePreferences(const Folder &dataFolder, const Preferences &prefs)
{
    return dataFolder.saveWhole(kPreferencesFileName, preferencesText(prefs));
}
