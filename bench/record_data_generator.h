#pragma once

// Writes the seven record files at the data limit (32,767 records each) in a
// realistic mix: many terms of which one is active, eight classes a term, a
// quarter of the assignments in the active term, notes of every length, a
// few deleted and detached records. Deterministic for a given seed.

#include "date_text.h"
#include "record_format.h"
#include "record_store.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

namespace benchdata {

inline constexpr int kRecords = kMaxRecords;
inline constexpr int kClassesPerTerm = 8;
// Terms 1 .. kTermsWithClasses have classes; the last but one (the last
// with all eight) is active.
inline constexpr int kTermsWithClasses = (kRecords + kClassesPerTerm - 1) / kClassesPerTerm;
inline constexpr int kActiveTerm = kTermsWithClasses - 1;

inline QString text(QRandomGenerator &rng, int length)
{
    static const QString words[] = {QStringLiteral("read "),   QStringLiteral("chapter "), QStringLiteral("essay "),
                                    QStringLiteral("notes "),  QStringLiteral("review "),  QStringLiteral("lab "),
                                    QStringLiteral("problems "), QStringLiteral("draft\r\n")};
    QString out;
    out.reserve(length + 10);
    while (out.size() < length)
        out += words[rng.bounded(8)];
    out.truncate(length);
    return out;
}

inline QString date(QRandomGenerator &rng)
{
    return QDate(2000, 1, 1).addDays(rng.bounded(3650)).toString(QStringLiteral("yyyy/MM/dd"));
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Writes the seven files into `dataPath`. Returns false when a file cannot be written.
inline bool generate(const QString &dataPath, quint32 seed = 1953)
{
    QRandomGenerator rng(seed);
    const QDir dir(dataPath);
    const QString rem[] = {QStringLiteral("1 Day"), QStringLiteral("2 Days"), QStringLiteral("7 Days"),
                           QStringLiteral("14 Days"), QStringLiteral("None")};
    const QString colours[] = {QStringLiteral("Black"), QStringLiteral("Navy"), QStringLiteral("LightYellow"),
                               QStringLiteral("MediumPurple"), QStringLiteral("White"), QStringLiteral("Tomato")};
    auto number = [](int n) { return QString::number(n); };
    auto deleted = [&](int percent) { return int(rng.bounded(100)) < percent; };

    QByteArray bytes;
    {
        TermLists terms;
        for (int i = 1; i <= kRecords; ++i) {
            terms.TermID.append(number(i));
            terms.TermName.append(deleted(5) && i != kActiveTerm ? kDeletedRecordMark
                                                                 : QStringLiteral("Term %1").arg(i));
            terms.TermStart.append(date(rng));
            terms.TermEnd.append(date(rng));
        }
        for (int i = 1; i <= kRecords; ++i)
            recordformat::appendTerm(bytes, terms, i);
        if (!writeFile(dir.filePath(QStringLiteral("Terms.txt")), bytes))
            return false;
    }
    {
        ClassLists classes;
        for (int i = 1; i <= kRecords; ++i) {
            classes.ClassID.append(number(i));
            classes.ClassTermLink.append(number((i - 1) / kClassesPerTerm + 1));
            classes.ClassName.append(deleted(3) ? kDeletedRecordMark : QStringLiteral("Class %1").arg(i));
            classes.ClassForeColor.append(colours[rng.bounded(6)]);
            classes.ClassBackColor.append(colours[rng.bounded(6)]);
            classes.ClassNotes.append(text(rng, int(rng.bounded(120))));
        }
        bytes.clear();
        for (int i = 1; i <= kRecords; ++i)
            recordformat::appendClass(bytes, classes, i);
        if (!writeFile(dir.filePath(QStringLiteral("Classes.txt")), bytes))
            return false;
    }
    const int firstActiveClass = (kActiveTerm - 1) * kClassesPerTerm + 1;
    const int activeClasses = kClassesPerTerm;
    {
        bytes.clear();
        const QString types[] = {QStringLiteral("Assignment"), QStringLiteral("Test"), QStringLiteral("Quiz"),
                                 QStringLiteral("Reading"), QStringLiteral("Project")};
        for (int i = 1; i <= kRecords; ++i) {
            // A quarter in the active term, the rest spread over the others.
            const int classId = rng.bounded(4) == 0 ? firstActiveClass + int(rng.bounded(activeClasses))
                                                    : 1 + int(rng.bounded(firstActiveClass - 1));
            AssignmentBuffer a{number(i),
                               number(i),
                               number(classId),
                               QDate(2000, 1, 1).addDays(rng.bounded(3650)),
                               types[rng.bounded(5)],
                               QStringLiteral("Average"),
                               QStringLiteral("01 : 30"),
                               deleted(3) ? kDeletedRecordMark : text(rng, 5 + int(rng.bounded(45))),
                               rng.bounded(2) ? kTrueText : kFalseText,
                               QStringLiteral("B+"),
                               number(1 + int(rng.bounded(100))),
                               rem[rng.bounded(4)]};
            recordformat::appendAssignment(bytes, a);
        }
        if (!writeFile(dir.filePath(QStringLiteral("Assignments.txt")), bytes))
            return false;
    }
    {
        bytes.clear();
        for (int i = 1; i <= kRecords; ++i) {
            const bool detached = deleted(5);
            NoteBuffer n{number(i), detached ? kDetachedNoteLink : number(1 + int(rng.bounded(kRecords))),
                         detached ? QString() : text(rng, i % 1451)};
            recordformat::appendNote(bytes, n);
        }
        if (!writeFile(dir.filePath(QStringLiteral("Notes.txt")), bytes))
            return false;
    }
    {
        bytes.clear();
        StudySessionWorkSet work;
        for (int i = 1; i <= kRecords; ++i) {
            work.StudySessionWorkRecordNo.append(number(i));
            work.StudySessionWorkLinkID.append(deleted(3) ? kRemovedSessionLink
                                                          : number(1 + int(rng.bounded(kRecords))));
            work.StudySessionWorkLength.append(QStringLiteral("00 : 45"));
            work.StudySessionWorkDate.append(date(rng));
            recordformat::appendStudySession(bytes, work, i);
        }
        if (!writeFile(dir.filePath(QStringLiteral("StudySessions.txt")), bytes))
            return false;
    }
    {
        bytes.clear();
        const QString types[] = {QStringLiteral("School"), QStringLiteral("Home"), QStringLiteral("Personal"),
                                 QStringLiteral("Work")};
        for (int i = 1; i <= kRecords; ++i) {
            TaskBuffer t{number(i),
                         number(i),
                         datetext::parse(date(rng)),
                         deleted(3) ? kDeletedRecordMark : text(rng, 5 + int(rng.bounded(55))),
                         kTrueText,
                         types[rng.bounded(4)],
                         QStringLiteral("Medium"),
                         rng.bounded(2) ? kTrueText : kFalseText,
                         text(rng, i % 846),
                         rem[rng.bounded(5)]};
            recordformat::appendTask(bytes, t);
        }
        if (!writeFile(dir.filePath(QStringLiteral("Tasks.txt")), bytes))
            return false;
    }
    {
        bytes.clear();
        const QString recurrences[] = {QStringLiteral("None"), QStringLiteral("Day"), QStringLiteral("Month"),
                                       QStringLiteral("Year")};
        for (int i = 1; i <= kRecords; ++i) {
            EventBuffer e{number(i),
                          number(i),
                          datetext::parse(date(rng)),
                          deleted(3) ? kDeletedRecordMark : text(rng, 5 + int(rng.bounded(55))),
                          QStringLiteral("Birthday"),
                          QStringLiteral("7:30 pm"),
                          rem[rng.bounded(5)],
                          recurrences[rng.bounded(4)],
                          kFalseText,
                          QStringLiteral("First"),
                          QStringLiteral("Day"),
                          QStringLiteral("TFTFTFF"),
                          rng.bounded(2) ? kTrueText : kFalseText,
                          datetext::parse(date(rng)),
                          text(rng, i % 796)};
            recordformat::appendEvent(bytes, e);
        }
        if (!writeFile(dir.filePath(QStringLiteral("Events.txt")), bytes))
            return false;
    }
    return true;
}

} // namespace benchdata
