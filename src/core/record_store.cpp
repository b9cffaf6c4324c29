#include "record_store.h"

#include "message_service.h"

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

namespace {

// Every field list of each record type, for the operations on all of them.
constexpr FieldList TermLists::*kTermFields[] = {&TermLists::TermID, &TermLists::TermName, &TermLists::TermStart, &TermLists::TermEnd};
constexpr FieldList ClassLists::*kClassFields[] = {&ClassLists::ClassID, &ClassLists::ClassTermLink, &ClassLists::ClassName, &ClassLists::ClassForeColor, &ClassLists::ClassBackColor, &ClassLists::ClassNotes};
constexpr FieldList AssignmentLists::*kAssignmentFields[] = {&AssignmentLists::AssignmentRecordNo, &AssignmentLists::AssignmentID, &AssignmentLists::AssignmentClassLink, &AssignmentLists::AssignmentDate, &AssignmentLists::AssignmentType, &AssignmentLists::AssignmentDifficulty, &AssignmentLists::AssignmentEstTime, &AssignmentLists::AssignmentDescription, &AssignmentLists::AssignmentDone, &AssignmentLists::AssignmentGrade, &AssignmentLists::AssignmentWeight, &AssignmentLists::AssignmentReminder};
constexpr FieldList StudySessionLists::*kStudySessionFields[] = {&StudySessionLists::StudySessionRecordNo, &StudySessionLists::StudySessionLinkID, &StudySessionLists::StudySessionLength, &StudySessionLists::StudySessionDate};
constexpr FieldList NoteLists::*kNoteFields[] = {&NoteLists::NoteRecordNo, &NoteLists::NoteLinkID};
constexpr FieldList TaskLists::*kTaskFields[] = {&TaskLists::TaskRecordNo, &TaskLists::TaskID, &TaskLists::TaskDescription, &TaskLists::TaskDateExists, &TaskLists::TaskDate, &TaskLists::TaskType, &TaskLists::TaskPriority, &TaskLists::TaskDone, &TaskLists::TaskNotes, &TaskLists::TaskReminder};
constexpr FieldList EventLists::*kEventFields[] = {&EventLists::EventRecordNo, &EventLists::EventID, &EventLists::EventDate, &EventLists::EventDescription, &EventLists::EventType, &EventLists::EventTime, &EventLists::EventRecurrence, &EventLists::EventSameDate, &EventLists::EventRepeatNumber, &EventLists::EventRepeatDay, &EventLists::EventRepeatDaily, &EventLists::EventEnd, &EventLists::EventEndDate, &EventLists::EventNotes, &EventLists::EventReminder};
constexpr FieldList StudySessionWorkSet::*kStudySessionWorkFields[] = {&StudySessionWorkSet::StudySessionWorkRecordNo, &StudySessionWorkSet::StudySessionWorkLinkID, &StudySessionWorkSet::StudySessionWorkLength, &StudySessionWorkSet::StudySessionWorkDate};

} // namespace

void TermLists::clear()
{
    for (FieldList TermLists::*list : kTermFields)
        (this->*list).clear();
}

void TermLists::reserve(int n)
{
    for (FieldList TermLists::*list : kTermFields)
        (this->*list).reserve(n);
}

void ClassLists::clear()
{
    for (FieldList ClassLists::*list : kClassFields)
        (this->*list).clear();
}

void ClassLists::reserve(int n)
{
    for (FieldList ClassLists::*list : kClassFields)
        (this->*list).reserve(n);
}

void AssignmentLists::clear()
{
    for (FieldList AssignmentLists::*list : kAssignmentFields)
        (this->*list).clear();
}

void AssignmentLists::reserve(int n)
{
    for (FieldList AssignmentLists::*list : kAssignmentFields)
        (this->*list).reserve(n);
}

void StudySessionLists::clear()
{
    for (FieldList StudySessionLists::*list : kStudySessionFields)
        (this->*list).clear();
}

void StudySessionLists::reserve(int n)
{
    for (FieldList StudySessionLists::*list : kStudySessionFields)
        (this->*list).reserve(n);
}

void NoteLists::clear()
{
    for (FieldList NoteLists::*list : kNoteFields)
        (this->*list).clear();
}

void NoteLists::reserve(int n)
{
    for (FieldList NoteLists::*list : kNoteFields)
        (this->*list).reserve(n);
}

void TaskLists::clear()
{
    for (FieldList TaskLists::*list : kTaskFields)
        (this->*list).clear();
}

void TaskLists::reserve(int n)
{
    for (FieldList TaskLists::*list : kTaskFields)
        (this->*list).reserve(n);
}

void EventLists::clear()
{
    for (FieldList EventLists::*list : kEventFields)
        (this->*list).clear();
}

void EventLists::reserve(int n)
{
    for (FieldList EventLists::*list : kEventFields)
        (this->*list).reserve(n);
}

void StudySessionWorkSet::clear()
{
    for (FieldList StudySessionWorkSet::*list : kStudySessionWorkFields)
        (this->*list).clear();
}

void StudySessionWorkSet::reserve(int n)
{
    for (FieldList StudySessionWorkSet::*list : kStudySessionWorkFields)
        (this->*list).reserve(n);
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
    QStringView s = QStringView(text).trimmed();
    bool negative = false;
    if (!s.isEmpty() && (s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+'))) {
        negative = s.front() == QLatin1Char('-');
        s = s.sliced(1);
    }
    if (s.isEmpty())
        return false;
    int n = 0;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return false;
        n = n * 10 + (u - u'0');
        if (n > 32768)
            return false;
    }
    if (negative)
        n = -n;
    if (n > 32767)
        return false;
    value = n;
    return true;
}

} // namespace encoding

void RecordStore::FileErrorMessage(const QString &fileName, const QString &action)
{
    showMessage(QStringLiteral("Brindlecove - File Read Error"),
                QString(QStringLiteral("Error ") + action + QStringLiteral(" the file: ") + fileName
                        + QStringLiteral("\r\n\r\nDo not continue working. Exit and restart Brindlecove. If the "
                                         "error continues, see the Help for more information.")),
                MessageIcon::Exclamation);
    for (int i = 0; i < kRecordFileCount; ++i) {
        if (recordFileName(RecordFile(i)) == fileName)
            m_state[size_t(i)].changed = false;
    }
}
