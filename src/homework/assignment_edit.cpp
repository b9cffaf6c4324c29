/*
 * Provides the choices, checks and time sums behind the assignment editor. The choice lists are
 * built on first use and then returned by reference, and stored values are brought back to entries
 * of them. Study sessions are kept in parallel arrays while their lengths are summed against the
 * estimate. The flag that sum yields when no time is left has its counterpart in the validation,
 * which stops an unfinished assignment on it.
 */
#include "assignment_edit.h"

#include "record_store.h"
#include "values/date_text.h"

#include <QLocale>

namespace {

// Every duration of `hours` whole hours and the minutes in steps of 5, from
// 00 : 05, then `hours` : 00.
QStringList durations(int hours)
{
    // Gives 12 entries for each hour: the missing 00 : 00 is made up for by the closing full hour,
    // so 10 hours give 120 entries.
    QStringList out;
    for (int h = 0; h < hours; ++h) {
        for (int m = 0; m < 60; m += 5) {
            // Leaves out the zero duration, which is no valid choice.
            if (h > 0 || m > 0)
                out << encoding::durationText(h, m);
        }
    }
    out << encoding::durationText(hours, 0);
    return out;
}

// Both ends are included; `from` above `to` gives an empty list.
QStringList numbers(int from, int to, const QString &suffix = {})
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QString::number(n) + suffix;
    return out;
}

// Keeps the last two digits: 7 becomes "07" and 12 goes through "012" to "12". From 100 on the
// leading digit is lost, so callers must limit the value first.
QString twoDigits(int n) { return QString(QStringLiteral("0") + QString::number(n)).right(2); }

QString durationOf(int hours, int minutes) { return twoDigits(hours) + QStringLiteral(" : ") + twoDigits(minutes); }

} // namespace

// Share lines are checked against this list and those of difficulties, estimated times and
// weights. Rewording or removing an entry makes share files that hold the old text unreadable.
const QStringList &assignmentTypes()
{
    static const QStringList list = {QStringLiteral("Assignment"), QStringLiteral("Test"),
                                     QStringLiteral("Quiz"),       QStringLiteral("Reading"),
                                     QStringLiteral("Study"),      QStringLiteral("Report"),
                                     QStringLiteral("Project")};
    return list;
}

const QStringList &assignmentDifficulties()
{
    static const QStringList list = {QStringLiteral("Easy"), QStringLiteral("Average"), QStringLiteral("Hard")};
    return list;
}

const QStringList &assignmentEstTimes()
{
    static const QStringList list = durations(50);
    return list;
}

const QStringList &studySessionLengths()
{
    static const QStringList list = durations(10);
    return list;
}

const QStringList &assignmentGrades()
{
    static const QStringList list = {kNoGrade,          QStringLiteral("A"),  QStringLiteral("A-"),
                                     QStringLiteral("B+"), QStringLiteral("B"),  QStringLiteral("B-"),
                                     QStringLiteral("C+"), QStringLiteral("C"),  QStringLiteral("C-"),
                                     QStringLiteral("D+"), QStringLiteral("D"),  QStringLiteral("D-"),
                                     QStringLiteral("E+"), QStringLiteral("E")};
    return list;
}

const QStringList &assignmentWeights()
{
    static const QStringList list = numbers(1, 100);
    return list;
}

// The singular stands apart because `numbers` puts one suffix on its whole range; the rest runs
// from "2 Days" to "30 Days".
const QStringList &assignmentReminders()
{
    static const QStringList list = QStringList{QStringLiteral("1 Day")} + numbers(2, 30, QStringLiteral(" Days"));
    return list;
}

// The comparison is exact, including case, so "a" or "A " counts as no grade.
QString normalisedGrade(const QString &stored)
{
    return assignmentGrades().contains(stored) ? stored : kNoGrade;
}

// Going through an integer gives the spelling used in the weight list: " 07 " becomes "7". Text
// that is no number, and numbers outside 1 to 100 such as 0 or 101, give the default weight.
QString normalisedWeight(const QString &stored)
{
    bool ok = false;
    const int weight = stored.trimmed().toInt(&ok);
    return ok && weight >= 1 && weight <= 100 ? QString::number(weight) : kDefaultWeight;
}

std::optional<QString> listEntry(const QStringList &list, const QString &text)
{
    if (list.contains(text))
        return text;
    return std::nullopt;
}

// The same index in all four arrays describes one session, so each change must touch all four.
void StudySessionArrays::append(int recordNo, int linkID, const QString &length, const QString &date)
{
    tempStudySessionRecordNoArray.append(recordNo);
    tempStudySessionLinkIDArray.append(linkID);
    tempStudySessionLengthArray.append(length);
    tempStudySessionDateArray.append(date);
}

// Moves every session already held up by one index, so indexes taken earlier no longer fit.
void StudySessionArrays::prepend(int recordNo, int linkID, const QString &length, const QString &date)
{
    tempStudySessionRecordNoArray.prepend(recordNo);
    tempStudySessionLinkIDArray.prepend(linkID);
    tempStudySessionLengthArray.prepend(length);
    tempStudySessionDateArray.prepend(date);
}

// Later sessions move down by one index; a loop that removes several should run from the end.
void StudySessionArrays::removeAt(int i)
{
    tempStudySessionRecordNoArray.removeAt(i);
    tempStudySessionLinkIDArray.removeAt(i);
    tempStudySessionLengthArray.removeAt(i);
    tempStudySessionDateArray.removeAt(i);
}

// Returns only the first problem found, with the name of the control it concerns, and nothing when
// the assignment can be saved. The order of the checks therefore decides which message the user
// sees.
std::optional<FieldProblem> ValidateAssignment(const AssignmentResult &shown, bool UpdateEstimateFlag)
{
    const QString &T = shown.ComboTypeList;
    if (shown.ComboClassNameList < 0 || shown.ClassName.isEmpty())
        return FieldProblem{QStringLiteral("ComboClassNameList"), assignmentmsg::selectClass(T)};
    // A finished assignment may have used up its estimate; an unfinished one needs time left.
    if (!shown.CheckBoxDone && UpdateEstimateFlag)
        return FieldProblem{QStringLiteral("ComboEstTime"), assignmentmsg::kStudiedTooLong};
    const QString description = QStringLiteral("TextBoxDescription");
    if (shown.TextBoxDescription.isEmpty())
        return FieldProblem{description, assignmentmsg::addDescription(T)};
    // Such a text would be confused with the mark of a deleted record, so it is refused as if the
    // name were taken.
    if (readsAsDeletedMark(shown.TextBoxDescription))
        return FieldProblem{description, assignmentmsg::deletedMark(T)};
    if (auto problem = unstorableLine(description, shown.TextBoxDescription))
        return problem;
    const QString notes = QStringLiteral("TextBoxNotes");
    if (auto problem = unstorableText(notes, shown.TextBoxNotes))
        return problem;
    return notesBeyondWidth(notes, shown.TextBoxNotes, kAssignmentNotesWidth);
}

// With an estimate of 120 minutes and sessions of 90 and 45, 135 minutes are studied and -15 are
// left: the flag is set, the time left shows 00 : 00 and the total 02 : 15.
StudyTimes computeStudyTimes(const QStringList &lengths, const QString &estTime, bool done)
{
    StudyTimes t;
    t.LabelStudySessions = QStringLiteral("Study Sessions: ") + twoDigits(int(lengths.size()));

    int studied = 0;
    for (const QString &length : lengths)
        studied += durationMinutes(length);
    int left = durationMinutes(estTime) - studied;
    // Taken before `left` is changed below, so being done does not set the flag by itself. An
    // estimate used up exactly sets it too.
    t.UpdateEstimateFlag = left <= 0;
    if (left < 0)
        left = 0;
    if (done)
        left = 0;
    t.TimeLeftBackColor = done ? QStringLiteral("Honeydew") : QStringLiteral("MistyRose");
    t.TextBoxTimeLeft = durationOf(left / 60, left % 60);
    // The hours stop at 99 because `twoDigits` would show 100 as "00". The minutes are not capped:
    // 6030 minutes show as 99 : 30.
    t.TextBoxTotalTime = durationOf(qMin(studied / 60, 99), studied % 60);
    return t;
}

// An unreadable date leaves the length followed by blanks alone. Day and month names follow the
// default locale.
QString studySessionRow(const QString &length, const QString &dateText)
{
    const QDate date = datetext::parse(dateText);
    const QString shown = date.isValid() ? QLocale().toString(date, QStringLiteral("dddd, MMM d, yyyy")) : QString();
    return length + QStringLiteral("    ") + shown;
}

namespace assignmentmsg {

QString selectClass(const QString &T) { return QStringLiteral("Select a Class for this ") + T + QLatin1Char('.'); }
QString addDescription(const QString &T) { return QStringLiteral("Add a Description to this ") + T + QLatin1Char('.'); }
QString deletedMark(const QString &T)
{
    // The test for an empty text must come first, as `at(0)` needs a character. Only capitals
    // count as vowels, which suits the type list: "an Assignment", "a Test".
    const bool vowel = !T.isEmpty() && QStringLiteral("AEIOU").contains(T.at(0));
    const QString article = vowel ? QStringLiteral("an ") : QStringLiteral("a ");
    return QStringLiteral("There is already ") + article + T + QStringLiteral(" with this name.");
}
QString cancelNew(const QString &T) { return QStringLiteral("Cancel this ") + T + QLatin1Char('?'); }
QString cancelEdit(const QString &T) { return QStringLiteral("Cancel all changes to this ") + T + QLatin1Char('?'); }
QString confirmDelete(const QString &T)
{
    return QStringLiteral("Are you sure you want to Delete this ") + T + QLatin1Char('?');
}
QString confirmDeleteSessions(const QString &T)
{
    return QStringLiteral("Are you really sure? Your Study Sessions for this ") + T +
           QStringLiteral(" will also be deleted.");
}

} // namespace assignmentmsg
