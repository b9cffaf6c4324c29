/*
 * Gives record tests a store on a temporary drive and byte images to put there. The typed
 * builders, such as termRec and eventRec, hand a list of fields to recordOf, which cuts or pads
 * each one to its width inside a record of fixed length; recordsOf joins such records end to end.
 * A test writes these bytes through RecordDrive, works with its store and can compare what it
 * reads back. saveTask takes the other way and lets the store write the record.
 */
#pragma once

// Record bytes for the record store tests, laid out field by field from the
// file tables (offset, width), independently of the store's own writers.

#include "preferences.h"
#include "record_store.h"
#include "test_support.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

// A drive with its folders made, a store on it and a recorder for the boxes.
struct RecordDrive
{
    // Members are initialised in this order: the paths come from the drive, and the store is built
    // on the paths. Moving one above what it needs would use it before it exists.
    TempDrive drive;
    DataPaths paths = drive.initPaths();
    RecordStore store{paths};
    RecordingMessageService messages;

    void write(const QString &name, const QByteArray &bytes) const { drive.writeDataFile(name, bytes); }
    QByteArray read(const QString &name) const { return drive.readDataFile(name); }
    QString path(const QString &name) const { return paths.dataFile(name); }
};

// A normal window at 80, 60, 640 x 481 with `term` active.
inline Preferences somePreferences(const QString &term)
{
    // Fields not set here keep the defaults that Preferences gives them.
    Preferences p;
    p.FormMainLocationX = 80;
    p.FormMainLocationY = 60;
    p.FormMainSizeX = 640;
    p.FormMainSizeY = 481;
    p.ActiveTerm = term;
    return p;
}

// Fills CurrentTask as task `no` and saves it at `recordNo` (0 appends).
inline bool saveTask(RecordStore &s, int no, int recordNo)
{
    const QString n = QString::number(no);
    TaskBuffer &t = s.CurrentTask;
    // Starts from an empty buffer, so nothing of a task saved or loaded earlier ends up in this
    // record.
    t = TaskBuffer{};
    // Number and ID both come from `no`, not from `recordNo`: saveTask(s, 7, 2) writes "7" and
    // "Task 7" at record 2.
    t.CurrentTaskRecordNo = n;
    t.CurrentTaskID = n;
    t.CurrentTaskDescription = QStringLiteral("Task ") + n;
    t.CurrentTaskDateExists = QStringLiteral("True");
    t.CurrentTaskDate = QDate(2008, 3, 9);
    t.CurrentTaskType = QStringLiteral("School");
    t.CurrentTaskPriority = QStringLiteral("High");
    t.CurrentTaskDone = QStringLiteral("False");
    t.CurrentTaskReminder = QStringLiteral("None");
    return s.SaveTaskRecord(recordNo);
}

// The text of the file error box; `reason` is the sentence some carry.
inline QString fileErrorText(const QString &action, const QString &name, const QString &reason = {})
{
    // Tests compare the whole text, so line ends and blanks count. A reason brings its own
    // following blank; without one, the second paragraph starts at "Do not".
    return QStringLiteral("Error ") + action + QStringLiteral(" the file: ") + name + QStringLiteral("\r\n\r\n")
           + (reason.isEmpty() ? QString() : reason + QLatin1Char(' '))
           + QStringLiteral("Do not continue working. Exit and restart Brindlecove. If the error continues, "
                            "see the Help for more information.");
}

struct FieldBytes
{
    // Counted in bytes from the start of the record, beginning at 0.
    int offset;
    int width;
    QByteArray text; // Windows-1252 bytes, padded with blanks to the width
};

// One record of `length` bytes filled with `fill` (NUL or blank), with each
// field written left-aligned and padded with blanks.
inline QByteArray recordOf(int length, char fill, std::initializer_list<FieldBytes> fields)
{
    // Bytes that no field covers keep `fill`. For example, length 8 with NUL and the fields {0, 3,
    // "12345"} and {5, 2, "A"} gives "123", two NULs, "A", a blank and one NUL.
    QByteArray rec(length, fill);
    for (const FieldBytes &f : fields) {
        // Cutting first keeps the count of blanks on the next line from going below zero.
        QByteArray text = f.text.left(f.width);
        text.append(f.width - text.size(), ' ');
        // Puts in exactly as many bytes as it takes out, so the record keeps its length and later
        // offsets stay right, provided the field lies inside the record.
        rec.replace(f.offset, f.width, text);
    }
    return rec;
}

inline QByteArray termRec(const QByteArray &id, const QByteArray &name, const QByteArray &start = "2008/01/01",
                          const QByteArray &end = "2008/06/30")
{
    // The fields end at byte 70; the last 30 bytes are blanks from the fill.
    return recordOf(100, ' ', {{0, 5, id}, {5, 35, name}, {40, 15, start}, {55, 15, end}});
}

inline QByteArray classRec(const QByteArray &id, const QByteArray &termLink, const QByteArray &name,
                           const QByteArray &notes = "")
{
    return recordOf(615, ' ',
                    {{0, 5, id}, {5, 5, termLink}, {10, 25, name}, {35, 20, "Black"}, {55, 20, "White"},
                     {75, 500, notes}});
}

inline QByteArray assignmentRec(int no, const QByteArray &classLink, const QByteArray &description = "Homework",
                                const QByteArray &date = "2008/03/29")
{
    const QByteArray n = QByteArray::number(no);
    // The number is written twice, as record number and as ID. The fields end at byte 140, and the
    // 20 bytes after them stay NUL.
    return recordOf(160, '\0',
                    {{0, 5, n},
                     {5, 5, n},
                     {10, 5, classLink},
                     {15, 15, date},
                     {30, 10, "Test"},
                     {40, 10, "Hard"},
                     {50, 7, "01 : 30"},
                     {57, 50, description},
                     {107, 5, "False"},
                     {112, 5, "B+"},
                     {117, 3, "10"},
                     {120, 20, "2 Days"}});
}

inline QByteArray sessionRec(int no, const QByteArray &link, const QByteArray &date = "2008/03/20")
{
    return recordOf(55, '\0', {{0, 5, QByteArray::number(no)}, {5, 5, link}, {10, 10, "00 : 45"}, {20, 15, date}});
}

inline QByteArray noteRec(int no, const QByteArray &link, const QByteArray &text = "Read chapter 4")
{
    // Bytes 10 to 49 belong to no field and stay NUL. The text runs to the end of the record, so
    // anything beyond 1450 bytes is cut.
    return recordOf(1500, '\0', {{0, 5, QByteArray::number(no)}, {5, 5, link}, {50, 1450, text}});
}

inline QByteArray taskRec(int no, const QByteArray &description = "Buy paper", const QByteArray &date = "2008/03/29")
{
    const QByteArray n = QByteArray::number(no);
    return recordOf(1000, '\0',
                    {{0, 5, n},
                     {5, 5, n},
                     {10, 60, description},
                     {70, 5, "True"},
                     {75, 15, date},
                     {90, 10, "School"},
                     {100, 10, "High"},
                     {110, 5, "False"},
                     {115, 845, "notes"},
                     {960, 20, "3 Days"}});
}

inline QByteArray eventRec(int no, const QByteArray &description = "Concert", const QByteArray &date = "2008/03/29",
                           const QByteArray &endDate = "2008/12/31")
{
    const QByteArray n = QByteArray::number(no);
    // The fields follow one another without a gap up to byte 980; the last 20 bytes stay NUL.
    return recordOf(1000, '\0',
                    {{0, 5, n},
                     {5, 5, n},
                     {10, 15, date},
                     {25, 60, description},
                     {85, 10, "Personal"},
                     {95, 10, "7:30 pm"},
                     {105, 5, "Day"},
                     {110, 5, "False"},
                     {115, 10, "First"},
                     {125, 10, "Day"},
                     {135, 10, "TFTFTFF"},
                     {145, 5, "True"},
                     {150, 15, endDate},
                     {165, 795, "bring tickets"},
                     {960, 20, "1 Day"}});
}

// n records made by `make(i)` for i from 1 to n.
template<typename Make>
QByteArray recordsOf(int n, Make make)
{
    // Numbers start at 1, as record numbers do. Three session records give 165 bytes, and n of 0
    // gives an empty array.
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += make(i);
    return out;
}
