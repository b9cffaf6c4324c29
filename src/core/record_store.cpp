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
