/*
 * Starts from the struct's default values and overwrites a member only when a line of the file
 * gives its key a non-empty value, so a file that cannot be opened yields the defaults unchanged.
 */
#include "program_settings.h"

#include "drive/regular_file.h"

#include <QFile>
#include <QStringDecoder>

ProgramSettings ReadProgramSettings(const QString &path)
{
    ProgramSettings settings;
    QFile file;
    if (!openRegularFile(file, path, QIODevice::ReadOnly))
        return settings;

    const struct
    {
        QLatin1StringView key;
        QString ProgramSettings::*member;
    } table[] = {
        {QLatin1StringView("HelpViewer"), &ProgramSettings::HelpViewer},
        {QLatin1StringView("MediaPlayer"), &ProgramSettings::MediaPlayer},
        {QLatin1StringView("HomeworkHelpPageAddress"), &ProgramSettings::HomeworkHelpPageAddress},
        {QLatin1StringView("WebSiteAddress"), &ProgramSettings::WebSiteAddress},
        {QLatin1StringView("ContactPageAddress"), &ProgramSettings::ContactPageAddress},
    };

    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') || line.startsWith(u'['))
            continue;
        // The first equals sign splits the line, so later ones stay in the value:
        // "MediaPlayer=a=b" gives "a=b". A position of -1 means there is none, 0 that the key is
        // empty; both lines are skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QStringView key = line.left(equals).trimmed();
        const QStringView value = line.mid(equals + 1).trimmed();
        if (value.isEmpty())
            continue;
        // Keys must match in letter case too. When a key is repeated, its last non-empty value
        // stands.
        for (const auto &entry : table)
            if (key == entry.key)
                settings.*entry.member = value.toString();
    }
    return settings;
}
