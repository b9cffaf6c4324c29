#include "share_line.h"

#include "assignment_edit.h"
#include "codec1252.h"
#include "date_text.h"
#include "record_store.h"
#include "task_edit.h"

namespace {

constexpr char kCr = '\r';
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

    // A field without its trailing blanks; a one-line field with a line break
    // (or a VT, which is a CR once read) is refused.
    QString text(Field f, bool oneLine = true)
    {
        const char *p = m_line.constData() + f.offset;
        const int n = codec1252::lengthWithoutTrailingBlanks(p, f.width);
        if (oneLine) {
            for (int i = 0; i < n; ++i) {
                if (p[i] == kCr || p[i] == kLf || p[i] == kVt)
                    m_ok = false;
            }
        }
        return codec1252::decode(p, n);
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
    QString notes(Field f) { return notesFromLine(text(f, false)); }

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
    using namespace event;
    LineWriter w(kEventShareLineLength);
    w.put(Header, QStringLiteral("EVENT"));
    w.put(Description, s.Description);
    w.putDate(Date, s.Date);
    w.put(Type, s.Type);
    w.put(Time, s.Time);
    w.put(Recurrence, s.Recurrence);
    w.putFlag(SameDate, s.SameDate);
    w.put(RepeatNumber, s.RepeatNumber);
    w.put(RepeatDay, s.RepeatDay);
    QString mask;
    for (bool ticked : s.RepeatDaily)
        mask += QLatin1Char(ticked ? 'T' : 'F');
    w.put(RepeatDaily, mask);
    w.putFlag(End, s.End);
    w.putDate(EndDate, s.EndDate);
    w.put(Notes, notesToLine(s.Notes));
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
    using namespace event;
    if (!plausible(line, ShareKind::Event))
        return std::nullopt;
    LineReader r(line);
    EventShare s;
    s.Description = r.text(Description);
    s.Date = r.date(Date);
    s.Type = r.listed(Type, sharevalues::eventTypes());
    s.Time = r.listed(Time, sharevalues::eventTimes());
    s.Recurrence = r.listed(Recurrence, sharevalues::recurrences());
    s.SameDate = r.flag(SameDate);
    s.RepeatNumber = r.listed(RepeatNumber, sharevalues::repeatNumbers());
    s.RepeatDay = r.listed(RepeatDay, sharevalues::repeatDays());
    const QString mask = r.text(RepeatDaily);
    for (int i = 0; i < 7; ++i)
        s.RepeatDaily[size_t(i)] = i < mask.size() && mask[i] == QLatin1Char('T');
    s.End = r.flag(End);
    s.EndDate = r.date(EndDate);
    s.Notes = r.notes(Notes);
    if (!r.ok())
        return std::nullopt;
    return s;
}

namespace sharevalues {

const QStringList &eventTypes()
{
    static const QStringList v = {
        QStringLiteral("None"),       QStringLiteral("Class"),    QStringLiteral("School"),
        QStringLiteral("Home"),       QStringLiteral("Birthday"), QStringLiteral("Holiday"),
        QStringLiteral("Personal"),   QStringLiteral("Friends"),  QStringLiteral("Family"),
        QStringLiteral("Recreation"), QStringLiteral("Work")};
    return v;
}

const QStringList &eventTimes()
{
    static const QStringList v = [] {
        QStringList out{QStringLiteral("None")};
        for (int h = 0; h < 24; ++h) {
            for (int m = 0; m < 60; m += 5)
                out << encoding::eventTimeText(h, m);
        }
        return out;
    }();
    return v;
}

const QStringList &recurrences()
{
    static const QStringList v = {QStringLiteral("None"), QStringLiteral("Day"), QStringLiteral("Month"),
                                  QStringLiteral("Year")};
    return v;
}

const QStringList &repeatNumbers()
{
    static const QStringList v = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third"),
                                  QStringLiteral("Fourth"), QStringLiteral("Last")};
    return v;
}

const QStringList &repeatDays()
{
    static const QStringList v = {QStringLiteral("Day"),      QStringLiteral("Monday"),
                                  QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                                  QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                  QStringLiteral("Saturday"), QStringLiteral("Sunday")};
    return v;
}

} // namespace sharevalues
