#pragma once

// A drive with the term "Spring 2026" (ID 1) and its classes Math (1) and
// History (2), Art (3) deleted, record files that start with filler records
// of no loaded assignment, and a store loaded from it as at start-up.

#include "../core/record_test_fixture.h"

#include "active_term.h"
#include "fake_homework_forms.h"

#include <QByteArray>
#include <QDate>

struct AssignmentDrive
{
    // `assignments`, `notes` and `sessions` filler records of another term
    // (and detached ones) come first, then `extra...` bytes.
    AssignmentDrive(int assignments = 0, int notes = 0, int sessions = 0, const QByteArray &extraAssignments = {},
                    const QByteArray &extraNotes = {}, const QByteArray &extraSessions = {})
    {
        write(QStringLiteral("Terms.txt"),
              termRec("1", "Spring 2026", "2026/01/12", "2026/05/29") + termRec("2", "Fall 2025"));
        write(QStringLiteral("Classes.txt"),
              classRec("1", "1", "Math") + classRec("2", "1", "History") + classRec("3", "1", "DELETED RECORD")
                  + classRec("9", "2", "Old"));
        write(QStringLiteral("Assignments.txt"),
              recordsOf(assignments, [](int i) { return assignmentRec(i, "9"); }) + extraAssignments);
        write(QStringLiteral("Notes.txt"), recordsOf(notes, [](int i) { return noteRec(i, "0", ""); }) + extraNotes);
        write(QStringLiteral("StudySessions.txt"),
              recordsOf(sessions, [](int i) { return sessionRec(i, "-1"); }) + extraSessions);
        d.store.LoadTermsAndClasses();
        SetActiveTerm(d.store, QStringLiteral("Spring 2026"));
    }

    void write(const QString &name, const QByteArray &bytes) const { d.write(name, bytes); }
    QByteArray read(const QString &name) const { return d.read(name); }

    // Field `offset`/`width` of record `no` (from 1) of a file of
    // `length`-byte records, without its trailing blanks and NULs.
    QByteArray field(const QString &name, int length, int no, int offset, int width) const
    {
        QByteArray f = read(name).mid(qsizetype(no - 1) * length + offset, width);
        while (f.endsWith(' ') || f.endsWith('\0'))
            f.chop(1);
        return f;
    }
    QByteArray assignmentField(int no, int offset, int width) const
    {
        return field(QStringLiteral("Assignments.txt"), 160, no, offset, width);
    }
    QByteArray noteField(int no, int offset, int width) const
    {
        return field(QStringLiteral("Notes.txt"), 1500, no, offset, width);
    }
    QByteArray sessionField(int no, int offset, int width) const
    {
        return field(QStringLiteral("StudySessions.txt"), 55, no, offset, width);
    }

    RecordDrive d;
    RecordStore &store = d.store;
    RecordingMessageService &messages = d.messages;
    FakeHomeworkForms forms;
    ScopedFixedClock clock;
};
