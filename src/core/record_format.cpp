#include "record_format.h"

#include "values/codec1252.h"
#include "values/date_text.h"

namespace {

// One record under construction: starts as all NUL (or all blank) bytes, and
// fields are set at their offsets.
class RecordBytes
{
public:
    RecordBytes(QByteArray &out, RecordFile file, char fill)
        : m_out(out), m_start(out.size())
    {
        m_out.append(recordLength(file), fill);
    }
    void set(int offset, int width, const QString &text)
    {
        codec1252::writeField(m_out.data() + m_start + offset, width, text);
    }

private:
    QByteArray &m_out;
    qsizetype m_start;
};

} // namespace

namespace recordformat {

QString storedDate(const QString &dateText)
{
    const QDate date = datetext::parse(dateText);
    return date.isValid() ? datetext::format(date) : dateText;
}

void appendTerm(QByteArray &out, const TermLists &terms, int i)
{
    RecordBytes r(out, RecordFile::Terms, ' ');
    r.set(0, 5, terms.TermID.at(i));
    r.set(5, 35, terms.TermName.at(i));
    r.set(40, 15, storedDate(terms.TermStart.at(i)));
    r.set(55, 15, storedDate(terms.TermEnd.at(i)));
}

void appendClass(QByteArray &out, const ClassLists &classes, int i)
{
    RecordBytes r(out, RecordFile::Classes, ' ');
    r.set(0, 5, classes.ClassID.at(i));
    r.set(5, 5, classes.ClassTermLink.at(i));
    r.set(10, 25, classes.ClassName.at(i));
    r.set(35, 20, classes.ClassForeColor.at(i));
    r.set(55, 20, classes.ClassBackColor.at(i));
    r.set(75, 500, classes.ClassNotes.at(i));
}

void appendAssignment(QByteArray &out, const AssignmentBuffer &a)
{
    RecordBytes r(out, RecordFile::Assignments, '\0');
    r.set(0, 5, a.CurrentAssignmentRecordNo);
    r.set(5, 5, a.CurrentAssignmentID);
    r.set(10, 5, a.CurrentAssignmentClassLink);
    r.set(15, 15, datetext::format(a.CurrentAssignmentDate));
    r.set(30, 10, a.CurrentAssignmentType);
    r.set(40, 10, a.CurrentAssignmentDifficulty);
    r.set(50, 7, a.CurrentAssignmentEstTime);
    r.set(57, 50, a.CurrentAssignmentDescription);
    r.set(107, 5, a.CurrentAssignmentDone);
    r.set(112, 5, a.CurrentAssignmentGrade);
    r.set(117, 3, a.CurrentAssignmentWeight);
    r.set(120, 20, a.CurrentAssignmentReminder);
}

void appendNote(QByteArray &out, const NoteBuffer &n)
{
    RecordBytes r(out, RecordFile::Notes, '\0');
    r.set(0, 5, n.CurrentNoteRecordNo);
    r.set(5, 5, n.CurrentNoteLinkID);
    r.set(50, 1450, n.CurrentNoteText);
}

void appendStudySession(QByteArray &out, const StudySessionWorkSet &work, int i)
{
    RecordBytes r(out, RecordFile::StudySessions, '\0');
    r.set(0, 5, work.StudySessionWorkRecordNo.at(i));
    r.set(5, 5, work.StudySessionWorkLinkID.at(i));
    r.set(10, 10, work.StudySessionWorkLength.at(i));
    r.set(20, 15, storedDate(work.StudySessionWorkDate.at(i)));
}

void appendTask(QByteArray &out, const TaskBuffer &t)
{
    RecordBytes r(out, RecordFile::Tasks, '\0');
    r.set(0, 5, t.CurrentTaskRecordNo);
    r.set(5, 5, t.CurrentTaskID);
    r.set(10, 60, t.CurrentTaskDescription);
    r.set(70, 5, t.CurrentTaskDateExists);
    r.set(75, 15, datetext::format(t.CurrentTaskDate));
    r.set(90, 10, t.CurrentTaskType);
    r.set(100, 10, t.CurrentTaskPriority);
    r.set(110, 5, t.CurrentTaskDone);
    r.set(115, 845, t.CurrentTaskNotes);
    r.set(960, 20, t.CurrentTaskReminder);
}

void appendEvent(QByteArray &out, const EventBuffer &e)
{
    RecordBytes r(out, RecordFile::Events, '\0');
    r.set(0, 5, e.CurrentEventRecordNo);
    r.set(5, 5, e.CurrentEventID);
    r.set(10, 15, datetext::format(e.CurrentEventDate));
    r.set(25, 60, e.CurrentEventDescription);
    r.set(85, 10, e.CurrentEventType);
    r.set(95, 10, e.CurrentEventTime);
    r.set(105, 5, e.CurrentEventRecurrence);
    r.set(110, 5, e.CurrentEventSameDate);
    r.set(115, 10, e.CurrentEventRepeatNumber);
    r.set(125, 10, e.CurrentEventRepeatDay);
    r.set(135, 10, e.CurrentEventRepeatDaily);
    r.set(145, 5, e.CurrentEventEnd);
    r.set(150, 15, datetext::format(e.CurrentEventEndDate));
    r.set(165, 795, e.CurrentEventNotes);
    r.set(960, 20, e.CurrentEventReminder);
}

} // namespace recordformat
