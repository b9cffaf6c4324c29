#include "record_store.h"

namespace {

struct FileInfo
{
    const char *name;
    int length;
};

constexpr FileInfo kFiles[kRecordFileCount] = {
    {"Terms.txt", 100}, {"Classes.txt", 615}, {"Assignments.txt", 160}, {"StudySessions.txt", 55},
    {"Notes.txt", 1500}, {"Tasks.txt", 1000}, {"Events.txt", 1000},
};

} // namespace

QString recordFileName(RecordFile file) { return QString::fromLatin1(kFiles[size_t(file)].name); }
int recordLength(RecordFile file) { return kFiles[size_t(file)].length; }

void TermLists::clear()
{
    for (FieldList *l : {&TermID, &TermName, &TermStart, &TermEnd})
        l->clear();
}

void ClassLists::clear()
{
    for (FieldList *l : {&ClassID, &ClassTermLink, &ClassName, &ClassForeColor, &ClassBackColor, &ClassNotes})
        l->clear();
}

void AssignmentLists::clear()
{
    for (FieldList *l : {&AssignmentRecordNo, &AssignmentID, &AssignmentClassLink, &AssignmentDate, &AssignmentType,
                         &AssignmentDifficulty, &AssignmentEstTime, &AssignmentDescription, &AssignmentDone,
                         &AssignmentGrade, &AssignmentWeight, &AssignmentReminder})
        l->clear();
}

void StudySessionLists::clear()
{
    for (FieldList *l : {&StudySessionRecordNo, &StudySessionLinkID, &StudySessionLength, &StudySessionDate})
        l->clear();
}

void NoteLists::clear()
{
    NoteRecordNo.clear();
    NoteLinkID.clear();
}

void TaskLists::clear()
{
    for (FieldList *l : {&TaskRecordNo, &TaskID, &TaskDescription, &TaskDateExists, &TaskDate, &TaskType,
                         &TaskPriority, &TaskDone, &TaskNotes, &TaskReminder})
        l->clear();
}

void EventLists::clear()
{
    for (FieldList *l : {&EventRecordNo, &EventID, &EventDate, &EventDescription, &EventType, &EventTime,
                         &EventRecurrence, &EventSameDate, &EventRepeatNumber, &EventRepeatDay, &EventRepeatDaily,
                         &EventEnd, &EventEndDate, &EventNotes, &EventReminder})
        l->clear();
}

void StudySessionWorkSet::clear()
{
    for (FieldList *l : {&StudySessionWorkRecordNo, &StudySessionWorkLinkID, &StudySessionWorkLength,
                         &StudySessionWorkDate})
        l->clear();
}

RecordStore::RecordStore(DataPaths paths) : m_paths(std::move(paths)) {}

namespace encoding {

int reminderLead(const QString &reminderText)
{
    bool ok = false;
    const int n = reminderText.left(2).trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString durationText(int hours, int minutes)
{
    return QStringLiteral("%1 : %2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

bool parseDuration(const QString &text, int &hours, int &minutes)
{
    bool okH = false, okM = false;
    hours = text.left(2).toInt(&okH);
    minutes = text.right(2).toInt(&okM);
    return okH && okM && text.size() >= 2;
}

QString clockText(int hours, int minutes)
{
    const QString h = QString(QStringLiteral("0") + QString::number(hours)).right(2);
    const QString m = QString(QStringLiteral("0") + QString::number(minutes)).right(2);
    return h + QLatin1Char(':') + m;
}

QString eventTimeText(int hour24, int minute)
{
    int h = hour24 % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h)
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(hour24 < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

QString booleanText(bool value) { return value ? kTrueText : kFalseText; }
bool isTrue(const QString &booleanText) { return booleanText.trimmed().compare(kTrueText, Qt::CaseInsensitive) == 0; }

bool toRecordNumber(const QString &text, int &value)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < -32768 || n > 32767)
        return false;
    value = n;
    return true;
}

} // namespace encoding
