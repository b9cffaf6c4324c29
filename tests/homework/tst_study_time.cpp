/*
 * Checks how much study time is reported as minimum and as suggested for a store's open
 * assignments. Small work strings or seeded random lists fill a RecordStore or an OpenWork, and
 * the results are compared with fixed texts or with two deliberately plain helpers:
 * suggestedStepByStep for the division over days and referenceOpenWork for the reading of the
 * texts. Tests of StudyTimeSource build it once on a store, edit that store's lists through
 * references and compare its answers with a fresh computation. The study day is passed in as kDay
 * or an offset from it, so today's date plays no part.
 */
#include "homework_fixture.h"
#include "loaded_lists.h"
#include "record_store.h"
#include "study_time.h"
#include "test_main.h"
#include "test_support.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTest>

#include <functional>

namespace tst_study_time {

namespace {

// Due dates in the tests are offsets from this fixed day, which keeps the expected numbers the
// same whenever the tests run.
const QDate kDay(2026, 3, 10);

// Splits plain minutes into the two parts that durationText takes: 90 becomes 1 hour and 30
// minutes, 45 becomes 0 and 45.
QString duration(int minutes)
{
    return encoding::durationText(minutes / 60, minutes % 60);
}

// Open work as "days estimate studied [done|deleted]" items separated by ";",
// the days counted from kDay, the times in minutes. The studied time is
// stored as two sessions.
void addWork(RecordStore &store, const QString &work)
{
    // Empty parts are skipped, so an empty string adds no work and a ";" after the last item, as
    // dueDatesFarApartMatchEveryStep writes it, adds no extra assignment.
    for (const QString &item : work.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Skipping empty parts here drops the space after a ";", which would otherwise push the
        // days out of place 0. QStringList::value gives an empty string for a missing fourth word,
        // so plain open work needs no length check.
        const QStringList f = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        AssignmentFields a;
        a.due = kDay.addDays(f.value(0).toInt());
        a.estTime = duration(f.value(1).toInt());
        if (f.value(3) == QLatin1String("done"))
            a.done = kTrueText;
        if (f.value(3) == QLatin1String("deleted"))
            a.description = kDeletedRecordMark;
        addAssignment(store, a);
        // Records count from 1, so at(count()) is the assignment just added. Its ID is read back
        // from the store, which ties the sessions to whatever ID it was given.
        const QString id = store.assignments.AssignmentID.at(store.assignments.count());
        const int studied = f.value(2).toInt();
        // The halves add up for odd numbers too: 61 is stored as 30 and 31. The second link has a
        // space before the ID, so the expected totals are reached only if such a link is read as
        // the same number.
        if (studied > 0) {
            addSession(store, id, duration(studied / 2));
            addSession(store, QLatin1Char(' ') + id, duration(studied - studied / 2));
        }
    }
}

// The steps as they are described: every n from 1 while some work is due
// after day + n.
int suggestedStepByStep(const OpenWork &work, QDate day)
{
    // With 60 minutes due on day + 1 and 300 on day + 5, n = 1 gives 60, n = 2 to 4 give 30, 20
    // and 15, and n = 5 gives 360 / 5 = 72, the result.
    int s = 0;
    for (qint64 n = 1;; ++n) {
        const QDate last = day.addDays(n);
        int w = 0;
        bool later = false;
        for (qsizetype k = 0; k < work.OpenWorkMinutes.size(); ++k) {
            // Overdue work is before every last, so it counts from the first step on.
            if (work.OpenWorkDueDates[k] <= last)
                w += work.OpenWorkMinutes[k];
            else
                later = true;
        }
        // Each step divides in whole minutes and drops the rest: 100 minutes over 3 days are 33.
        s = qMax(s, int(w / n));
        // Once nothing is due later, w stays the same while n grows, so further steps could not
        // raise s. An empty list ends here at n = 1 with 0.
        if (!later)
            return s;
    }
}


// A DurationText's minutes read from its text, as the study time was first
// written.
int minutesOfText(const QString &text)
{
    // Both start at 0, so a part that parseDuration leaves unwritten adds nothing to the sum.
    int hours = 0, minutes = 0;
    encoding::parseDuration(text, hours, minutes);
    return hours * 60 + minutes;
}

// The open work read straightforwardly: every text decoded, the studied time
// summed in a hash.
OpenWork referenceOpenWork(const RecordStore &store)
{
    // Keyed by the number read from the link, not by its text, so differently written links to one
    // assignment add up under one key.
    QHash<int, int> studied;
    const StudySessionLists &s = store.studySessions;
    for (int i = 1; i <= s.count(); ++i) {
        int link = 0;
        // A link that does not read as a record number is left out; its time is taken off no
        // assignment.
        if (encoding::toRecordNumber(s.StudySessionLinkID.at(i), link))
            studied[link] += minutesOfText(s.StudySessionLength.at(i));
    }
    OpenWork work;
    const AssignmentLists &a = store.assignments;
    for (int i = 1; i <= a.count(); ++i) {
        // Exact comparison: a text that differs from the mark in case or by a space leaves the
        // assignment open. oddDone and oddDescription supply such near misses.
        if (a.AssignmentDescription.at(i) == kDeletedRecordMark || a.AssignmentDone.at(i) == kTrueText)
            continue;
        const QDate due = datetext::parse(a.AssignmentDate.at(i));
        // The skip comes before both appends below, so minutes and due dates stay the same length
        // and index k means one assignment in both.
        if (!due.isValid())
            continue;
        int id = 0;
        // An ID that does not read still leaves the assignment in the work, with its full
        // estimate. value() also gives 0 for an ID without sessions. Assignments sharing an ID
        // each have the whole studied sum taken off.
        const int done = encoding::toRecordNumber(a.AssignmentID.at(i), id) ? studied.value(id) : 0;
        // Studying past the estimate leaves 0, not a negative number that would eat into other
        // work: 30 estimated and 90 studied give 0. The entry stays in the list with its due date.
        work.OpenWorkMinutes.append(qMax(0, minutesOfText(a.AssignmentEstTime.at(i)) - done));
        work.OpenWorkDueDates.append(due);
    }
    return work;
}

// Texts a damaged or hand-edited file may hold, beside the stored forms.
QString oddDuration(QRandomGenerator &random)
{
    // Missing signs, one-digit parts, signs before the digits, spaces at the ends, and characters
    // that are numeric but not ASCII digits.
    static const QStringList odd = {QString(), QStringLiteral(" "), QStringLiteral("5"), QStringLiteral("12"),
                                    QStringLiteral("123"), QStringLiteral("1:5"), QStringLiteral("-1 : -5"),
                                    QStringLiteral("-9 : 30"), QStringLiteral("+1 : +2"), QStringLiteral(" 1 : 2 "),
                                    QStringLiteral("ab : cd"), QStringLiteral("07 : xx"), QStringLiteral("xx : 45"),
                                    QStringLiteral("10 : 5 "), QStringLiteral("\u00bd : 30"),
                                    QStringLiteral("00 : \u00be"), QStringLiteral("\u0663\u0663 : 12"),
                                    QStringLiteral("99 : 99")};
    // Two draws in three are well formed, from 0 to 399 minutes, so that the sums stay meaningful
    // among the odd texts. The rest is shared evenly between the fixed list and random characters.
    if (random.bounded(3) != 0)
        return duration(int(random.bounded(400)));
    if (random.bounded(2) == 0)
        return odd[random.bounded(int(odd.size()))];
    // Anything made of the characters a duration is written with.
    static const QString alphabet = QStringLiteral("0123456789 :-+x");
    QString text;
    // The length is drawn once, in the loop's initializer, and runs from 0 to 8 characters.
    for (int k = int(random.bounded(9)); k > 0; --k)
        text += alphabet[random.bounded(int(alphabet.size()))];
    return text;
}

// Seven draws in eight are a plain number from 1 to below, both included. Numbers may repeat,
// which gives assignments that share an ID and several sessions on one link.
QString oddNumber(QRandomGenerator &random, int below)
{
    static const QStringList odd = {QString(), QStringLiteral(" 12"), QStringLiteral("+5"), QStringLiteral("x"),
                                    QStringLiteral("40000"), QStringLiteral("-3"), QStringLiteral("0"),
                                    QStringLiteral("12 "), QStringLiteral("1 2"), QStringLiteral("\u0663")};
    if (random.bounded(8) != 0)
        return QString::number(1 + random.bounded(below));
    return odd[random.bounded(int(odd.size()))];
}

// Five draws in six are formatted dates from 40 days before kDay to 159 after it. The others mix
// other separators, days or months that do not exist, a short year and text that is no date.
QString oddDate(QRandomGenerator &random)
{
    static const QStringList odd = {QStringLiteral("2026.03.12"), QStringLiteral("2026-3-1"),
                                    QStringLiteral(" 2026/03/09"), QStringLiteral("2026/02/30"), QString(),
                                    QStringLiteral("not a date"), QStringLiteral("26/03/10"),
                                    QStringLiteral("2026/13/01"), QStringLiteral("+2026/03/10")};
    if (random.bounded(6) != 0)
        return datetext::format(kDay.addDays(int(random.bounded(200)) - 40));
    return odd[random.bounded(int(odd.size()))];
}

// Each of the seven texts is equally likely, so most assignments stay open under the exact
// comparison in referenceOpenWork.
QString oddDone(QRandomGenerator &random)
{
    static const QStringList texts = {kTrueText,          kFalseText,          QStringLiteral("true"),
                                      QStringLiteral("TRUE"), QStringLiteral(" True"), QStringLiteral("True "),
                                      QString()};
    return texts[random.bounded(int(texts.size()))];
}

// One text in six is the deletion mark itself; three others come close to a mark by case or by a
// space at one end.
QString oddDescription(QRandomGenerator &random)
{
    static const QStringList texts = {QStringLiteral("Essay"), kDeletedRecordMark, QStringLiteral("deleted record"),
                                      QStringLiteral(" DELETED RECORD"), QStringLiteral("DELETED RECORD "),
                                      QStringLiteral("\u00dcbung")};
    return texts[random.bounded(int(texts.size()))];
}

// 400 assignments and 600 sessions with odd texts in every field the study
// time reads.
RecordStore oddWork(QRandomGenerator &random)
{
    RecordStore store;
    for (int i = 0; i < 400; ++i) {
        // The record is added with default fields and then overwritten text by text, since
        // AssignmentFields takes the due date as a QDate and could not carry a text such as "not a
        // date".
        addAssignment(store, AssignmentFields{});
        AssignmentLists &a = store.assignments;
        a.AssignmentID.replace(i + 1, oddNumber(random, 420));
        a.AssignmentDate.replace(i + 1, oddDate(random));
        a.AssignmentEstTime.replace(i + 1, oddDuration(random));
        a.AssignmentDescription.replace(i + 1, oddDescription(random));
        a.AssignmentDone.replace(i + 1, oddDone(random));
    }
    // Links and IDs are drawn from the same range, 1 to 420, so many sessions meet an assignment
    // and some meet none.
    for (int i = 0; i < 600; ++i)
        addSession(store, oddNumber(random, 420), oddDuration(random));
    return store;
}

// The store's lists as a loader leaves them.
RecordStore loadedWork(const RecordStore &store, bool decoded)
{
    using S = StudySessionLists;
    using D = FieldList::Decoding;
    // Just the assignments and study sessions are copied, the two lists that the open work is read
    // from. decoded chooses between lists that still hold loaded bytes and lists with their texts
    // decoded.
    RecordStore out;
    out.assignments = assignmentsAsLoaded(store.assignments, decoded);
    // Each session field is paired with its kind of decoding; the session date is the one that is
    // not plain text.
    copyAsLoaded(out.studySessions, store.studySessions,
                 {{&S::StudySessionRecordNo, D::Text}, {&S::StudySessionLinkID, D::Text},
                  {&S::StudySessionLength, D::Text}, {&S::StudySessionDate, D::Date}},
                 decoded);
    return out;
}

} // namespace

} // namespace tst_study_time
// Qt needs this macro at global scope, which is why the namespace is closed before it and opened
// again after it. Without the declaration the test table could not hold the highlight as a column
// type.
Q_DECLARE_METATYPE(StudyTimeHighlight)
namespace tst_study_time {

// Qt Test runs the private slots as tests, and studyTime once for each row that studyTime_data
// adds. The generated .moc is included at the end because Q_OBJECT stands in a .cpp file.
class TestStudyTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void studyTime_data();
    void studyTime();
    void openWorkTakesStudiedTimeOff();
    void dueDateOffsetsMatchEveryStep();
    void farDueDateCostsOneStep();
    void dueDatesFarApartMatchEveryStep();
    void keptSourceFollowsEveryEdit();
    void durationReadsAsItsText();
    void oddTextsReadAsTheirTexts();
};

void TestStudyTime::studyTime_data()
{
    // In the rows below the suggested time is at least the minimum. The highlight is None when
    // both are 0, Suggested when that time is the larger, and Minimum when the two are equal.
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<StudyTimeHighlight>("highlight");

    using H = StudyTimeHighlight;
    QTest::newRow("no open work") << ""
                                  << "00:00"
                                  << "00:00" << H::None;
    // 240 - 60 leaves 180 minutes, and 180 / 3 days is 60. Nothing is due by tomorrow, so the
    // minimum is 0.
    QTest::newRow("4 hours, 1 studied, due in 3 days") << "3 240 60"
                                                       << "00:00"
                                                       << "01:00" << H::Suggested;
    QTest::newRow("60 due tomorrow and 300 in 5 days") << "1 60 0; 5 300 0"
                                                       << "01:00"
                                                       << "01:12" << H::Suggested;
    // Overdue work is due at once: step n = 1 gives 90 / 1, equal to the minimum, so the minimum
    // is highlighted.
    QTest::newRow("90 overdue only") << "-2 90 0"
                                     << "01:30"
                                     << "01:30" << H::Minimum;
    QTest::newRow("100 in three days: integer division") << "3 100 0"
                                                         << "00:00"
                                                         << "00:33" << H::Suggested;
    QTest::newRow("all due today or tomorrow") << "0 45 0; 1 30 0; -1 15 0"
                                               << "01:30"
                                               << "01:30" << H::Minimum;
    // 300 / 2 = 150 minutes on the second day beats 360 / 10 = 36 on the tenth.
    QTest::newRow("the earliest heavy day decides") << "2 300 0; 10 60 0"
                                                    << "00:00"
                                                    << "02:30" << H::Suggested;
    // The first item counts as 0 rather than -120, so the 120 minutes due tomorrow stay whole.
    QTest::newRow("studied past the estimate counts as 0") << "0 60 180; 1 120 0"
                                                           << "02:00"
                                                           << "02:00" << H::Minimum;
    QTest::newRow("only finished work ahead") << "0 30 0; 4 60 60"
                                              << "00:30"
                                              << "00:30" << H::Minimum;
    QTest::newRow("done and deleted work does not count") << "0 60 0 done; 3 300 0 deleted"
                                                          << "00:00"
                                                          << "00:00" << H::None;
    QTest::newRow("open work with nothing left") << "3 60 60"
                                                 << "00:00"
                                                 << "00:00" << H::None;
    // 3000 + 3000 + 3030 = 9030 minutes are 150 hours and 30 minutes: the hours stop at 99 while
    // the minutes are kept.
    QTest::newRow("100 hours or more show 99") << "0 3000 0; 1 3000 0; -3 3030 0"
                                               << "99:30"
                                               << "99:30" << H::Minimum;
    // 6005 minutes are 100 hours and 5 minutes, just past the limit, and show as 99:05 rather than
    // 99:59.
    QTest::newRow("minutes kept beside 99 hours") << "0 3000 0; 1 3005 0"
                                                  << "99:05"
                                                  << "99:05" << H::Minimum;
}

void TestStudyTime::studyTime()
{
    QFETCH(QString, work);
    RecordStore store;
    addWork(store, work);
    const StudyTime time = ComputeSuggestedStudyTime(store, kDay);
    // QTEST looks up the expected value by column name in the current row, so these names must
    // match those in studyTime_data.
    QTEST(time.TextBoxMinimum, "minimum");
    QTEST(time.TextBoxSuggested, "suggested");
    QTEST(time.highlight, "highlight");
}

void TestStudyTime::openWorkTakesStudiedTimeOff()
{
    RecordStore store;
    addWork(store, QStringLiteral("3 240 60; 5 30 90; 2 50 0 done"));
    addSession(store, QStringLiteral("-1"), QStringLiteral("05 : 00")); // removed from its assignment
    addSession(store, QStringLiteral("x"), QStringLiteral("05 : 00"));
    AssignmentFields undated;
    // An invalid QDate makes an assignment without a due date, which must not reach the open work.
    undated.due = QDate();
    addAssignment(store, undated);

    const OpenWork work = openWork(store);
    // 240 - 60 = 180, and 30 - 90 is held at 0 but still listed. The done and the undated
    // assignment are missing, and the order is that of the store.
    QCOMPARE(work.OpenWorkMinutes, QList<int>({180, 0}));
    QCOMPARE(work.OpenWorkDueDates, QList<QDate>({kDay.addDays(3), kDay.addDays(5)}));
}

void TestStudyTime::dueDateOffsetsMatchEveryStep()
{
    // A fixed seed repeats the same lists on each run, so a failing round can be found again.
    QRandomGenerator random(20260310);
    for (int round = 0; round < 2000; ++round) {
        OpenWork work;
        // From 0 to 24 items, so empty work is among the cases.
        const int count = int(random.bounded(25));
        // Even rounds crowd the due dates into at most 40 days, where many share a day; odd rounds
        // spread them over up to 400, with long gaps between them.
        const int spread = 1 + int(random.bounded(round % 2 == 0 ? 40 : 400));
        for (int k = 0; k < count; ++k) {
            // One item in five has nothing left to do. Such an item still has a due date and so
            // keeps the reference stepping to that day.
            work.OpenWorkMinutes.append(random.bounded(5) == 0 ? 0 : int(random.bounded(3000)));
            work.OpenWorkDueDates.append(kDay.addDays(int(random.bounded(spread + 10)) - 10));
        }
        const int expected = suggestedStepByStep(work, kDay);
        QCOMPARE(suggestedStudyMinutes(work, kDay), expected);
        // Step n = 1 divides the work due by the next day by 1, which is the minimum itself, so
        // the largest step cannot be below it.
        QVERIFY(expected >= minimumStudyMinutes(work, kDay));
    }
}

void TestStudyTime::farDueDateCostsOneStep()
{
    // Due in about 2,700 years: the steps go on for a million days, but only
    // two of them can raise the result.
    OpenWork work;
    // Day 2 gives 120 / 2 = 60 and the last day 3000120 / 1000000 = 3, so the near date decides.
    work.OpenWorkMinutes = {120, 3000000};
    work.OpenWorkDueDates = {kDay.addDays(2), kDay.addDays(1000000)};
    QCOMPARE(suggestedStudyMinutes(work, kDay), 60);
    QCOMPARE(suggestedStudyMinutes(work, kDay), suggestedStepByStep(work, kDay));
    // Now the last step gives 100000120 / 1000000 = 100 and beats the 60 of day 2, so the far date
    // must not be skipped.
    work.OpenWorkMinutes = {120, 100000000};
    QCOMPARE(suggestedStudyMinutes(work, kDay), 100);
}

void TestStudyTime::dueDatesFarApartMatchEveryStep()
{
    // Due dates spread wider than a table of days is made for: computed
    // afresh and kept, the study time must still be the steps' own.
    QRandomGenerator random(5108);
    for (int round = 0; round < 150; ++round) {
        const int count = 2 + int(random.bounded(20));
        const int spread = 4200 + int(random.bounded(4000));
        OpenWork work;
        QString items;
        for (int k = 0; k < count; ++k) {
            // The first item lies 10 days before kDay and the second at spread, so each round
            // covers at least 4210 days whatever the other draws are. This needs the count of at
            // least 2 above.
            const int days = k == 0 ? -10 : k == 1 ? spread : int(random.bounded(spread + 10)) - 10;
            const int minutes = random.bounded(5) == 0 ? 0 : int(random.bounded(3000));
            work.OpenWorkMinutes.append(minutes);
            work.OpenWorkDueDates.append(kDay.addDays(days));
            // The same items are also written in addWork's form, so that the store below holds the
            // work just built by hand.
            items += QStringLiteral("%1 %2 0;").arg(days).arg(minutes);
        }
        const int expected = suggestedStepByStep(work, kDay);
        QCOMPARE(suggestedStudyMinutes(work, kDay), expected);
        RecordStore store;
        addWork(store, items);
        StudyTimeSource source(store);
        // The source reports the larger of the two times as suggested, hence the qMax around the
        // reference.
        QCOMPARE(source.studyTime(kDay).suggestedMinutes, qMax(expected, minimumStudyMinutes(work, kDay)));
    }
}

void TestStudyTime::keptSourceFollowsEveryEdit()
{
    // Generated work: 300 assignments due around kDay (a few done, deleted,
    // undated or with IDs that do not read), their sessions, and stray ones.
    QRandomGenerator random(1107);
    RecordStore store;
    for (int i = 0; i < 300; ++i) {
        AssignmentFields a;
        // One assignment in 40 has no due date; the others are due from 20 days before kDay to 99
        // after it.
        a.due = random.bounded(40) == 0 ? QDate() : kDay.addDays(int(random.bounded(120)) - 20);
        a.estTime = duration(int(random.bounded(400)));
        a.done = random.bounded(4) == 0 ? kTrueText : kFalseText;
        if (random.bounded(30) == 0)
            a.description = kDeletedRecordMark;
        if (random.bounded(50) == 0)
            a.id = QStringLiteral("x");
        addAssignment(store, a);
        // Up to two sessions are added for each assignment, linked to any number up to 320, while
        // there are 300 assignments.
        for (int k = int(random.bounded(3)); k > 0; --k)
            addSession(store, QString::number(1 + random.bounded(320)), duration(int(random.bounded(90))));
    }
    // Assignment 10 open, due soon, with 300 of its 500 minutes studied.
    AssignmentLists &a = store.assignments;
    // The draws above may have left assignment 10 done, deleted, undated or without a readable ID.
    // It is set by hand so that the later change of its ID surely changes the open minutes.
    a.AssignmentDate.replace(10, datetext::format(kDay.addDays(3)));
    a.AssignmentEstTime.replace(10, duration(500));
    a.AssignmentDone.replace(10, kFalseText);
    a.AssignmentDescription.replace(10, QStringLiteral("Essay"));
    a.AssignmentID.replace(10, QStringLiteral("10"));
    addSession(store, QStringLiteral("10"), duration(300));
    // Built once and kept through all the edits below. a and s refer to the store's own lists, so
    // each edit reaches the data this source answers for.
    StudyTimeSource source(store);
    // Compares the kept source with a fresh computation on days from 30 before kDay to 124 after
    // it. QVERIFY2 returns from the lambda alone, so a failure is recorded with its edit and day
    // and the edits after it still run.
    const auto check = [&](const char *edit) {
        for (int d = -30; d <= 130; d += 7) {
            const QDate day = kDay.addDays(d);
            const StudyTime kept = source.studyTime(day);
            const StudyTime fresh = ComputeSuggestedStudyTime(store, day);
            QVERIFY2(kept.minimumMinutes == fresh.minimumMinutes && kept.suggestedMinutes == fresh.suggestedMinutes
                         && kept.TextBoxMinimum == fresh.TextBoxMinimum
                         && kept.TextBoxSuggested == fresh.TextBoxSuggested && kept.highlight == fresh.highlight,
                     qPrintable(QStringLiteral("after %1, day %2").arg(QLatin1String(edit)).arg(d)));
        }
    };
    // Asking before the first edit makes the source answer once, so the edits that follow meet one
    // that has already computed something.
    check("no edit");
    StudySessionLists &s = store.studySessions;
    // Each field the open work is read from, changed at least once.
    for (int i = 11; i <= 50; ++i)
        a.AssignmentDone.replace(i, a.AssignmentDone.at(i) == kTrueText ? kFalseText : kTrueText);
    check("done ticked");
    a.AssignmentDate.replace(5, datetext::format(kDay));
    a.AssignmentDate.replace(6, QStringLiteral("not a date"));
    check("due dates");
    a.AssignmentEstTime.replace(7, duration(5000));
    check("estimate");
    a.AssignmentDescription.replace(8, kDeletedRecordMark);
    a.AssignmentDescription.replace(9, QStringLiteral("back"));
    check("description");
    a.AssignmentID.replace(10, QStringLiteral("x")); // its sessions no longer count
    check("assignment ID");
    s.StudySessionLinkID.replace(1, QStringLiteral("10"));
    check("session link");
    s.StudySessionLength.replace(2, duration(600));
    check("session length");
    addSession(store, QStringLiteral("11"), duration(45));
    check("session added");
    AssignmentFields late;
    // Later than any due date so far, so the span of days grows after the source has been in use.
    late.due = kDay.addDays(400);
    late.estTime = duration(9000);
    addAssignment(store, late);
    check("assignment added");
    s.truncate(3);
    check("sessions cut");
    // Replaces the whole list instead of editing a record. Since a is a reference, the empty list
    // lands in the store, and the source must then report no work.
    a = AssignmentLists();
    check("assignments cleared");
}

void TestStudyTime::durationReadsAsItsText()
{
    QRandomGenerator random(5108);
    for (int k = 0; k < 3000; ++k) {
        const QString text = oddDuration(random);
        // Characters outside Latin-1 do not survive this conversion, so the byte overload is
        // compared with the text read back from the bytes, not with the original.
        const QByteArray bytes = text.toLatin1();
        QCOMPARE(durationMinutes(QStringView(text)), minutesOfText(text));
        QCOMPARE(durationMinutes(QLatin1StringView(bytes)), minutesOfText(QString::fromLatin1(bytes)));
    }
}

void TestStudyTime::oddTextsReadAsTheirTexts()
{
    // Every field the study time reads holds odd texts: the study time read
    // from the loaded bytes, from the texts, and kept between edits must be
    // what a straightforward reading of the texts gives.
    QRandomGenerator random(20261215);
    RecordStore texts = oddWork(random);
    // Takes the store to test and the one for the reference reading separately: the bytes store is
    // checked against its decoded copy, so the reference never reads from it.
    const auto compare = [](RecordStore &store, const RecordStore &reference, const QString &what) {
        StudyTimeSource source(store);
        const OpenWork work = referenceOpenWork(reference);
        // The days reach beyond both ends of the well-formed dates from oddDate, so there are days
        // with all of them ahead and days with all of them past.
        for (int d = -45; d <= 170; d += 5) {
            const QDate day = kDay.addDays(d);
            // The minimum is worked out here in the plainest way: all open minutes due by the day
            // after, overdue ones included.
            int m = 0;
            for (qsizetype k = 0; k < work.OpenWorkMinutes.size(); ++k)
                m += work.OpenWorkDueDates[k] <= day.addDays(1) ? work.OpenWorkMinutes[k] : 0;
            const int s = suggestedStepByStep(work, day);
            // With s = 72 and m = 60 the suggested time is highlighted; with both at 90 the
            // minimum is; with both at 0 neither is.
            const StudyTimeHighlight highlight = s == 0 && m == 0 ? StudyTimeHighlight::None
                                                 : s > m          ? StudyTimeHighlight::Suggested
                                                                  : StudyTimeHighlight::Minimum;
            for (const StudyTime &t : {ComputeSuggestedStudyTime(store, day), source.studyTime(day)}) {
                QVERIFY2(t.minimumMinutes == m && t.suggestedMinutes == qMax(s, m) && t.highlight == highlight,
                         qPrintable(QStringLiteral("%1, day %2: %3 %4, expected %5 %6")
                                        .arg(what)
                                        .arg(d)
                                        .arg(t.minimumMinutes)
                                        .arg(t.suggestedMinutes)
                                        .arg(m)
                                        .arg(qMax(s, m))));
            }
        }
    };
    RecordStore bytes = loadedWork(texts, false);
    RecordStore decoded = loadedWork(texts, true);
    compare(bytes, decoded, QStringLiteral("loaded bytes"));
    compare(decoded, decoded, QStringLiteral("loaded texts"));
    compare(texts, texts, QStringLiteral("texts"));

    // One field at a time changed under a kept source.
    StudyTimeSource source(texts);
    // References into texts, the store that source was built on, so the edits below happen under
    // the kept source.
    AssignmentLists &a = texts.assignments;
    StudySessionLists &s = texts.studySessions;
    // One edit for each of the seven fields that referenceOpenWork reads. A new record, from 1 to
    // count(), and a new text are drawn each time an edit runs.
    const std::function<void()> edits[] = {
        [&] { a.AssignmentID.replace(1 + random.bounded(a.count()), oddNumber(random, 420)); },
        [&] { a.AssignmentDate.replace(1 + random.bounded(a.count()), oddDate(random)); },
        [&] { a.AssignmentEstTime.replace(1 + random.bounded(a.count()), oddDuration(random)); },
        [&] { a.AssignmentDescription.replace(1 + random.bounded(a.count()), oddDescription(random)); },
        [&] { a.AssignmentDone.replace(1 + random.bounded(a.count()), oddDone(random)); },
        [&] { s.StudySessionLinkID.replace(1 + random.bounded(s.count()), oddNumber(random, 420)); },
        [&] { s.StudySessionLength.replace(1 + random.bounded(s.count()), oddDuration(random)); },
    };
    // The edits repeat after 7 rounds and the days after 9, so no pair of edit and day comes twice
    // in 60 rounds.
    for (int round = 0; round < 60; ++round) {
        edits[round % std::size(edits)]();
        const StudyTime kept = source.studyTime(kDay.addDays(round % 9));
        // The texts are read by the plain reference and then passed to studyTimeOf, so this part
        // checks that no edit is missed; the arithmetic was compared with the steps above.
        const StudyTime fresh = studyTimeOf(referenceOpenWork(texts), kDay.addDays(round % 9));
        QVERIFY2(kept.minimumMinutes == fresh.minimumMinutes && kept.suggestedMinutes == fresh.suggestedMinutes &&
                     kept.highlight == fresh.highlight,
                 qPrintable(QStringLiteral("edit %1").arg(round)));
    }
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestStudyTime)

} // namespace tst_study_time
#include "tst_study_time.moc"
