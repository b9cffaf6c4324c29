#include "share_line.h"

#include "assignment_edit.h"
#include "event_edit.h"
#include "record_store.h"
#include "recurrence_settings.h"
#include "task_edit.h"
#include "values/codec1252.h"
#include "values/date_text.h"

namespace {

constexpr char kLf = '\n';
constexpr char kVt = '\x0B';

struct Field
{
    int offset;
    int width;
};

// Layouts: offsets and widths in bytes.
namespace assignment {
constexpr Field Header{0, 10}, ClassName{10, 25}, Description{35, 50}, Date{85, 15}, Type{100, 10},
    Difficulty{110, 10}, EstTime{120, 7}, Weight{127, 3}, Notes{130, 1450};
}
namespace task {
constexpr Field Header{0, 4}, Description{4, 60}, DateExists{64, 5}, Date{69, 15}, Type{84, 10},
    Priority{94, 10}, Notes{104, 845};
}
namespace event {
constexpr Field Header{0, 5}, Description{5, 60}, Date{65, 15}, Type{80, 10}, Time{90, 10},
    Recurrence{100, 5}, SameDate{105, 5}, RepeatNumber{110, 10}, RepeatDay{120, 10}, RepeatDaily{130, 10},
    End{140, 5}, EndDate{145, 15}, Notes{160, 795};
}

// Notes as the editor holds them (LF between lines) to the share form: each
// line break is CR LF, and each CR is written as VT.
QString notesToLine(const QString &notes)
{
    QString s = notes;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QLatin1String("\x0B\n"));
    return s;
}

// Back to the editor's form: VT LF (CR LF once VT is CR again) and a lone VT
// each give one LF.
QString notesFromLine(const QString &field)
{
    QString s = field;
    s.replace(QLatin1String("\x0B\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\x0B'), QLatin1Char('\n'));
    return s;
}

class LineWriter
{
public:
    explicit LineWriter(int length) : m_line(length, ' ') {}
    void put(Field f, const QString &text) { codec1252::writeField(m_line.data() + f.offset, f.width, text); }
    void putDate(Field f, QDate d) { put(f, datetext::format(d)); }
    void putFlag(Field f, bool value) { put(f, encoding::booleanText(value)); }
    QByteArray take() { return std::move(m_line); }

private:
    QByteArray m_line;
};

// Reads fields of a line already checked for length, header and NUL bytes.
// Every problem found is remembered; the line is used only when none was.
class LineReader
{
public:
    explicit LineReader(const QByteArray &line) : m_line(line) {}
    bool ok() const { return m_ok; }

    // A field without its trailing blanks. Control characters (ESC, BEL,
    // BS, DEL, the unassigned bytes read as C1 controls, ...) are refused,
    // and in a one-line field line breaks too; the notes keep their line
    // breaks (LF, and VT, which is a CR once read) and tabs.
    QString text(Field f, bool oneLine = true)
    {
        const char *p = m_line.constData() + f.offset;
        const int n = codec1252::lengthWithoutTrailingBlanks(p, f.width);
        const QString s = codec1252::decode(p, n);
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
            if (control && (oneLine || (u != kLf && u != kVt && u != '\t')))
                m_ok = false;
        }
        return s;
    }
    QString listed(Field f, const QStringList &values)
    {
        const QString s = text(f);
        if (!values.contains(s))
            m_ok = false;
        return s;
    }
    bool flag(Field f)
    {
        const QString s = text(f);
        if (s != kTrueText && s != kFalseText)
            m_ok = false;
        return s == kTrueText;
    }
    QDate date(Field f)
    {
        const QString s = text(f);
        const QDate d = datetext::parse(s);
        // Digits and separators only: no blanks inside or before the date.
        if (!d.isValid() || d.year() < 1600 || d.year() > 3100 || s.trimmed() != s)
            m_ok = false;
        return d;
    }
    // The notes as the editor shows them. A lone LF or VT becomes a line
    // break that the record stores as two characters: notes that would then
    // pass the record's width (the field's) are refused, not cut later.
    QString notes(Field f)
    {
        const QString n = notesFromLine(text(f, false));
        if (n.size() + n.count(QLatin1Char(kLf)) > f.width)
            m_ok = false;
        return n;
    }

private:
    const QByteArray &m_line;
    bool m_ok = true;
};

// Length, header and NUL bytes: what every kind checks first.
bool plausible(const QByteArray &line, ShareKind kind)
{
    return line.size() == shareLineLength(kind) && line.startsWith(shareLineHeader(kind)) &&
           !line.contains('\0');
}

} // namespace

int shareLineLength(ShareKind kind)
{
    switch (kind) {
    case ShareKind::Assignment:
        return kAssignmentShareLineLength;
    case ShareKind::Task:
        return kTaskShareLineLength;
    case ShareKind::Event:
        return kEventShareLineLength;
    }
    return 0;
}

QByteArray shareLineHeader(ShareKind kind)
{
    switch (kind) {
    case ShareKind::Assignment:
        return QByteArrayLiteral("ASSIGNMENT");
    case ShareKind::Task:
        return QByteArrayLiteral("TASK");
    case ShareKind::Event:
        return QByteArrayLiteral("EVENT");
    }
    return {};
}

QByteArray EncodeAssignmentShareLine(const AssignmentShare &s)
{
    using namespace assignment;
    LineWriter w(kAssignmentShareLineLength);
    w.put(Header, QStringLiteral("ASSIGNMENT"));
    w.put(ClassName, s.ClassName);
    w.put(Description, s.Description);
    w.putDate(Date, s.Date);
    w.put(Type, s.Type);
    w.put(Difficulty, s.Difficulty);
    w.put(EstTime, s.EstTime);
    w.put(Weight, s.Weight);
    w.put(Notes, notesToLine(s.Notes));
    return w.take();
}

QByteArray EncodeTaskShareLine(const TaskShare &s)
{
    using namespace task;
    LineWriter w(kTaskShareLineLength);
    w.put(Header, QStringLiteral("TASK"));
    w.put(Description, s.Description);
    w.putFlag(DateExists, s.DateExists);
    w.putDate(Date, s.Date);
    w.put(Type, s.Type);
    w.put(Priority, s.Priority);
    w.put(Notes, notesToLine(s.Notes));
    return w.take();
}

QByteArray EncodeEventShareLine(const EventShare &s)
{
    LineWriter w(kEventShareLineLength);
    w.put(event::Header, QStringLiteral("EVENT"));
    w.put(event::Description, s.Description);
    w.putDate(event::Date, s.Date);
    w.put(event::Type, s.Type);
    w.put(event::Time, s.Time);
    w.put(event::Recurrence, s.Recurrence);
    w.putFlag(event::SameDate, s.SameDate);
    w.put(event::RepeatNumber, s.RepeatNumber);
    w.put(event::RepeatDay, s.RepeatDay);
    QString mask;
    for (bool ticked : s.RepeatDaily)
        mask += QLatin1Char(ticked ? 'T' : 'F');
    w.put(event::RepeatDaily, mask);
    w.putFlag(event::End, s.End);
    w.putDate(event::EndDate, s.EndDate);
    w.put(event::Notes, notesToLine(s.Notes));
    return w.take();
}

std::optional<AssignmentShare> ParseAssignmentShareLine(const QByteArray &line)
{
    using namespace assignment;
    if (!plausible(line, ShareKind::Assignment))
        return std::nullopt;
    LineReader r(line);
    AssignmentShare s;
    s.ClassName = r.text(ClassName);
    s.Description = r.text(Description);
    s.Date = r.date(Date);
    s.Type = r.listed(Type, assignmentTypes());
    s.Difficulty = r.listed(Difficulty, assignmentDifficulties());
    s.EstTime = r.listed(EstTime, assignmentEstTimes());
    s.Weight = r.listed(Weight, assignmentWeights());
    s.Notes = r.notes(Notes);
    if (!r.ok())
        return std::nullopt;
    return s;
}

std::optional<TaskShare> ParseTaskShareLine(const QByteArray &line)
{
    using namespace task;
    if (!plausible(line, ShareKind::Task))
        return std::nullopt;
    LineReader r(line);
    TaskShare s;
    s.Description = r.text(Description);
    s.DateExists = r.flag(DateExists);
    s.Date = r.date(Date);
    s.Type = r.listed(Type, taskTypes());
    s.Priority = r.listed(Priority, taskPriorities());
    s.Notes = r.notes(Notes);
    if (!r.ok())
        return std::nullopt;
    return s;
}

std::optional<EventShare> ParseEventShareLine(const QByteArray &line)
{
    if (!plausible(line, ShareKind::Event))
        return std::nullopt;
    LineReader r(line);
    EventShare s;
    s.Description = r.text(event::Description);
    s.Date = r.date(event::Date);
    s.Type = r.listed(event::Type, eventTypes());
    s.Time = r.listed(event::Time, eventTimes());
    s.Recurrence = r.listed(event::Recurrence, sharevalues::recurrences());
    s.SameDate = r.flag(event::SameDate);
    s.RepeatNumber = r.listed(event::RepeatNumber, repeatNumberList());
    s.RepeatDay = r.listed(event::RepeatDay, repeatDayList());
    const QString mask = r.text(event::RepeatDaily);
    for (int i = 0; i < 7; ++i)
        s.RepeatDaily[size_t(i)] = i < mask.size() && mask[i] == QLatin1Char('T');
    s.End = r.flag(event::End);
    s.EndDate = r.date(event::EndDate);
    s.Notes = r.notes(event::Notes);
    if (!r.ok())
        return std::nullopt;
    return s;
}

namespace sharevalues {

const QStringList &recurrences()
{
    static const QStringList v = {QStringLiteral("None"), QStringLiteral("Day"), QStringLiteral("Month"),
                                  QStringLiteral("Year")};
    return v;
}

} // namespace sharevalues
