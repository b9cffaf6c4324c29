/*
 * Builds fixed-width records at the end of a caller's byte buffer. A record is first appended
 * whole as spare bytes, then each field is written over its own stretch, at the place the layout
 * gives. Terms and classes are copied from their lists by walking the layout, while the other
 * kinds name their fields one by one from a write buffer or work set. Dates kept as text are
 * normalised on the way; dates in buffers are formatted directly.
 */
#include "record_format.h"

#include "record_layout.h"
#include "values/codec1252.h"
#include "values/date_text.h"

namespace {

// One record under construction, laid out by `layout`: starts as its spare
// byte throughout, and each field is set where the layout puts it.
template<typename Lists>
class RecordBytes
{
public:
    RecordBytes(QByteArray &out, const RecordLayout<Lists> &layout)
        : m_out(out), m_start(out.size()), m_layout(layout)
    {
        // The record takes its full length at once, so a field that is never set keeps the spare
        // byte and the next record still starts at the right place.
        m_out.append(layout.length(), layout.spare);
    }
    // The field kept in `list`.
    void set(FieldList Lists::*list, const QString &text) { set(m_layout.field(list), text); }
    void set(const FieldLayout<Lists> &field, const QString &text)
    {
        // The position counts from this record's start, not the buffer's: with 200 bytes already
        // in the buffer, a field at offset 10 is written from byte 210. data() is asked for on
        // each call because growing the array can move its storage.
        codec1252::writeField(m_out.data() + m_start + field.offset, field.width, text);
    }

private:
    QByteArray &m_out;
    // Kept as an index, which stays valid when the array's storage moves; a pointer would not.
    qsizetype m_start;
    const RecordLayout<Lists> &m_layout;
};

} // namespace

namespace recordformat {

QString storedDate(const QString &dateText)
{
    const QDate date = datetext::parse(dateText);
    return date.isValid() ? datetext::format(date) : dateText;
}

namespace {

// A record of a file that is rewritten whole, from position i of its lists.
template<typename Lists>
void appendFromLists(QByteArray &out, const RecordLayout<Lists> &layout, const Lists &lists, int i)
{
    RecordBytes<Lists> r(out, layout);
    for (const FieldLayout<Lists> &field : layout.fields) {
        // An entry without a list has no source text here, so its bytes stay as the constructor
        // filled them.
        if (!field.list)
            continue;
        // Position i must exist in every list the layout names, since the lists together hold one
        // record per position.
        const QString &text = (lists.*(field.list)).at(i);
        r.set(field, field.kind == FieldKind::Date ? storedDate(text) : text);
    }
}

} // namespace

void appendTerm(QByteArray &out, const TermLists &terms, int i) { appendFromLists(out, kTermRecord, terms, i); }

void appendClass(QByteArray &out, const ClassLists &classes, int i)
{
    appendFromLists(out, kClassRecord, classes, i);
}

// Each value is placed by the list it belongs to, so the order of these calls has no effect on the
// stored bytes. A field added to the layout needs its own call here, or it is stored as spare
// bytes.
void appendAssignment(QByteArray &out, const AssignmentBuffer &a)
{
    using L = AssignmentLists;
    RecordBytes<L> r(out, kAssignmentRecord);
    r.set(&L::AssignmentRecordNo, a.CurrentAssignmentRecordNo);
    r.set(&L::AssignmentID, a.CurrentAssignmentID);
    r.set(&L::AssignmentClassLink, a.CurrentAssignmentClassLink);
    r.set(&L::AssignmentDate, datetext::format(a.CurrentAssignmentDate));
    r.set(&L::AssignmentType, a.CurrentAssignmentType);
    r.set(&L::AssignmentDifficulty, a.CurrentAssignmentDifficulty);
    r.set(&L::AssignmentEstTime, a.CurrentAssignmentEstTime);
    r.set(&L::AssignmentDescription, a.CurrentAssignmentDescription);
    r.set(&L::AssignmentDone, a.CurrentAssignmentDone);
    r.set(&L::AssignmentGrade, a.CurrentAssignmentGrade);
    r.set(&L::AssignmentWeight, a.CurrentAssignmentWeight);
    r.set(&L::AssignmentReminder, a.CurrentAssignmentReminder);
}

void appendNote(QByteArray &out, const NoteBuffer &n)
{
    RecordBytes<NoteLists> r(out, kNoteRecord);
    r.set(&NoteLists::NoteRecordNo, n.CurrentNoteRecordNo);
    r.set(&NoteLists::NoteLinkID, n.CurrentNoteLinkID);
    // The note's text is set through its layout entry instead of a list member, which is what the
    // second form of set() is for.
    r.set(kNoteRecord.longText(), n.CurrentNoteText);
}

// Here i is a position in the work set's lists, not in StudySessionLists, whose members serve only
// to find the fields. The date is still text at this point, hence storedDate().
void appendStudySession(QByteArray &out, const StudySessionWorkSet &work, int i)
{
    using L = StudySessionLists;
    RecordBytes<L> r(out, kStudySessionRecord);
    r.set(&L::StudySessionRecordNo, work.StudySessionWorkRecordNo.at(i));
    r.set(&L::StudySessionLinkID, work.StudySessionWorkLinkID.at(i));
    r.set(&L::StudySessionLength, work.StudySessionWorkLength.at(i));
    r.set(&L::StudySessionDate, storedDate(work.StudySessionWorkDate.at(i)));
}

void appendTask(QByteArray &out, const TaskBuffer &t)
{
    using L = TaskLists;
    RecordBytes<L> r(out, kTaskRecord);
    r.set(&L::TaskRecordNo, t.CurrentTaskRecordNo);
    r.set(&L::TaskID, t.CurrentTaskID);
    r.set(&L::TaskDescription, t.CurrentTaskDescription);
    r.set(&L::TaskDateExists, t.CurrentTaskDateExists);
    // Written whatever CurrentTaskDateExists holds; a reader has to look at that field to know
    // whether the date counts.
    r.set(&L::TaskDate, datetext::format(t.CurrentTaskDate));
    r.set(&L::TaskType, t.CurrentTaskType);
    r.set(&L::TaskPriority, t.CurrentTaskPriority);
    r.set(&L::TaskDone, t.CurrentTaskDone);
    r.set(&L::TaskNotes, t.CurrentTaskNotes);
    r.set(&L::TaskReminder, t.CurrentTaskReminder);
}

void appendEvent(QByteArray &out, const EventBuffer &e)
{
    using L = EventLists;
    RecordBytes<L> r(out, kEventRecord);
    r.set(&L::EventRecordNo, e.CurrentEventRecordNo);
    r.set(&L::EventID, e.CurrentEventID);
    r.set(&L::EventDate, datetext::format(e.CurrentEventDate));
    r.set(&L::EventDescription, e.CurrentEventDescription);
    r.set(&L::EventType, e.CurrentEventType);
    r.set(&L::EventTime, e.CurrentEventTime);
    r.set(&L::EventRecurrence, e.CurrentEventRecurrence);
    r.set(&L::EventSameDate, e.CurrentEventSameDate);
    r.set(&L::EventRepeatNumber, e.CurrentEventRepeatNumber);
    r.set(&L::EventRepeatDay, e.CurrentEventRepeatDay);
    r.set(&L::EventRepeatDaily, e.CurrentEventRepeatDaily);
    r.set(&L::EventEnd, e.CurrentEventEnd);
    // The end date is likewise stored without regard to CurrentEventEnd.
    r.set(&L::EventEndDate, datetext::format(e.CurrentEventEndDate));
    r.set(&L::EventNotes, e.CurrentEventNotes);
    r.set(&L::EventReminder, e.CurrentEventReminder);
}

} // namespace recordformat
