/*
 * Converts between the texts the record files store and the numbers, flags and times the program
 * works with, and builds the store's change stamps and its file error box. Each reader that takes
 * a view has a UTF-16 and a Latin-1 overload over one shared template, so both forms of a text
 * give the same value. The fieldread functions pass a list's text to these overloads through
 * FieldList::visit. Unreadable leads and time parts count as 0 rather than raising an error.
 */
#include "record_store.h"

#include "record_number.h"
#include "services/message_service.h"
#include "values/date_text.h"
#include "values/trimmed_view.h"

// Callers can compare two results element by element because the lists are always visited in the
// same order, with the active term last.
std::vector<quint64> RecordStore::contentStamps() const
{
    std::vector<quint64> stamps;
    stamps.reserve(64);
    auto add = [&stamps](const auto &lists, const auto &layout) {
        layout.forEachList(lists, [&stamps](const FieldList &list) { stamps.push_back(list.stamp()); });
    };
    add(terms, kTermRecord);
    add(classes, kClassRecord);
    add(assignments, kAssignmentRecord);
    add(studySessions, kStudySessionRecord);
    add(notes, kNoteRecord);
    add(tasks, kTaskRecord);
    add(events, kEventRecord);
    stamps.push_back(quint64(quint32(ActiveTermID)));
    return stamps;
}

RecordStore::RecordStore(DataPaths paths) : m_paths(std::move(paths)) {}

namespace encoding {

namespace {

// Only the first two characters count: "30 Days" gives 30, and "1 Day" gives 1 because a blank
// follows the digit. A leading letter gives 0 without trying a conversion.
template<class View>
int leadOf(View reminderText)
{
    // The stored texts: "None", "1 Day" ... "30 Days".
    const View lead = reminderText.left(2);
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (!lead.isEmpty() && digit(QChar(lead[0]))) {
        const int first = QChar(lead[0]).unicode() - '0';
        if (lead.size() == 1 || QChar(lead[1]) == QLatin1Char(' '))
            return first;
        if (digit(QChar(lead[1])))
            return first * 10 + (QChar(lead[1]).unicode() - '0');
    }
    if (!lead.isEmpty() && QChar(lead[0]).isLetter())
        return 0;
    // What is left, such as a leading blank or a sign, goes through toInt: " 5" gives 5, "-3"
    // gives -3, and "5x" fails and gives 0.
    bool ok = false;
    const int n = trimmedView(lead).toInt(&ok);
    return ok ? n : 0;
}

template<class View>
bool trueText(View booleanText)
{
    const View s = trimmedView(booleanText);
    if (s.size() != 4)
        return false;
    // Setting bit 0x20 folds an ASCII capital to its small letter ('T' 0x54 becomes 't' 0x74), so
    // any mix of cases matches.
    const auto code = [&s](int k) { return QChar(s[k]).unicode(); };
    // Plain ASCII letters, the stored form, compare without the library.
    if (code(0) < 0x80 && code(1) < 0x80 && code(2) < 0x80 && code(3) < 0x80)
        return (code(0) | 0x20) == 't' && (code(1) | 0x20) == 'r' && (code(2) | 0x20) == 'u' &&
               (code(3) | 0x20) == 'e';
    return s.compare(kTrueText, Qt::CaseInsensitive) == 0;
}

} // namespace

int reminderLead(QStringView reminderText) { return leadOf(reminderText); }
int reminderLead(QLatin1StringView reminderText) { return leadOf(reminderText); }

// The widths are minimums, not limits: 7 and 5 give "07 : 05", but 100 hours would take three
// digits, of which durationMinutes reads only the first two. Hours must therefore stay within 0 to
// 99.
QString durationText(int hours, int minutes)
{
    return QStringLiteral("%1 : %2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

// Both outputs are written even when the result is false, and a part that does not convert is set
// to 0; minutesOf relies on this. No range is checked, and a two-character text serves as both
// parts: "15" reads as 15 hours 15 minutes.
bool parseDuration(const QString &text, int &hours, int &minutes)
{
    bool okH = false, okM = false;
    hours = text.left(2).toInt(&okH);
    minutes = text.right(2).toInt(&okM);
    return okH && okM && text.size() >= 2;
}

namespace {

// The stored "hh : mm" (two digits at each end) is read where it lies,
// anything else as parseDuration reads it.
template<class View>
int minutesOf(View text)
{
    const qsizetype n = text.size();
    if (n >= 2) {
        const auto digit = [&text](qsizetype k) {
            const char16_t c = QChar(text[k]).unicode();
            return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
        };
        const int h1 = digit(0), h2 = digit(1), m1 = digit(n - 2), m2 = digit(n - 1);
        // A non-digit yields -1, whose sign bit survives the OR, so one test covers all four. "01
        // : 30" gives (0 * 10 + 1) * 60 + 30 = 90.
        if ((h1 | h2 | m1 | m2) >= 0)
            return (h1 * 10 + h2) * 60 + m1 * 10 + m2;
    }
    // A one-digit hour lands here: "1 : 30" has a blank second character, which toInt ignores, and
    // gives 90 too. The result of parseDuration is dropped on purpose, so a readable half still
    // counts.
    int hours = 0, minutes = 0;
    parseDuration(text.toString(), hours, minutes);
    return hours * 60 + minutes;
}

} // namespace

int durationMinutes(QStringView durationText) { return minutesOf(durationText); }
int durationMinutes(QLatin1StringView durationText) { return minutesOf(durationText); }

QString clockText(int hours, int minutes)
{
    const QString h = QString(QStringLiteral("0") + QString::number(hours)).right(2);
    const QString m = QString(QStringLiteral("0") + QString::number(minutes)).right(2);
    return h + QLatin1Char(':') + m;
}

QString clockTextCapped(int totalMinutes)
{
    // Clamped before the division, because % keeps the sign: -5 would otherwise leave -5 as the
    // minutes.
    if (totalMinutes < 0)
        totalMinutes = 0;
    return clockText(qMin(totalMinutes / 60, 99), totalMinutes % 60);
}

// Hours 0 and 12 both leave remainder 0 and show as 12, told apart by the suffix: 0 gives "12:05
// am", 12 gives "12:05 pm", and 13 gives "1:05 pm".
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
bool isTrue(QStringView booleanText) { return trueText(booleanText); }
bool isTrue(QLatin1StringView booleanText) { return trueText(booleanText); }

bool toRecordNumber(const QString &text, int &value)
{
    return parseRecordNumberText(text, value);
}

int recordNumberToRewrite(const QString &text)
{
    int recordNo = -1;
    if (!toRecordNumber(text, recordNo) || recordNo < 1)
        return -1;
    return recordNo;
}

} // namespace encoding

void RecordStore::FileErrorMessage(const QString &fileName, const QString &action, const QString &reason)
{
    showMessage(kFileReadErrorTitle,
                QString(QStringLiteral("Error ") + action + QStringLiteral(" the file: ") + fileName
                        + QStringLiteral("\r\n\r\n") + (reason.isEmpty() ? QString() : reason + QLatin1Char(' '))
                        + QStringLiteral("Do not continue working. Exit and restart Brindlecove. If the "
                                         "error continues, see the Help for more information.")),
                MessageIcon::Exclamation);
    // The flag is found by comparing names, so fileName must be exactly what recordFileName
    // returns. Any other name, such as the save journal's, shows the box and clears no flag.
    for (int i = 0; i < kRecordFileCount; ++i) {
        if (recordFileName(RecordFile(i)) == fileName)
            m_state[size_t(i)].changed = false;
    }
}

namespace fieldread {

QDate dateAt(const FieldList &dates, int i)
{
    return dates.visit(i, [](auto text) { return datetext::parse(text); });
}

bool isTrueAt(const FieldList &booleans, int i)
{
    return booleans.visit(i, [](auto text) { return encoding::isTrue(text); });
}

int reminderLeadAt(const FieldList &reminders, int i)
{
    return reminders.visit(i, [](auto text) { return encoding::reminderLead(text); });
}

// The whole text must equal the mark; unlike isTrueAt, nothing is trimmed and case is not folded
// here.
bool isDeletedAt(const FieldList &descriptions, int i)
{
    return descriptions.visit(i, [](auto text) { return text == kDeletedRecordMark; });
}

int durationMinutesAt(const FieldList &durations, int i)
{
    return durations.visit(i, [](auto text) { return encoding::durationMinutes(text); });
}

} // namespace fieldread
