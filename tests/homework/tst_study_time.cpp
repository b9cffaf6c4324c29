#include "homework_fixture.h"
#include "record_store.h"
#include "study_time.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

const QDate kDay(2026, 3, 10);

QString duration(int minutes)
{
    return encoding::durationText(minutes / 60, minutes % 60);
}

// Open work as "days estimate studied [done|deleted]" items separated by ";",
// the days counted from kDay, the times in minutes. The studied time is
// stored as two sessions.
void addWork(RecordStore &store, const QString &work)
{
    for (const QString &item : work.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        AssignmentFields a;
        a.due = kDay.addDays(f.value(0).toInt());
        a.estTime = duration(f.value(1).toInt());
        if (f.value(3) == QLatin1String("done"))
            a.done = kTrueText;
        if (f.value(3) == QLatin1String("deleted"))
            a.description = kDeletedRecordMark;
        addAssignment(store, a);
        const QString id = store.assignments.AssignmentID.at(store.assignments.count());
        const int studied = f.value(2).toInt();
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
    int s = 0;
    for (qint64 n = 1;; ++n) {
        const QDate last = day.addDays(n);
        int w = 0;
        bool later = false;
        for (qsizetype k = 0; k < work.OpenWorkMinutes.size(); ++k) {
            if (work.OpenWorkDueDates[k] <= last)
                w += work.OpenWorkMinutes[k];
            else
                later = true;
        }
        s = qMax(s, int(w / n));
        if (!later)
            return s;
    }
}

} // namespace

Q_DECLARE_METATYPE(StudyTimeHighlight)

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
    void keptSourceFollowsEveryEdit();
};

void TestStudyTime::studyTime_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<StudyTimeHighlight>("highlight");

    using H = StudyTimeHighlight;
    QTest::newRow("no open work") << ""
                                  << "00:00"
                                  << "00:00" << H::None;
    QTest::newRow("4 hours, 1 studied, due in 3 days") << "3 240 60"
                                                       << "00:00"
                                                       << "01:00" << H::Suggested;
    QTest::newRow("60 due tomorrow and 300 in 5 days") << "1 60 0; 5 300 0"
                                                       << "01:00"
                                                       << "01:12" << H::Suggested;
    QTest::newRow("90 overdue only") << "-2 90 0"
                                     << "01:30"
                                     << "01:30" << H::Minimum;
    QTest::newRow("100 in three days: integer division") << "3 100 0"
                                                         << "00:00"
                                                         << "00:33" << H::Suggested;
    QTest::newRow("all due today or tomorrow") << "0 45 0; 1 30 0; -1 15 0"
                                               << "01:30"
                                               << "01:30" << H::Minimum;
    QTest::newRow("the earliest heavy day decides") << "2 300 0; 10 60 0"
                                                    << "00:00"
                                                    << "02:30" << H::Suggested;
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
    QTest::newRow("100 hours or more show 99") << "0 3000 0; 1 3000 0; -3 3030 0"
                                               << "99:30"
                                               << "99:30" << H::Minimum;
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
    undated.due = QDate();
    addAssignment(store, undated);

    const OpenWork work = openWork(store);
    QCOMPARE(work.OpenWorkMinutes, QList<int>({180, 0}));
    QCOMPARE(work.OpenWorkDueDates, QList<QDate>({kDay.addDays(3), kDay.addDays(5)}));
}

void TestStudyTime::dueDateOffsetsMatchEveryStep()
{
    QRandomGenerator random(20260310);
    for (int round = 0; round < 2000; ++round) {
        OpenWork work;
        const int count = int(random.bounded(25));
        const int spread = 1 + int(random.bounded(round % 2 == 0 ? 40 : 400));
        for (int k = 0; k < count; ++k) {
            work.OpenWorkMinutes.append(random.bounded(5) == 0 ? 0 : int(random.bounded(3000)));
            work.OpenWorkDueDates.append(kDay.addDays(int(random.bounded(spread + 10)) - 10));
        }
        const int expected = suggestedStepByStep(work, kDay);
        QCOMPARE(suggestedStudyMinutes(work, kDay), expected);
        QVERIFY(expected >= minimumStudyMinutes(work, kDay));
    }
}

void TestStudyTime::farDueDateCostsOneStep()
{
    // Due in about 2,700 years: the steps go on for a million days, but only
    // two of them can raise the result.
    OpenWork work;
    work.OpenWorkMinutes = {120, 3000000};
    work.OpenWorkDueDates = {kDay.addDays(2), kDay.addDays(1000000)};
    QCOMPARE(suggestedStudyMinutes(work, kDay), 60);
    QCOMPARE(suggestedStudyMinutes(work, kDay), suggestedStepByStep(work, kDay));
    work.OpenWorkMinutes = {120, 100000000};
    QCOMPARE(suggestedStudyMinutes(work, kDay), 100);
}

void TestStudyTime::keptSourceFollowsEveryEdit()
{
    // Generated work: 300 assignments due around kDay (a few done, deleted,
    // undated or with IDs that do not read), their sessions, and stray ones.
    QRandomGenerator random(1107);
    RecordStore store;
    for (int i = 0; i < 300; ++i) {
        AssignmentFields a;
        a.due = random.bounded(40) == 0 ? QDate() : kDay.addDays(int(random.bounded(120)) - 20);
        a.estTime = duration(int(random.bounded(400)));
        a.done = random.bounded(4) == 0 ? kTrueText : kFalseText;
        if (random.bounded(30) == 0)
            a.description = kDeletedRecordMark;
        if (random.bounded(50) == 0)
            a.id = QStringLiteral("x");
        addAssignment(store, a);
        for (int k = int(random.bounded(3)); k > 0; --k)
            addSession(store, QString::number(1 + random.bounded(320)), duration(int(random.bounded(90))));
    }
    // Assignment 10 open, due soon, with 300 of its 500 minutes studied.
    AssignmentLists &a = store.assignments;
    a.AssignmentDate.replace(10, datetext::format(kDay.addDays(3)));
    a.AssignmentEstTime.replace(10, duration(500));
    a.AssignmentDone.replace(10, kFalseText);
    a.AssignmentDescription.replace(10, QStringLiteral("Essay"));
    a.AssignmentID.replace(10, QStringLiteral("10"));
    addSession(store, QStringLiteral("10"), duration(300));
    StudyTimeSource source(store);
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
    late.due = kDay.addDays(400);
    late.estTime = duration(9000);
    addAssignment(store, late);
    check("assignment added");
    s.truncate(3);
    check("sessions cut");
    a = AssignmentLists();
    check("assignments cleared");
}

QTEST_GUILESS_MAIN(TestStudyTime)
#include "tst_study_time.moc"
