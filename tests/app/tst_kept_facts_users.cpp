// The Homework and Study Sessions lists, Today's Reminders, the study time
// and the grade averages share one set of assignment facts per store: a
// change is read once, not once per user, and every user sees it.

#include "assignment_facts.h"
#include "grade_averages.h"
#include "homework_list.h"
#include "record_store.h"
#include "reminder_rows.h"
#include "study_list.h"
#include "study_time.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"
#include "view_modes.h"

#include <QTest>

namespace tst_kept_facts_users {

namespace {

// A fixed day keeps the due dates, reminders and study times the same on every run.
const QDate kToday(2026, 3, 10);

// Fills an empty store with 4 classes, 500 assignments and 300 study sessions. The lists of a
// group run in parallel, so each pass appends one entry to every list it uses; a skipped one would
// shift the later records against each other.
void fill(RecordStore &store)
{
    store.ActiveTermID = 1;
    ClassLists &c = store.classes;
    for (int k = 1; k <= 4; ++k) {
        c.ClassID.append(QString::number(k));
        // Matches ActiveTermID, so all four classes belong to the active term.
        c.ClassTermLink.append(QStringLiteral("1"));
        c.ClassName.append(QStringLiteral("Class %1").arg(k));
        c.ClassForeColor.append(QStringLiteral("Black"));
        c.ClassBackColor.append(QStringLiteral("White"));
        c.ClassNotes.append(QString());
    }
    AssignmentLists &a = store.assignments;
    for (int j = 1; j <= 500; ++j) {
        a.AssignmentRecordNo.append(QString::number(j));
        a.AssignmentID.append(QString::number(j));
        a.AssignmentClassLink.append(QString::number(1 + j % 4));
        // Due dates run from 10 days before today to 19 after; j = 1 gives 2026/03/01.
        a.AssignmentDate.append(datetext::format(kToday.addDays(j % 30 - 10)));
        a.AssignmentType.append(QStringLiteral("Test"));
        a.AssignmentDifficulty.append(QStringLiteral("Hard"));
        a.AssignmentEstTime.append(encoding::durationText(j % 5, 5 * (j % 12)));
        a.AssignmentDescription.append(QStringLiteral("Work %1").arg(j));
        // Every third assignment is done, 166 of the 500; the unfinished count checked later rests
        // on this.
        a.AssignmentDone.append(j % 3 == 0 ? kTrueText : kFalseText);
        a.AssignmentGrade.append(j % 2 == 0 ? QStringLiteral("B") : QString());
        a.AssignmentWeight.append(QStringLiteral("10"));
        a.AssignmentReminder.append(QStringLiteral("7 Days"));
    }
    StudySessionLists &s = store.studySessions;
    for (int i = 1; i <= 300; ++i) {
        s.StudySessionRecordNo.append(QString::number(i));
        // With i up to 300 the links run from 2 to 301, so no two of these sessions share an
        // assignment.
        s.StudySessionLinkID.append(QString::number(1 + i % 500));
        s.StudySessionLength.append(QStringLiteral("00 : 30"));
        s.StudySessionDate.append(datetext::format(kToday.addDays(i % 7 - 3)));
    }
}

} // namespace

class TestKeptFactsUsers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void oneReadPerChangeForAllUsers();
};

void TestKeptFactsUsers::oneReadPerChangeForAllUsers()
{
    RecordStore store;
    fill(store);
    HomeworkList homework(store);
    StudySessionList sessions(store);
    ReminderSource reminders(store);
    StudyTimeSource studyTime(store);
    GradeAverageSource grades(store);
    const ListChoices choices{kToday, kListAll, kRangeTerm, QStringLiteral("Spring")};
    int builds = 0;
    // A failed QCOMPARE in here returns from the lambda alone; the test function goes on, with the
    // failure recorded.
    const auto everyUser = [&] {
        homework.build(choices);
        homework.sort(6, 1);
        sessions.build(choices);
        sessions.sort(5, 2);
        const ReminderRowBuild r = reminders.build(kToday, ReminderListFilter::All);
        const StudyTime t = studyTime.studyTime(kToday);
        const QStringList g = grades.items();
        ++builds;
        // What each shows is what a fresh reading of the records gives.
        QCOMPARE(r.HomeworkReminderCount, BuildReminderRows(RecordStore(store), kToday, ReminderListFilter::All)
                                              .HomeworkReminderCount);
        QCOMPARE(t.TextBoxSuggested, ComputeSuggestedStudyTime(RecordStore(store), kToday).TextBoxSuggested);
        QCOMPARE(g, gradeAverageItems(RecordStore(store)));
    };
    // The count is a running total and is never reset between the steps, so each check below adds
    // to the one before.
    const auto reads = [&store] { return store.assignmentFacts().recordsRead(); };

    everyUser();
    // One read for each assignment and each session, although several users need the same records.
    QCOMPARE(reads(), qint64(500 + 300));
    everyUser();
    QCOMPARE(reads(), qint64(800));

    // An edit of one assignment, as the editor stores it: every user sees
    // it, and its record is read once.
    AssignmentLists &a = store.assignments;
    // Positions count from 1, so this is assignment 3, which fill() marked done as 3 % 3 is 0. Its
    // three changed fields cost a single read, as nobody asks for the facts between the edits.
    a.AssignmentDone.replace(3, kFalseText);
    a.AssignmentGrade.replace(3, QStringLiteral("A"));
    a.AssignmentEstTime.replace(3, QStringLiteral("09 : 00"));
    everyUser();
    QCOMPARE(reads(), qint64(801));
    // 166 were done and one of them has been reopened: 500 - 166 + 1 = 335.
    QCOMPARE(homework.summary().HomeworkUnfinishedCount, 500 - 166 + 1);

    // A study session added: one more record read.
    StudySessionLists &s = store.studySessions;
    s.StudySessionRecordNo.append(QStringLiteral("301"));
    s.StudySessionLinkID.append(QStringLiteral("3"));
    s.StudySessionLength.append(QStringLiteral("01 : 00"));
    s.StudySessionDate.append(datetext::format(kToday));
    everyUser();
    // The second round follows no change, so the total must stay at 801 + 1.
    everyUser();
    QCOMPARE(reads(), qint64(802));
    QCOMPARE(builds, 5);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestKeptFactsUsers)

} // namespace tst_kept_facts_users
#include "tst_kept_facts_users.moc"
