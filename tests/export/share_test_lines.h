#pragma once

// Share lines built field by field for the tests, the records they hold,
// and file helpers.

#include "share_line.h"

#include <QByteArray>
#include <QFile>

// The bytes of a file; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` as the whole file; false when it could not.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// `text` followed by blanks up to `width` bytes.
inline QByteArray padded(const QByteArray &text, int width)
{
    return text + QByteArray(width - text.size(), ' ');
}

// Task "Plan trip", deadline 2024-03-05, Home, High, notes "a", line break, "b".
inline TaskShare planTrip()
{
    TaskShare t;
    t.Description = QStringLiteral("Plan trip");
    t.DateExists = true;
    t.Date = QDate(2024, 3, 5);
    t.Type = QStringLiteral("Home");
    t.Priority = QStringLiteral("High");
    t.Notes = QStringLiteral("a\nb");
    return t;
}

inline QByteArray planTripLine()
{
    return "TASK" + padded("Plan trip", 60) + "True " + padded("2024/03/05", 15) + padded("Home", 10) +
           padded("High", 10) + padded("a\x0B\nb", 845);
}

// A weekly event on Monday, Wednesday and Friday.
inline EventShare weeklyEvent()
{
    EventShare e;
    e.Description = QStringLiteral("Swim practice");
    e.Date = QDate(2024, 3, 4);
    e.Type = QStringLiteral("Recreation");
    e.Time = QStringLiteral("4:30 pm");
    e.Recurrence = QStringLiteral("Day");
    e.SameDate = false;
    e.RepeatNumber = QStringLiteral("First");
    e.RepeatDay = QStringLiteral("Monday");
    e.RepeatDaily = {true, false, true, false, true, false, false};
    e.End = true;
    e.EndDate = QDate(2024, 6, 28);
    e.Notes = QStringLiteral("Bring towel");
    return e;
}

inline AssignmentShare artEssay()
{
    AssignmentShare a;
    a.ClassName = QStringLiteral("Art/History");
    a.Description = QStringLiteral("  Essay on Monet");
    a.Date = QDate(2024, 3, 5);
    a.Type = QStringLiteral("Report");
    a.Difficulty = QStringLiteral("Hard");
    a.EstTime = QStringLiteral("02 : 30");
    a.Weight = QStringLiteral("100");
    a.Notes = QStringLiteral("Two pages\nCite sources");
    return a;
}
