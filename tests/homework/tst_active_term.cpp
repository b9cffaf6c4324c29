/*
 * Checks how SetActiveTerm picks a term by name, words the days left and refills the homework
 * lists of the store. Each test creates a store on a temporary drive, fills the term list in
 * memory, makes the call, then compares the returned result and the store it changed. The clock is
 * fixed before the call, since the days left depend on the current date. The last test also saves
 * assignments through the store, so that a reload has records of two terms to choose from.
 */
#include "active_term.h"
#include "homework_fixture.h"
#include "record_store.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"

#include <QTest>

namespace tst_active_term {

namespace {

// The pointers are borrowed, so the text behind them has to last until fillTerms has copied it
// into QStrings.
struct TermRow
{
    const char *id;
    const char *name;
    const char *start;
    const char *end;
};

void fillTerms(RecordStore &store, std::initializer_list<TermRow> rows)
{
    // Clearing first makes the list order exactly the order of the rows, which the rules about the
    // last match and the last live term depend on.
    store.terms.clear();
    for (const TermRow &row : rows) {
        store.terms.TermID.append(QString::fromLatin1(row.id));
        store.terms.TermName.append(QString::fromLatin1(row.name));
        store.terms.TermStart.append(QString::fromLatin1(row.start));
        store.terms.TermEnd.append(QString::fromLatin1(row.end));
    }
}

// Leftovers of a previous term, which SetActiveTerm must drop.
void fillStaleHomework(RecordStore &store)
{
    // One entry goes into every list named here, so the lists stay equally long and a list that is
    // not cleared shows up as a count of 1 instead of 0.
    AssignmentLists &a = store.assignments;
    for (FieldList *list : {&a.AssignmentRecordNo, &a.AssignmentID, &a.AssignmentClassLink, &a.AssignmentDate,
                            &a.AssignmentType, &a.AssignmentDifficulty, &a.AssignmentEstTime,
                            &a.AssignmentDescription, &a.AssignmentDone, &a.AssignmentGrade, &a.AssignmentWeight,
                            &a.AssignmentReminder})
        list->append(QStringLiteral("stale"));
    StudySessionLists &s = store.studySessions;
    for (FieldList *list : {&s.StudySessionRecordNo, &s.StudySessionLinkID, &s.StudySessionLength,
                            &s.StudySessionDate})
        list->append(QStringLiteral("stale"));
    // Notes get the number "9" instead of "stale", and chooseTerm later looks for that very value.
    store.notes.NoteRecordNo.append(QStringLiteral("9"));
    store.notes.NoteLinkID.append(QStringLiteral("9"));
}

// Stores one assignment of class `classLink` through the store's own writer.
bool storeAssignment(RecordStore &store, const QString &classLink, const QString &description)
{
    // The next free record number serves as both record number and ID. CurrentAssignment is shared
    // by successive calls, so all twelve fields are set each time and nothing carries over from
    // the assignment stored before.
    const QString number = QString::number(store.NextAssignmentRecord());
    AssignmentBuffer &b = store.CurrentAssignment;
    b.CurrentAssignmentRecordNo = number;
    b.CurrentAssignmentID = number;
    b.CurrentAssignmentClassLink = classLink;
    b.CurrentAssignmentDate = QDate(2026, 3, 12);
    b.CurrentAssignmentType = QStringLiteral("Homework");
    b.CurrentAssignmentDifficulty = QStringLiteral("Easy");
    b.CurrentAssignmentEstTime = QStringLiteral("01 : 00");
    b.CurrentAssignmentDescription = description;
    b.CurrentAssignmentDone = QStringLiteral("False");
    b.CurrentAssignmentGrade = QStringLiteral("None");
    b.CurrentAssignmentWeight = QStringLiteral("1");
    b.CurrentAssignmentReminder = QStringLiteral("None");
    return store.SaveAssignmentRecord(0);
}

} // namespace

// Qt Test calls a slot once for each row of its _data function. Every call creates its own drive
// and store, so no row sees the changes of another.
class TestActiveTerm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void chooseTerm_data();
    void chooseTerm();
    void daysLeft_data();
    void daysLeft();
    void reloadsOnlyTheActiveTermsHomework();
};

void TestActiveTerm::chooseTerm_data()
{
    QTest::addColumn<QString>("termName");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("labelTerm");
    QTest::addColumn<bool>("loaded");

    // The terms of the fixture, in list order:
    //   1 "Fall 2006", 2 "Spring 2007", 3 "DELETED RECORD", 4 "Spring 2007", 5 "Summer 2007",
    //   6 "DELETED RECORD"
    QTest::newRow("exact match") << "Fall 2006" << 1 << "Fall 2006" << QDate(2006, 12, 20) << "Fall 2006" << true;
    // Terms 2 and 4 share this name but end on 2007/05/01 and 2007/05/30, so both the ID and the
    // end date tell which of them was taken.
    QTest::newRow("last match wins") << "Spring 2007" << 4 << "Spring 2007" << QDate(2007, 5, 30) << "Spring 2007"
                                     << true;
    // Names are compared with case, so "fall 2006" matches nothing. The fallback skips the deleted
    // term 6 at the end of the list and lands on 5.
    QTest::newRow("other case falls back to the last live term")
        << "fall 2006" << 5 << "Summer 2007" << QDate(2007, 8, 15) << "Summer 2007" << true;
    QTest::newRow("trailing blank counts") << "Fall 2006 " << 5 << "Summer 2007" << QDate(2007, 8, 15)
                                           << "Summer 2007" << true;
    QTest::newRow("empty name falls back") << "" << 5 << "Summer 2007" << QDate(2007, 8, 15) << "Summer 2007"
                                           << true;
    // A deleted term can still be matched by its stored name. The result then carries the ID, name
    // and end date of term 6, but the label reads as if no term were selected and no homework is
    // loaded.
    QTest::newRow("deleted name matches the last deleted term")
        << "DELETED RECORD" << 6 << "DELETED RECORD" << QDate(2008, 1, 31) << "No Term Selected" << false;
}

void TestActiveTerm::chooseTerm()
{
    QFETCH(QString, termName);
    ScopedFixedClock clock(QDateTime(QDate(2007, 1, 10), QTime(12, 0)));
    RecordingMessageService messages;
    TempDrive drive;
    RecordStore store(drive.initPaths());
    fillTerms(store, {{"1", "Fall 2006", "2006/08/28", "2006/12/20"},
                      {"2", "Spring 2007", "2007/01/08", "2007/05/01"},
                      {"3", "DELETED RECORD", "2007/01/01", "2007/02/01"},
                      {"4", "Spring 2007", "2007/01/15", "2007/05/30"},
                      {"5", "Summer 2007", "2007/06/01", "2007/08/15"},
                      {"6", "DELETED RECORD", "2007/09/01", "2008/01/31"}});
    fillStaleHomework(store);
    // No row expects the ID 2, so a call that left the old value in place would fail the
    // comparisons below.
    store.ActiveTermID = 2;

    const ActiveTermResult result = SetActiveTerm(store, termName);
    QTEST(result.ActiveTermID, "id");
    QCOMPARE(store.ActiveTermID, result.ActiveTermID);
    QTEST(result.ActiveTermName, "name");
    QTEST(result.ActiveTermEnd, "end");
    QTEST(result.LabelTerm, "labelTerm");
    QTEST(result.homeworkLoaded, "loaded");
    // Without loaded homework the days-left label is empty. Otherwise only its ending is checked
    // here, as daysLeft covers the numbers.
    if (!result.homeworkLoaded)
        QCOMPARE(result.LabelDaysLeft, QString());
    else
        QVERIFY(result.LabelDaysLeft.endsWith(QStringLiteral("Left in Term")));

    // The stale lists are gone (no class links to any term here).
    QCOMPARE(store.assignments.count(), 0);
    // The last list filled is checked as well as the overall count, to catch a clear that misses
    // some of the parallel lists.
    QCOMPARE(store.assignments.AssignmentReminder.count(), 0);
    QCOMPARE(store.studySessions.count(), 0);
    QCOMPARE(store.studySessions.StudySessionDate.count(), 0);
    // Only the absence of the stale "9" is required, so this does not say that the note list is
    // empty.
    QVERIFY(!store.notes.NoteRecordNo.items().contains(QStringLiteral("9")));
    QCOMPARE(messages.count(), 0);
}

void TestActiveTerm::daysLeft_data()
{
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("text");

    // This date has to agree with the fixed clock in daysLeft, as the end dates are counted from
    // it.
    const QDate today(2026, 3, 10);
    QTest::newRow("end tomorrow") << today.addDays(1) << "1 Day Left in Term";
    QTest::newRow("end today") << today << "0 Days Left in Term";
    // An end date in the past gives 0, not -7. The singular "Day" is used for 1 alone, so 0 takes
    // the plural.
    QTest::newRow("end last week") << today.addDays(-7) << "0 Days Left in Term";
    QTest::newRow("24 days ahead") << today.addDays(24) << "24 Days Left in Term";
    QTest::newRow("two days ahead") << today.addDays(2) << "2 Days Left in Term";
    QTest::newRow("across a year") << QDate(2027, 3, 10) << "365 Days Left in Term";
}

void TestActiveTerm::daysLeft()
{
    QFETCH(QDate, end);
    QFETCH(QString, text);
    // One minute before midnight, an end date of tomorrow must still give 1 day: calendar dates
    // are counted, not elapsed hours.
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(23, 59)));
    RecordingMessageService messages;
    TempDrive drive;
    RecordStore store(drive.initPaths());
    // The temporary string behind qPrintable lives until the end of this statement, which is long
    // enough because fillTerms copies it.
    fillTerms(store, {{"1", "Spring 2026", "2026/01/12", qPrintable(datetext::format(end))}});

    const ActiveTermResult result = SetActiveTerm(store, QStringLiteral("Spring 2026"));
    QCOMPARE(result.LabelTerm, QStringLiteral("Spring 2026"));
    QCOMPARE(result.LabelDaysLeft, text);
    QCOMPARE(result.ActiveTermStart, QDate(2026, 1, 12));
    // The helper is also called directly with today's date passed in, so the wording is checked
    // apart from the clock and the term lookup.
    QCOMPARE(daysLeftText(QDate(2026, 3, 10), end), text);
}

void TestActiveTerm::reloadsOnlyTheActiveTermsHomework()
{
    ScopedFixedClock clock;
    RecordingMessageService messages;
    TempDrive drive;
    RecordStore store(drive.initPaths());
    QVERIFY(store.LoadAssignmentsNotesAndStudySessions()); // creates the empty files

    fillTerms(store, {{"1", "Fall 2025", "2025/08/25", "2025/12/19"}, {"2", "Spring 2026", "2026/01/12", "2026/05/08"}});
    // Class 1 belongs to term 1, and classes 2 and 3 to term 2. Assignments carry only a class
    // link, so their term is found through these entries.
    addClass(store, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("History"));
    addClass(store, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("Biology"));
    addClass(store, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("Chemistry"));
    QVERIFY(storeAssignment(store, QStringLiteral("1"), QStringLiteral("Essay")));
    QVERIFY(storeAssignment(store, QStringLiteral("2"), QStringLiteral("Lab report")));
    QVERIFY(storeAssignment(store, QStringLiteral("3"), QStringLiteral("Problem set")));
    // Added after the saves, so the stale entries are in the lists when the first SetActiveTerm
    // call has to replace them.
    fillStaleHomework(store);

    ActiveTermResult result = SetActiveTerm(store, QStringLiteral("Spring 2026"));
    QVERIFY(result.homeworkLoaded);
    QVERIFY(result.loadOk);
    QCOMPARE(store.ActiveTermID, 2);
    // "Essay" is left out because its class 1 links to term 1. The other two come back in the
    // order they were stored.
    QCOMPARE(store.assignments.AssignmentDescription.items(),
             QList<QString>({QStringLiteral("Lab report"), QStringLiteral("Problem set")}));
    QCOMPARE(store.assignments.AssignmentReminder.count(), 2);

    // Making the other term active replaces the lists, it does not add to them.
    result = SetActiveTerm(store, QStringLiteral("Fall 2025"));
    QCOMPARE(store.ActiveTermID, 1);
    QCOMPARE(store.assignments.AssignmentDescription.items(), QList<QString>({QStringLiteral("Essay")}));

    // The same term again reloads it from the file.
    result = SetActiveTerm(store, QStringLiteral("Fall 2025"));
    // A reload that appended to the lists would give 2 here.
    QCOMPARE(store.assignments.count(), 1);

    // No terms at all: nothing active, nothing loaded.
    store.terms.clear();
    // The classes and the stored assignments still exist at this point; only the terms are gone.
    // The ID becomes 0, both dates become 2000/01/01, and the "Essay" loaded before must leave the
    // list.
    result = SetActiveTerm(store, QStringLiteral("Fall 2025"));
    QCOMPARE(result.ActiveTermID, 0);
    QCOMPARE(store.ActiveTermID, 0);
    QCOMPARE(result.ActiveTermName, QString());
    QCOMPARE(result.ActiveTermStart, QDate(2000, 1, 1));
    QCOMPARE(result.ActiveTermEnd, QDate(2000, 1, 1));
    QCOMPARE(result.LabelTerm, QStringLiteral("No Term Selected"));
    QCOMPARE(result.LabelDaysLeft, QString());
    QCOMPARE(store.assignments.count(), 0);
    QCOMPARE(messages.count(), 0);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestActiveTerm)

} // namespace tst_active_term
#include "tst_active_term.moc"
