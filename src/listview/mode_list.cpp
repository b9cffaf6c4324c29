#include "mode_list.h"

#include "record_store.h"

QString fitText(const QString &value, double columnWidth, const TextWidth &width)
{
    QString text = value + QLatin1Char(' ');
    const double room = columnWidth - 105;
    while (!text.isEmpty() && width(text) > room)
        text.chop(1);
    return text;
}

QString clockTextOfMinutes(int minutes)
{
    const int m = qMax(0, minutes);
    return encoding::clockText(qMin(99, m / 60), m % 60);
}

bool hasActiveTerm(const QString &ActiveTermName)
{
    return !ActiveTermName.isEmpty() && ActiveTermName != kDeletedRecordMark;
}
