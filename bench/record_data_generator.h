/*
 * Builds made-up planner records in field lists or single-record buffers, has recordformat turn
 * each into bytes, and writes each file in one go from memory. There are two entry points:
 * generate() gives a broad mix with deleted and detached records, generateBusyTerm() loads almost
 * all the work onto one large active term. Both pass a single seeded generator by reference
 * through the helpers, so the order of calls is part of the result: a draw added, dropped or moved
 * changes the values drawn after it. Record numbers start at 1, and so do the positions in the
 * field lists. The target folder must exist already, since opening a file does not create it.
 */
#pragma once

// Writes the seven record files at the data limit (32,767 records each) in a
// realistic mix: many terms of which one is active, eight classes a term, a
// quarter of the assignments in the active term, notes of every length, a
// few deleted and detached records. Deterministic for a given seed.

#include "event_data_generator.h"

#include "record_format.h"
#include "record_store.h"
#include "values/date_text.h"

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
// With 32,767 records, kTermsWithClasses is 32,774 / 8 = 4096. Term 4096 gets only the 7 classes
// left over, so the active term is 4095.
inline constexpr int kActiveTerm = kTermsWithClasses - 1;

// Returns exactly `length` characters, and an empty string for 0. Words are added until the length
// is reached and the surplus is cut off: for 5, "chapter " becomes "chapt". The number of draws
// depends on the words picked.
inline QString text(QRandomGenerator &rng, int length)
{
    static const QString words[] = {QStringLiteral("read "),   QStringLiteral("chapter "), QStringLiteral("essay "),
                                    QStringLiteral("notes "),  QStringLiteral("review "),  QStringLiteral("lab "),
                                    QStringLiteral("problems "), QStringLiteral("draft\r\n")};
    QString out;
    // The longest word has 9 characters and is added at length - 1 at the latest, so the text
    // never outgrows this before the cut.
    out.reserve(length + 10);
    while (out.size() < length)
        out += words[rng.bounded(8)];
    out.truncate(length);
    return out;
}

// A day from 2000/01/01 to 2009/12/28 as text; generateBusyTerm relies on that upper end for its
// past terms.
inline QString date(QRandomGenerator &rng)
{
    return QDate(2000, 1, 1).addDays(rng.bounded(3650)).toString(QStringLiteral("yyyy/MM/dd"));
}

// Replaces a file that is already there. A short write counts as failure, just as a failed open
// does.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Writes kRecords records, each made by `append(bytes, i)`, as the file `name`.
template <typename Append>
bool writeRecords(const QDir &dir, const QString &name, Append &&append)
{
    QByteArray bytes;
    // `append` is called once for each number, in rising order from 1. Callers that grow a list
    // inside `append` depend on this.
    for (int i = 1; i <= kRecords; ++i)
        append(bytes, i);
    return writeFile(dir.filePath(name), bytes);
}

// "None" stays last: taskRecord picks among the first few entries, so a count of 4 would leave it
// out and 5 takes it in.
inline const QString kReminders[] = {QStringLiteral("1 Day"), QStringLiteral("2 Days"), QStringLiteral("7 Days"),
                                     QStringLiteral("14 Days"), QStringLiteral("None")};

inline void appendClassRecord(ClassLists &classes, int id, int termLink, const QString &name, QRandomGenerator &rng)
{
    static const QString colours[] = {QStringLiteral("Black"),        QStringLiteral("Navy"),
                                      QStringLiteral("LightYellow"),  QStringLiteral("MediumPurple"),
                                      QStringLiteral("White"),        QStringLiteral("Tomato")};
    classes.ClassID.append(QString::number(id));
    classes.ClassTermLink.append(QString::number(termLink));
    classes.ClassName.append(name);
    // The two colours are drawn apart, so a class can get the same one for both. The bound of 6
    // must follow the size of the table.
    classes.ClassForeColor.append(colours[rng.bounded(6)]);
    classes.ClassBackColor.append(colours[rng.bounded(6)]);
    classes.ClassNotes.append(text(rng, int(rng.bounded(120))));
}

// Task i dated `date`, of any type, done one time in `doneOneIn`, with a
// note as long as i % 846 and one of the first `reminders` reminders.
inline TaskBuffer taskRecord(QRandomGenerator &rng, int i, QDate date, const QString &description, int doneOneIn,
                             int reminders)
{
    static const QString types[] = {QStringLiteral("School"), QStringLiteral("Home"), QStringLiteral("Personal"),
                                    QStringLiteral("Work")};
    TaskBuffer t;
    t.CurrentTaskRecordNo = t.CurrentTaskID = QString::number(i);
    t.CurrentTaskDate = date;
    t.CurrentTaskDescription = description;
    t.CurrentTaskDateExists = kTrueText;
    t.CurrentTaskType = types[rng.bounded(4)];
    t.CurrentTaskPriority = QStringLiteral("Medium");
    // Done when the highest value is drawn: for 2 that is 1 out of 0 and 1, for 3 it is 2 out of 0
    // to 2. `doneOneIn` must be at least 1.
    t.CurrentTaskDone = int(rng.bounded(doneOneIn)) == doneOneIn - 1 ? kTrueText : kFalseText;
    // Lengths run from 0 to 845 and start over: task 845 has 845 characters, task 846 has none,
    // task 847 has one.
    t.CurrentTaskNotes = text(rng, i % 846);
    t.CurrentTaskReminder = kReminders[rng.bounded(reminders)];
    return t;
}

// Writes the seven files into `dataPath`. Returns false when a file cannot be written.
inline bool generate(const QString &dataPath, quint32 seed = 1953)
{
    QRandomGenerator rng(seed);
    const QDir dir(dataPath);
    const QString rem[] = {QStringLiteral("1 Day"), QStringLiteral("2 Days"), QStringLiteral("7 Days"),
                           QStringLiteral("14 Days"), QStringLiteral("None")};
    auto number = [](int n) { return QString::number(n); };
    // True in about `percent` of 100 calls. Each call uses up one draw, whatever the answer.
    auto deleted = [&](int percent) { return int(rng.bounded(100)) < percent; };

    QByteArray bytes;
    {
        TermLists terms;
        for (int i = 1; i <= kRecords; ++i) {
            terms.TermID.append(number(i));
            // The draw stands before the test for the active term, so that term takes its draw
            // too. Swapping the two would shift all later values. The active term itself is never
            // marked deleted.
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
        // Classes fill the terms in blocks of eight: class 8 goes to term 1, class 9 to term 2,
        // class 32,767 to term 4096.
        for (int i = 1; i <= kRecords; ++i)
            appendClassRecord(classes, i, (i - 1) / kClassesPerTerm + 1,
                              deleted(3) ? kDeletedRecordMark : QStringLiteral("Class %1").arg(i), rng);
        if (!writeRecords(dir, QStringLiteral("Classes.txt"),
                          [&](QByteArray &out, int i) { recordformat::appendClass(out, classes, i); }))
            return false;
    }
    // For term 4095 this is 4094 * 8 + 1 = 32,753, so its classes are 32,753 to 32,760. The
    // remaining assignments draw from 1 to 32,752, which leaves the classes of term 4096 without
    // any.
    const int firstActiveClass = (kActiveTerm - 1) * kClassesPerTerm + 1;
    const int activeClasses = kClassesPerTerm;
    {
        // The buffer still holds the records of Terms.txt, which would otherwise be written into
        // this file as well.
        bytes.clear();
        const QString types[] = {QStringLiteral("Assignment"), QStringLiteral("Test"), QStringLiteral("Quiz"),
                                 QStringLiteral("Reading"), QStringLiteral("Project")};
        for (int i = 1; i <= kRecords; ++i) {
            // A quarter in the active term, the rest spread over the others.
            const int classId = rng.bounded(4) == 0 ? firstActiveClass + int(rng.bounded(activeClasses))
                                                    : 1 + int(rng.bounded(firstActiveClass - 1));
            // Values in a braced list are evaluated from left to right, which fixes the order of
            // the draws inside it. As arguments of an ordinary call their order would be left to
            // the compiler.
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
            // Decided once, because link and text must agree: a detached note has the detached
            // link and no text. The others link to any number from 1 to kRecords, so several notes
            // can share one.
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
            // Reads entry i of the lists, so its four fields must have been appended first.
            recordformat::appendStudySession(bytes, work, i);
        }
        if (!writeFile(dir.filePath(QStringLiteral("StudySessions.txt")), bytes))
            return false;
    }
    if (!writeRecords(dir, QStringLiteral("Tasks.txt"), [&](QByteArray &out, int i) {
            const QDate day = datetext::parse(date(rng));
            const QString description = deleted(3) ? kDeletedRecordMark : text(rng, 5 + int(rng.bounded(55)));
            recordformat::appendTask(out, taskRecord(rng, i, day, description, 2, 5));
        }))
        return false;
    {
        bytes.clear();
        const QString recurrences[] = {QStringLiteral("None"), QStringLiteral("Day"), QStringLiteral("Month"),
                                       QStringLiteral("Year")};
        for (int i = 1; i <= kRecords; ++i) {
            // The day mask is the same whatever the recurrence, and an end date is drawn even when
            // the end flag is False.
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

// The drive a start is measured on: all seven files at the limit; the last
// term is active, runs around `today` and has kBusyTermClasses classes; every
// assignment is in that term, each with a note and a study session; tasks are
// dated around today; events are of every recurrence kind. Deterministic.
inline constexpr int kBusyTermClasses = 3000;

inline bool generateBusyTerm(const QString &dataPath, QDate today, quint32 seed = 2511)
{
    QRandomGenerator rng(seed);
    const QDir dir(dataPath);
    const QString grades[] = {QString(), QStringLiteral("A"), QStringLiteral("B+"), QStringLiteral("C"),
                              QStringLiteral("D-"), QStringLiteral("E")};
    const QString types[] = {QStringLiteral("Assignment"), QStringLiteral("Test"), QStringLiteral("Quiz"),
                             QStringLiteral("Reading"), QStringLiteral("Project")};
    // Both ends are included: around(60, 60) draws 0 to 120 and gives 60 days before to 60 days
    // after today, around(60, 0) never gives a day after today.
    auto around = [&](int before, int after) { return today.addDays(int(rng.bounded(before + after + 1)) - before); };
    const int activeTerm = kRecords;
    // 32,767 - 3,000 + 1 = 29,768. The classes below it fill terms 1 to 3721 in blocks of eight,
    // and the terms between those and the active one stay without classes.
    const int firstActiveClass = kRecords - kBusyTermClasses + 1;

    TermLists terms;
    for (int i = 1; i <= kRecords; ++i) {
        const bool active = i == activeTerm;
        terms.TermID.append(QString::number(i));
        terms.TermName.append(QStringLiteral("Term %1").arg(i));
        // The active term spans the same 60 days either way as the assignments' due dates, so none
        // falls outside it. The other terms end on 2010/01/01, after the latest start that date()
        // can draw.
        terms.TermStart.append(active ? datetext::format(today.addDays(-60)) : date(rng));
        terms.TermEnd.append(datetext::format(active ? today.addDays(60) : QDate(2010, 1, 1)));
    }
    ClassLists classes;
    for (int i = 1; i <= kRecords; ++i)
        appendClassRecord(classes, i, i >= firstActiveClass ? activeTerm : 1 + (i - 1) / kClassesPerTerm,
                          QStringLiteral("Class %1").arg(i), rng);
    StudySessionWorkSet work;
    // Appends to `work` and then reads entry i back, which fits only when it is called for 1, 2, 3
    // and so on without gaps, as writeRecords does.
    auto session = [&](QByteArray &out, int i) {
        work.StudySessionWorkRecordNo.append(QString::number(i));
        work.StudySessionWorkLinkID.append(QString::number(i));
        work.StudySessionWorkLength.append(encoding::durationText(0, 15 + int(rng.bounded(45))));
        work.StudySessionWorkDate.append(datetext::format(around(60, 0)));
        recordformat::appendStudySession(out, work, i);
    };
    auto assignment = [&](QByteArray &out, int i) {
        const int classId = firstActiveClass + int(rng.bounded(kBusyTermClasses));
        const QDate due = around(60, 60);
        const QString type = types[rng.bounded(5)];
        const QString estimate = encoding::durationText(int(rng.bounded(4)), int(rng.bounded(60)));
        const QString description = text(rng, 5 + int(rng.bounded(45)));
        const QString done = rng.bounded(3) == 0 ? kTrueText : kFalseText;
        // Drawn independently of `done`, so an unfinished assignment can have a grade; one in six
        // has an empty one.
        const QString grade = grades[rng.bounded(6)];
        const QString weight = QString::number(1 + int(rng.bounded(100)));
        recordformat::appendAssignment(out, AssignmentBuffer{QString::number(i), QString::number(i),
                                                             QString::number(classId), due, type,
                                                             QStringLiteral("Average"), estimate, description, done,
                                                             grade, weight, kReminders[rng.bounded(5)]});
    };
    EventLists events;
    // fillEvents has its own generator with a fixed seed, so `seed` changes only the notes of the
    // events.
    fillEvents(events, kRecords, today);
    auto event = [&](QByteArray &out, int i) {
        const EventLists &e = events;
        // The buffer is filled by position, and its order is not that of the lists: the reminder
        // comes right after the time. The empty notes from fillEvents are replaced by generated
        // text.
        recordformat::appendEvent(
            out, EventBuffer{e.EventRecordNo.at(i), e.EventID.at(i), datetext::parse(e.EventDate.at(i)),
                             e.EventDescription.at(i), e.EventType.at(i), e.EventTime.at(i), e.EventReminder.at(i),
                             e.EventRecurrence.at(i), e.EventSameDate.at(i), e.EventRepeatNumber.at(i),
                             e.EventRepeatDay.at(i), e.EventRepeatDaily.at(i), e.EventEnd.at(i),
                             datetext::parse(e.EventEndDate.at(i)), text(rng, i % 796)});
    };
    // Runs from left to right and stops at the first file that fails, leaving the earlier ones on
    // disk. The later files make their draws while being written, so reordering them changes the
    // data for the same seed.
    return writeRecords(dir, QStringLiteral("Terms.txt"),
                        [&](QByteArray &out, int i) { recordformat::appendTerm(out, terms, i); })
        && writeRecords(dir, QStringLiteral("Classes.txt"),
                        [&](QByteArray &out, int i) { recordformat::appendClass(out, classes, i); })
        && writeRecords(dir, QStringLiteral("Assignments.txt"), assignment)
        && writeRecords(dir, QStringLiteral("Notes.txt"),
                        [&](QByteArray &out, int i) {
                            // Note i links to number i, one note for each assignment. Lengths run
                            // from 0 to 1450, so every 1451st note is empty.
                            recordformat::appendNote(out, NoteBuffer{QString::number(i), QString::number(i),
                                                                     text(rng, i % 1451)});
                        })
        && writeRecords(dir, QStringLiteral("StudySessions.txt"), session)
        && writeRecords(dir, QStringLiteral("Tasks.txt"),
                        [&](QByteArray &out, int i) {
                            const QDate day = around(180, 180);
                            const QString description = text(rng, 5 + int(rng.bounded(55)));
                            recordformat::appendTask(out, taskRecord(rng, i, day, description, 3, 5));
                        })
        && writeRecords(dir, QStringLiteral("Events.txt"), event);
}

} // namespace benchdata
