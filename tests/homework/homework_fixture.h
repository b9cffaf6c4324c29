/*
 * Fills the parallel lists of a record store in memory, without calling its load or save
 * functions. Each helper appends one entry to each list it touches, so the same index describes
 * one record throughout. Classes link to terms, and assignments to classes, by ID strings that
 * come from the caller unchecked.
 */
#pragma once

// Terms, classes, assignments and study sessions put straight into a record
// store's lists, as the loaders and the flows leave them.

#include "record_store.h"
#include "values/date_text.h"

#include <QDate>
#include <QString>

inline void addClass(RecordStore &store, const QString &id, const QString &termLink, const QString &name)
{
    store.classes.ClassID.append(id);
    store.classes.ClassTermLink.append(termLink);
    store.classes.ClassName.append(name);
    store.classes.ClassForeColor.append(QStringLiteral("Black"));
    store.classes.ClassBackColor.append(QStringLiteral("White"));
    store.classes.ClassNotes.append(QString());
}

// The default classLink "1" fits a class added with the ID "1"; a test with other class IDs must
// set it.
struct AssignmentFields
{
    QString id;
    QString classLink = QStringLiteral("1");
    QDate due = QDate(2026, 3, 12);
    QString estTime = QStringLiteral("00 : 30");
    QString description = QStringLiteral("Reading");
    QString done = QStringLiteral("False");
    QString grade; // no grade: the stored " " reads as ""
    QString weight = QStringLiteral("5");
};

inline void addAssignment(RecordStore &store, const AssignmentFields &f)
{
    // The number is taken before the first append, so the first assignment gets "1". An empty id
    // falls back to that number, while a given id may differ from it.
    AssignmentLists &a = store.assignments;
    const QString number = QString::number(a.count() + 1);
    a.AssignmentRecordNo.append(number);
    a.AssignmentID.append(f.id.isEmpty() ? number : f.id);
    a.AssignmentClassLink.append(f.classLink);
    a.AssignmentDate.append(datetext::format(f.due));
    a.AssignmentType.append(QStringLiteral("Assignment"));
    a.AssignmentDifficulty.append(QStringLiteral("Average"));
    a.AssignmentEstTime.append(f.estTime);
    a.AssignmentDescription.append(f.description);
    a.AssignmentDone.append(f.done);
    a.AssignmentGrade.append(f.grade);
    a.AssignmentWeight.append(f.weight);
    a.AssignmentReminder.append(QStringLiteral("1 Day"));
}

inline void addSession(RecordStore &store, const QString &linkID, const QString &length,
                       QDate date = QDate(2026, 3, 9))
{
    StudySessionLists &s = store.studySessions;
    // Sessions are numbered by list position, whichever assignment linkID names.
    s.StudySessionRecordNo.append(QString::number(s.count() + 1));
    s.StudySessionLinkID.append(linkID);
    s.StudySessionLength.append(length);
    s.StudySessionDate.append(datetext::format(date));
}
