// Loads of generated record files, clean and damaged, against a plain
// reading of the same bytes: each file read whole, each record's fields cut
// out, trailing blanks removed byte by byte, decoded, and the records
// filtered by the loaders' rules on the decoded texts. Every list, counter,
// refusal and message must agree, also for a second load through the same
// store.

#include "field_text.h"
#include "record_number.h"
#include "record_store.h"
#include "record_test_fixture.h"
#include "test_main.h"
#include "test_support.h"
#include "values/codec1252.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <vector>

namespace tst_load_against_plain_reading {

namespace {

// One column of a fixed-width record: the list it fills, its byte offset and its width. The list
// is a pointer to member, so one table serves both the generator and the reading, and in
// compareLists both the loaded and the plain lists.
template <typename Lists> struct FieldAt
{
    FieldList Lists::*list;
    int offset;
    int width;
    // Default so that a table entry names it only for date columns, which plainText passes through
    // slashDate.
    bool date = false;
};

using T = TermLists;
using C = ClassLists;
using A = AssignmentLists;
using N = NoteLists;
using S = StudySessionLists;
using K = TaskLists;
using E = EventLists;

// The tables give offsets in bytes from the start of the record, and within each one a field
// starts where the one before it ends: 0+5, 5+35, 40+15, 55+15. A wrong offset here would be wrong
// for the generator too, so changing a width means moving every later offset.
const std::vector<FieldAt<T>> kTermFields = {
    {&T::TermID, 0, 5}, {&T::TermName, 5, 35}, {&T::TermStart, 40, 15, true}, {&T::TermEnd, 55, 15, true}};
const std::vector<FieldAt<C>> kClassFields = {{&C::ClassID, 0, 5},          {&C::ClassTermLink, 5, 5},
                                              {&C::ClassName, 10, 25},      {&C::ClassForeColor, 35, 20},
                                              {&C::ClassBackColor, 55, 20}, {&C::ClassNotes, 75, 500}};
const std::vector<FieldAt<A>> kAssignmentFields = {
    {&A::AssignmentRecordNo, 0, 5},   {&A::AssignmentID, 5, 5},
    {&A::AssignmentClassLink, 10, 5}, {&A::AssignmentDate, 15, 15, true},
    {&A::AssignmentType, 30, 10},     {&A::AssignmentDifficulty, 40, 10},
    {&A::AssignmentEstTime, 50, 7},   {&A::AssignmentDescription, 57, 50},
    {&A::AssignmentDone, 107, 5},     {&A::AssignmentGrade, 112, 5},
    {&A::AssignmentWeight, 117, 3},   {&A::AssignmentReminder, 120, 20}};
// Only the two number fields are kept in lists. The note's own text, which the generator puts at
// byte 50, is in no list and is not compared.
const std::vector<FieldAt<N>> kNoteFields = {{&N::NoteRecordNo, 0, 5}, {&N::NoteLinkID, 5, 5}};
const std::vector<FieldAt<S>> kSessionFields = {{&S::StudySessionRecordNo, 0, 5},
                                                {&S::StudySessionLinkID, 5, 5},
                                                {&S::StudySessionLength, 10, 10},
                                                {&S::StudySessionDate, 20, 15, true}};
const std::vector<FieldAt<K>> kTaskFields = {{&K::TaskRecordNo, 0, 5},      {&K::TaskID, 5, 5},
                                             {&K::TaskDescription, 10, 60}, {&K::TaskDateExists, 70, 5},
                                             {&K::TaskDate, 75, 15, true},  {&K::TaskType, 90, 10},
                                             {&K::TaskPriority, 100, 10},   {&K::TaskDone, 110, 5},
                                             {&K::TaskNotes, 115, 845},     {&K::TaskReminder, 960, 20}};
const std::vector<FieldAt<E>> kEventFields = {
    {&E::EventRecordNo, 0, 5},         {&E::EventID, 5, 5},
    {&E::EventDate, 10, 15, true},     {&E::EventDescription, 25, 60},
    {&E::EventType, 85, 10},           {&E::EventTime, 95, 10},
    {&E::EventRecurrence, 105, 5},     {&E::EventSameDate, 110, 5},
    {&E::EventRepeatNumber, 115, 10},  {&E::EventRepeatDay, 125, 10},
    {&E::EventRepeatDaily, 135, 10},   {&E::EventEnd, 145, 5},
    {&E::EventEndDate, 150, 15, true}, {&E::EventNotes, 165, 795},
    {&E::EventReminder, 960, 20}};

// ---------------------------------------------------------------------------
// The plain reading.

QString plainText(const char *record, int offset, int width, bool date = false)
{
    // Only the blank 0x20 counts as padding. A tab, a NUL or a no-break blank at the end stops the
    // loop and stays in the text, so "4\t" padded to five bytes keeps its tab. A field of nothing
    // but blanks ends with n at 0 and decodes to an empty text.
    int n = width;
    while (n > 0 && record[offset + n - 1] == ' ')
        --n;
    const QString text = codec1252::decode(record + offset, n);
    return date ? fieldtext::slashDate(text) : text;
}

// Goes through the decoded text on purpose, the slow way round, to have something independent of a
// number parser that works on the bytes. A false return means the field does not read as a record
// number.
bool plainNumber(const char *record, int offset, int width, int &value)
{
    return encoding::toRecordNumber(plainText(record, offset, width), value);
}

struct PlainFile
{
    QByteArray bytes;
    // Replaced by the real record length in plainFile. The default of 1 keeps the division in
    // wholeRecords defined for a default-made object.
    int length = 1;

    // Integer division drops a trailing part: 2 records of 70 bytes and 30 bytes more are 170 / 70
    // = 2 records.
    qint64 wholeRecords() const { return bytes.size() / length; }
    int records() const { return int(std::min<qint64>(wholeRecords(), kMaxRecords)); }
    bool overfull() const { return wholeRecords() > kMaxRecords; }
    // Here r counts from 0, while the lists filled from it count from 1, so record 0 of an
    // unfiltered file becomes list entry 1.
    const char *record(int r) const { return bytes.constData() + qsizetype(r) * length; }
};

// Appends one entry to the list of each column in the table, so the lists of one kind stay equally
// long and the same index means the same record in all of them.
template <typename Lists>
void appendPlain(Lists &lists, const std::vector<FieldAt<Lists>> &fields, const char *record)
{
    for (const FieldAt<Lists> &f : fields)
        (lists.*f.list).append(plainText(record, f.offset, f.width, f.date));
}

// What the store should hold after the same loads. The arrays are indexed by the value of
// RecordFile. The lists, refusals and messages build up over repeated loads, so a caller who loads
// a group again clears its lists first.
struct Plain
{
    TermLists terms;
    ClassLists classes;
    AssignmentLists assignments;
    NoteLists notes;
    StudySessionLists studySessions;
    TaskLists tasks;
    EventLists events;
    std::array<int, kRecordFileCount> next{};
    std::array<bool, kRecordFileCount> refused{};
    QStringList messages;
};

PlainFile plainFile(const RecordDrive &d, RecordFile file)
{
    return PlainFile{d.read(recordFileName(file)), recordLength(file)};
}

// Loads `group` in order; the first file that fails gives its message and
// refuses writes with every file after it.
bool plainGroup(Plain &p, const RecordDrive &d, std::initializer_list<RecordFile> group,
                const std::function<bool(RecordFile, const PlainFile &)> &load)
{
    // Every file of the group gets its counter before anything is loaded, so a file that is not
    // reached after a failure still has one. It counts the records in the file, not those kept:
    // 300 notes give 301, however many are filtered out.
    for (RecordFile file : group)
        p.next[size_t(file)] = plainFile(d, file).records() + 1;
    bool failed = false;
    for (RecordFile file : group) {
        if (!failed) {
            const PlainFile f = plainFile(d, file);
            // The load runs before the overfull check, so an overfull file still fills the lists
            // with its first kMaxRecords records and only then counts as failed. Swapping the two
            // conditions would leave those lists empty.
            if (!load(file, f) || f.overfull()) {
                failed = true;
                p.messages << fileErrorText(QStringLiteral("reading"), recordFileName(file),
                                            f.overfull()
                                                ? QStringLiteral("The file holds more than 32,767 "
                                                                 "records, more than the planner can keep.")
                                                : QString());
            }
        }
        // A refusal stays once it is set, even when a later load of the same file succeeds. Since
        // failed is never reset inside the loop, the files after the failing one are refused as
        // well.
        p.refused[size_t(file)] = p.refused[size_t(file)] || failed;
    }
    return !failed;
}

// No record is filtered here: deleted terms and classes stay in the lists, and plainAssignments
// looks for the mark in the class name itself. This has to run before plainTermFiles, which reads
// p.classes.
void plainTermsAndClasses(Plain &p, const RecordDrive &d)
{
    plainGroup(p, d, {RecordFile::Terms, RecordFile::Classes}, [&](RecordFile file, const PlainFile &f) {
        for (int r = 0; r < f.records(); ++r) {
            if (file == RecordFile::Terms)
                appendPlain(p.terms, kTermFields, f.record(r));
            else
                appendPlain(p.classes, kClassFields, f.record(r));
        }
        return true;
    });
}

// An assignment is kept when a live class of the active term, before the
// first class whose ID or term link does not read, has its class link.
bool plainAssignments(Plain &p, const PlainFile &f, int activeTerm)
{
    const int classCount = p.classes.count();
    bool badClass = false;
    QList<int> liveIds;
    // Stops at the first class that does not read, but remembers the live ones before it. With the
    // fifth class damaged, the first four can still contribute to liveIds.
    for (int j = 1; j <= classCount && !badClass; ++j) {
        int id = 0, term = 0;
        badClass = !encoding::toRecordNumber(p.classes.ClassID.at(j), id) ||
                   !encoding::toRecordNumber(p.classes.ClassTermLink.at(j), term);
        if (!badClass && term == activeTerm && p.classes.ClassName.at(j) != kDeletedRecordMark)
            liveIds << id;
    }
    for (int r = 0; r < f.records(); ++r) {
        const char *rec = f.record(r);
        // These records are passed over before their link is read, so a link that does not read
        // does no harm in a deleted assignment, or when there are no classes at all.
        if (plainText(rec, 57, 50) == kDeletedRecordMark || classCount == 0)
            continue;
        int link = 0;
        if (!plainNumber(rec, 10, 5, link))
            return false;
        // Several classes may share an ID, but contains adds the assignment once, not once for
        // each class that matches.
        if (liveIds.contains(link))
            appendPlain(p.assignments, kAssignmentFields, rec);
        // Comes after the append on purpose: the first assignment that is not passed over is still
        // kept if a class before the bad one matches it, and then the load fails. If every
        // assignment is passed over, the bad class goes unnoticed and the load succeeds.
        if (badClass)
            return false;
    }
    return true;
}

// Notes are not filtered by term or by assignment: each one whose link reads as something other
// than 0 is kept. The test is on the number, not on the text. Notes appended before a bad link
// stay in the lists.
bool plainNotes(Plain &p, const PlainFile &f)
{
    for (int r = 0; r < f.records(); ++r) {
        int link = 0;
        if (!plainNumber(f.record(r), 5, 5, link))
            return false;
        if (link != 0)
            appendPlain(p.notes, kNoteFields, f.record(r));
    }
    return true;
}

// A session is kept when an assignment before the first one whose ID does
// not read has its link.
bool plainSessions(Plain &p, const PlainFile &f)
{
    // Counts only the assignments that plainAssignments kept, so the result depends on the active
    // term and on assignments having been loaded first.
    const int assignmentCount = p.assignments.count();
    bool badAssignment = false;
    QList<int> ids;
    for (int j = 1; j <= assignmentCount && !badAssignment; ++j) {
        int id = 0;
        badAssignment = !encoding::toRecordNumber(p.assignments.AssignmentID.at(j), id);
        if (!badAssignment)
            ids << id;
    }
    for (int r = 0; r < f.records(); ++r) {
        const char *rec = f.record(r);
        // Unlike the notes, the mark of a removed session is compared as text. Another way of
        // writing zero, such as "-0", is not passed over here but is read and looked up like any
        // link. With no assignments kept, no session link is read, so a bad one cannot fail the
        // load.
        if (plainText(rec, 5, 5) == QLatin1String("0") || assignmentCount == 0)
            continue;
        int link = 0;
        if (!plainNumber(rec, 5, 5, link))
            return false;
        if (ids.contains(link))
            appendPlain(p.studySessions, kSessionFields, rec);
        // As with a bad class, the first session that is not passed over is still matched against
        // the IDs before the bad one, and only then does the load fail.
        if (badAssignment)
            return false;
    }
    return true;
}

// The order of the group matters: sessions are matched against the assignments just loaded. If
// Assignments fails, Notes and StudySessions are not read and their lists get nothing from this
// call.
void plainTermFiles(Plain &p, const RecordDrive &d, int activeTerm)
{
    plainGroup(p, d, {RecordFile::Assignments, RecordFile::Notes, RecordFile::StudySessions},
               [&](RecordFile file, const PlainFile &f) {
                   switch (file) {
                   case RecordFile::Assignments:
                       return plainAssignments(p, f, activeTerm);
                   case RecordFile::Notes:
                       return plainNotes(p, f);
                   default:
                       return plainSessions(p, f);
                   }
               });
}

// Tasks and events are two groups of one file each, so a failure in the tasks would not refuse the
// events. The deleted mark is looked for in the description field of each.
void plainTasksAndEvents(Plain &p, const RecordDrive &d)
{
    plainGroup(p, d, {RecordFile::Tasks}, [&](RecordFile, const PlainFile &f) {
        for (int r = 0; r < f.records(); ++r) {
            if (plainText(f.record(r), 10, 60) != kDeletedRecordMark)
                appendPlain(p.tasks, kTaskFields, f.record(r));
        }
        return true;
    });
    plainGroup(p, d, {RecordFile::Events}, [&](RecordFile, const PlainFile &f) {
        for (int r = 0; r < f.records(); ++r) {
            if (plainText(f.record(r), 25, 60) != kDeletedRecordMark)
                appendPlain(p.events, kEventFields, f.record(r));
        }
        return true;
    });
}

// ---------------------------------------------------------------------------
// Generated files.

enum Damage : unsigned
{
    NoDamage = 0,
    OddBytes = 1,         // bytes above 127, tabs, NULs and no-break blanks in the texts
    TrailingPart = 2,     // each file ends in part of a record
    BadClassId = 4,       // one class ID does not read
    BadClassLink = 8,     // one assignment's class link does not read
    BadNoteLink = 16,     // one note's link does not read
    BadSessionLink = 32,  // one session's link does not read
    BadAssignmentId = 64, // one assignment ID does not read
    OverfullTerms = 128,  // more terms than a record number can address
    // The class file is empty. Not to be combined with BadClassId, which picks one of the classes
    // to damage.
    NoClasses = 256,
};

// All random choices come from one generator, so a seed and damage give the same files on every
// run. The order of the draws is part of that: one more draw, or a field added to a table, changes
// everything generated after it.
class Generator
{
public:
    Generator(quint32 seed, unsigned damage) : m_rng(seed), m_damage(damage) {}

    // From 0 to n - 1, so n has to be at least 1.
    int below(int n) { return int(m_rng.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // A number field's text: mostly one of `pool`, else numbers written in
    // every way that reads, and the mark of a detached or removed record.
    QByteArray number(const QList<int> &pool)
    {
        // "-32768" is six bytes, so a five-byte field gets it cut to "-3276" by recordWith. The
        // no-break blank and the 5 are separate literals because a hex escape would otherwise take
        // the 5 in as a further digit.
        static const char *odd[] = {"0",
                                    "-1",
                                    " 12",
                                    "+7",
                                    "-32768",
                                    "32767",
                                    "00003",
                                    "4\t",
                                    "\xA0"
                                    "5",
                                    "-0",
                                    "12 "};
        // An empty pool, as the class IDs are under NoClasses, leaves only the odd forms.
        // Otherwise about 15 in 100 fields get one of them.
        if (!pool.isEmpty() && !chance(15))
            return QByteArray::number(pool.at(below(int(pool.size()))));
        return odd[below(int(std::size(odd)))];
    }

    // Texts of every length, their last byte anything but a blank, and now
    // and then the deleted mark or something close to it.
    QByteArray text(int width)
    {
        static const char *marks[] = {"DELETED RECORD", "DELETED RECORDS", " DELETED RECORD",
                                      "DELETED RECORD\t", "deleted record"};
        // The longest marks have 15 bytes, so the width check keeps them from being cut. Cutting
        // "DELETED RECORDS" to 14 bytes would turn a near miss into the real mark.
        if (width >= 15 && chance(8))
            return marks[below(int(std::size(marks)))];
        static const char plain[] = "abcdefghijklmnopqrstuvwxyz ABCDEFG 0123456789 .-/:";
        static const char odd[] = "\t\r\n\x80\xE9\xFF\xA0\x1F!";
        // One text in five is nearly full or full, where an error in the width would show: for a
        // width of 50 that is 47 to 50 bytes. The others have any length from 0 to the width.
        const int length = chance(20) ? width - below(std::min(width, 3) + 1) : below(width + 1);
        QByteArray out(length, ' ');
        for (char &c : out) {
            // The sizes are taken less one so that the literal's closing NUL is never picked. A
            // NUL comes only from the step below, as the last byte, where it must stop the
            // trimming of trailing blanks.
            c = (m_damage & OddBytes) && chance(5) ? odd[below(int(sizeof odd) - 1)]
                                                   : plain[below(int(sizeof plain) - 1)];
        }
        if ((m_damage & OddBytes) && length > 0 && chance(10))
            out[length - 1] = '\0';
        return out;
    }

    // Different separators, short forms, an empty date and one that is no date appear in the clean
    // files too, since both readings have to treat them alike.
    QByteArray date()
    {
        static const char *dates[] = {"2008/03/29", "2008.3.9", "2008-12-01", "2008.01-02", "", "not a date"};
        return dates[below(int(std::size(dates)))];
    }

    QRandomGenerator m_rng;
    unsigned m_damage;
};

// A record of `file` whose fields are made by `make(offset, width)`; blanks
// pad each field, as the writers pad them.
template <typename Lists, typename Make>
QByteArray recordWith(RecordFile file, const std::vector<FieldAt<Lists>> &fields, Make make)
{
    // Bytes that no field covers are blanks in terms and classes and NULs in the other files.
    const bool blankFilled = file == RecordFile::Terms || file == RecordFile::Classes;
    QByteArray rec(recordLength(file), blankFilled ? ' ' : '\0');
    for (const FieldAt<Lists> &f : fields) {
        // Cut first, then padded, so the text is exactly as wide as the field and replace cannot
        // change the record's length. One byte too many would shift every later record of the
        // file.
        QByteArray text = make(f).left(f.width);
        text.append(f.width - text.size(), ' ');
        rec.replace(f.offset, f.width, text);
    }
    return rec;
}

struct GeneratedDrive : RecordDrive
{
    static constexpr int kActiveTerm = 2;

    void generate(quint32 seed, unsigned damage)
    {
        Generator g(seed, damage);

        // One to three records over the limit, so the last ones must be left out and the load must
        // fail. 40 terms otherwise.
        const int termCount = damage & OverfullTerms ? kMaxRecords + 1 + g.below(3) : 40;
        QByteArray terms;
        for (int i = 1; i <= termCount; ++i) {
            terms += recordWith(RecordFile::Terms, kTermFields, [&](const FieldAt<T> &f) {
                return f.date ? g.date() : f.width == 5 ? QByteArray::number(i) : g.text(f.width);
            });
        }
        write(RecordFile::Terms, terms, g);

        // The IDs are gathered so that links can be drawn from them: assignments link to classes,
        // notes and sessions to assignments. Without these pools few links would match and the
        // filters would see little.
        QList<int> classIds, assignmentIds;
        QByteArray classes;
        const int classCount = damage & NoClasses ? 0 : 400;
        // -1 matches no index, so without the damage bit no class is changed.
        const int badClass = damage & BadClassId ? g.below(classCount) : -1;
        for (int i = 0; i < classCount; ++i) {
            const int id = 1 + g.below(300); // some IDs twice
            classIds << id;
            classes += recordWith(RecordFile::Classes, kClassFields, [&](const FieldAt<C> &f) {
                // Fields are told apart by their list, not by width, because the term link is five
                // bytes wide as well.
                if (f.list == &C::ClassID)
                    return i == badClass ? QByteArray("x") : QByteArray::number(id);
                // Terms 1 to 3, so about a third of the classes belong to the active term in a row
                // that uses term 2 or 3, and none in the row with term 0.
                if (f.list == &C::ClassTermLink)
                    return QByteArray::number(1 + g.below(3));
                return g.text(f.width);
            });
        }
        write(RecordFile::Classes, classes, g);

        QByteArray assignments;
        const int assignmentCount = 1500;
        const int badLink = damage & BadClassLink ? g.below(assignmentCount) : -1;
        const int badId = damage & BadAssignmentId ? g.below(assignmentCount) : -1;
        for (int i = 0; i < assignmentCount; ++i) {
            const int id = 1 + g.below(2000);
            assignmentIds << id;
            // The record number of an assignment gets no case of its own and so holds any text.
            // The loaders must not rely on it, and compareLists checks that both sides agree on
            // whether it reads.
            assignments += recordWith(RecordFile::Assignments, kAssignmentFields, [&](const FieldAt<A> &f) {
                if (f.list == &A::AssignmentID)
                    return i == badId ? QByteArray("?") : QByteArray::number(id);
                if (f.list == &A::AssignmentClassLink)
                    return i == badLink ? QByteArray("1-2") : g.number(classIds);
                if (f.date)
                    return g.date();
                return g.text(f.width);
            });
        }
        write(RecordFile::Assignments, assignments, g);

        QByteArray notes;
        const int badNote = damage & BadNoteLink ? g.below(300) : -1;
        for (int i = 0; i < 300; ++i) {
            QByteArray rec = recordWith(RecordFile::Notes, kNoteFields, [&](const FieldAt<N> &f) {
                if (f.list == &N::NoteLinkID)
                    return i == badNote ? QByteArray("one") : g.number(assignmentIds);
                return QByteArray::number(i + 1);
            });
            // Fills bytes 50 to 1499. Bytes 10 to 49 stay NUL, as recordWith left them.
            rec.replace(50, 1450, g.text(1450).leftJustified(1450, ' '));
            notes += rec;
        }
        write(RecordFile::Notes, notes, g);

        QByteArray sessions;
        const int badSession = damage & BadSessionLink ? g.below(2500) : -1;
        for (int i = 0; i < 2500; ++i) {
            sessions += recordWith(RecordFile::StudySessions, kSessionFields, [&](const FieldAt<S> &f) {
                if (f.list == &S::StudySessionLinkID)
                    return i == badSession ? QByteArray("--") : g.number(assignmentIds);
                return f.date ? g.date() : f.width == 5 ? QByteArray::number(i + 1) : g.text(f.width);
            });
        }
        write(RecordFile::StudySessions, sessions, g);

        QByteArray tasks;
        for (int i = 0; i < 450; ++i) {
            tasks += recordWith(RecordFile::Tasks, kTaskFields, [&](const FieldAt<K> &f) {
                return f.date ? g.date() : f.width == 5 ? QByteArray::number(i + 1) : g.text(f.width);
            });
        }
        write(RecordFile::Tasks, tasks, g);

        QByteArray events;
        for (int i = 0; i < 450; ++i) {
            events += recordWith(RecordFile::Events, kEventFields, [&](const FieldAt<E> &f) {
                return f.date ? g.date() : f.width == 5 ? QByteArray::number(i + 1) : g.text(f.width);
            });
        }
        write(RecordFile::Events, events, g);
    }

    // Hides the base class's write, hence the qualified call below. The tail is at least one byte
    // and at most one less than a record, so it never adds a record to the count.
    void write(RecordFile file, QByteArray bytes, Generator &g)
    {
        if (g.m_damage & TrailingPart)
            bytes += QByteArray(1 + g.below(recordLength(file) - 1), 'z');
        RecordDrive::write(recordFileName(file), bytes);
    }
};

// A failed check returns from this function only, not from its caller. The count is compared
// first, so that the index loop is not run on lists of different length.
template <typename Lists>
void compareLists(const char *what, const Lists &loaded, const Lists &plain,
                  const std::vector<FieldAt<Lists>> &fields)
{
    QVERIFY2(loaded.count() == plain.count(),
             qPrintable(
                 QStringLiteral("%1: %2 loaded, %3 read").arg(what).arg(loaded.count()).arg(plain.count())));
    for (const FieldAt<Lists> &f : fields) {
        const FieldList &l = loaded.*f.list;
        const FieldList &p = plain.*f.list;
        QCOMPARE(l.count(), p.count());
        // The lists count from 1.
        for (int i = 1; i <= l.count(); ++i) {
            int a = 0, b = 0;
            const bool la = l.recordNumberAt(i, a);
            const bool pb = encoding::toRecordNumber(p.at(i), b);
            // When neither side reads, a and b must still be equal, so a failed read has to leave
            // the same value behind on both sides, not just return false.
            QVERIFY2(
                la == pb && a == b,
                qPrintable(QStringLiteral("%1 offset %2 record %3: number").arg(what).arg(f.offset).arg(i)));
            QVERIFY2(l.at(i) == p.at(i),
                     qPrintable(QStringLiteral("%1 offset %2 record %3: \"%4\" loaded, \"%5\" read")
                                    .arg(what)
                                    .arg(f.offset)
                                    .arg(i)
                                    .arg(l.at(i), p.at(i))));
        }
    }
}

} // namespace

class TestLoadAgainstPlainReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void loadsEqualAPlainReading_data();
    void loadsEqualAPlainReading();
    void numberFieldsOfEveryShape();
};

// The values in a row must have exactly the column types, hence the u suffixes and the casts from
// the enum.
void TestLoadAgainstPlainReading::loadsEqualAPlainReading_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<unsigned>("damage");
    QTest::addColumn<int>("activeTerm");
    QTest::addColumn<QString>("failing"); // the file whose load fails, if any
    QTest::newRow("clean") << 11u << unsigned(NoDamage) << 2 << QString();
    QTest::newRow("odd bytes") << 12u << unsigned(OddBytes) << 2 << QString();
    QTest::newRow("trailing parts") << 13u << unsigned(TrailingPart | OddBytes) << 2 << QString();
    QTest::newRow("class ID that does not read")
        << 14u << unsigned(BadClassId) << 2 << QStringLiteral("Assignments.txt");
    QTest::newRow("class link that does not read")
        << 15u << unsigned(BadClassLink) << 2 << QStringLiteral("Assignments.txt");
    QTest::newRow("note link that does not read")
        << 16u << unsigned(BadNoteLink) << 2 << QStringLiteral("Notes.txt");
    QTest::newRow("session link that does not read")
        << 17u << unsigned(BadSessionLink) << 2 << QStringLiteral("StudySessions.txt");
    // This damage shows only if the damaged assignment is itself kept, because plainSessions looks
    // at kept assignments alone. Another seed may put it in one that is filtered out; the check of
    // firstFailure then fails instead of letting the row test nothing.
    QTest::newRow("assignment ID that does not read")
        << 18u << unsigned(BadAssignmentId | TrailingPart) << 2 << QStringLiteral("StudySessions.txt");
    QTest::newRow("too many terms") << 19u << unsigned(OverfullTerms) << 2 << QStringLiteral("Terms.txt");
    QTest::newRow("no classes") << 20u << unsigned(NoClasses) << 2 << QString();
    // No class has term link 0, so no assignment is kept and every session is passed over, while
    // the notes load as usual.
    QTest::newRow("no active term") << 21u << unsigned(OddBytes) << 0 << QString();
    QTest::newRow("other term") << 22u << unsigned(NoDamage) << 3 << QString();
}

void TestLoadAgainstPlainReading::loadsEqualAPlainReading()
{
    QFETCH(quint32, seed);
    QFETCH(unsigned, damage);
    QFETCH(int, activeTerm);
    QFETCH(QString, failing);
    GeneratedDrive d;
    d.generate(seed, damage);

    // The plain loads run in the same order as the store's below, since each group is filtered by
    // what the one before it left.
    Plain p;
    plainTermsAndClasses(p, d);
    plainTermFiles(p, d, activeTerm);
    plainTasksAndEvents(p, d);
    // The damage shows: the plain reading fails where it should.
    const QString firstFailure =
        p.messages.isEmpty() ? QString() : p.messages.first().section(QLatin1Char('\r'), 0, 0);
    // Only the first line of the message, up to the carriage return, is compared here. The whole
    // texts are compared in compareAll.
    QCOMPARE(firstFailure,
             failing.isEmpty() ? QString() : QStringLiteral("Error reading the file: ") + failing);

    RecordStore &s = d.store;
    s.LoadTermsAndClasses();
    s.ActiveTermID = activeTerm;
    s.LoadAssignmentsNotesAndStudySessions();
    s.LoadTasks();
    s.LoadEvents();

    // A lambda, because it has to run again after the second load. It compares refusals and
    // messages as they have built up so far.
    const auto compareAll = [&] {
        compareLists("Terms", s.terms, p.terms, kTermFields);
        compareLists("Classes", s.classes, p.classes, kClassFields);
        compareLists("Assignments", s.assignments, p.assignments, kAssignmentFields);
        compareLists("Notes", s.notes, p.notes, kNoteFields);
        compareLists("StudySessions", s.studySessions, p.studySessions, kSessionFields);
        compareLists("Tasks", s.tasks, p.tasks, kTaskFields);
        compareLists("Events", s.events, p.events, kEventFields);
        for (int f = 0; f < kRecordFileCount; ++f) {
            QCOMPARE(s.state(RecordFile(f)).next, p.next[size_t(f)]);
            QCOMPARE(s.state(RecordFile(f)).refused, p.refused[size_t(f)]);
        }
        QStringList shown;
        for (const MessageRequest &m : d.messages.shown)
            shown << m.text;
        QCOMPARE(shown, p.messages);
    };
    compareAll();
    // A failed check inside the lambda leaves only the lambda, so without this the second load
    // would go on and bury the first error under others.
    if (QTest::currentTestFailed())
        return;

    // Making a term active loads the term's files again through the same store.
    s.assignments.clear();
    // Only the lists are cleared, on both sides. Messages and refusals stay, so a row whose
    // assignments fail must show its message twice after the second load.
    s.notes.clear();
    s.studySessions.clear();
    p.assignments.clear();
    p.notes.clear();
    p.studySessions.clear();
    s.LoadAssignmentsNotesAndStudySessions();
    plainTermFiles(p, d, activeTerm);
    compareAll();
}

// Every field of five bytes (and of three and four) made of digits, signs,
// blanks of every kind and other bytes reads as a number exactly when its
// decoded text does, and as the same number.
void TestLoadAgainstPlainReading::numberFieldsOfEveryShape()
{
    // The digits suffice to build both sides of the upper limit, 32767 and 32768, and the other
    // bytes are signs, blanks and bytes that do not read. 14 kinds make 14^5 = 537,824 fields of
    // width five.
    const char bytes[] = {'0', '2', '3', '6', '7', '8', '9', ' ', '-', '+', '\t', '\xA0', 'x', '\0'};
    constexpr int kinds = int(sizeof bytes);
    for (int width = 3; width <= 5; ++width) {
        int combinations = 1;
        for (int k = 0; k < width; ++k)
            combinations *= kinds;
        QByteArray field(width, ' ');
        for (int c = 0; c < combinations; ++c) {
            // Writes c in base 14, lowest digit first, so each c gives a different field. For
            // width 3 and c = 17 the digits are 3, 1 and 0, which gives "620".
            for (int k = 0, rest = c; k < width; ++k, rest /= kinds)
                field[k] = bytes[rest % kinds];
            int fromBytes = -99999, fromText = -99999;
            const bool readsBytes = parseRecordNumberBytes(field.constData(), width, fromBytes);
            // The text is decoded untrimmed here, unlike in plainNumber, so trailing blanks reach
            // toRecordNumber as well. The numbers are compared only when both sides read.
            const bool readsText = encoding::toRecordNumber(codec1252::decode(field), fromText);
            if (readsBytes != readsText || (readsText && fromBytes != fromText))
                QFAIL(qPrintable(QStringLiteral("\"%1\"").arg(QString::fromLatin1(field.toPercentEncoding()))));
        }
    }
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestLoadAgainstPlainReading)

} // namespace tst_load_against_plain_reading
#include "tst_load_against_plain_reading.moc"
