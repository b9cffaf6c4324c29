// The new and edit assignment flows on real record files: what they show the
// editor, what they write where, and what the lists hold afterwards.

#include "assignment_drive.h"
#include "assignment_flows.h"
#include "test_main.h"

#include <QTest>

namespace tst_assignment_flows {

namespace {

// These files are runs of fixed-length records: 160 bytes for an assignment, 1500 for a note and
// 55 for a session. Record n starts at (n - 1) * length, which the offsets and sizes in the tests
// rely on.
const QString kAssignments = QStringLiteral("Assignments.txt");
const QString kNotes = QStringLiteral("Notes.txt");
const QString kSessions = QStringLiteral("StudySessions.txt");

// A session the editor added.
void addSession(AssignmentResult &r, const QString &length, const QString &date)
{
    // The two zeros are the record number and the link. A new session has neither yet; the flow
    // gives it both when it saves.
    r.sessions.append(0, 0, length, date);
}

// Assignment 1 of class 2 with its note 1 and sessions 1 to 3 (stored in
// that order), after the fillers.
AssignmentDrive driveWithStoredAssignment()
{
    // No fillers are asked for, so the numbers passed here are also the records' places in the
    // files.
    return AssignmentDrive(0, 0, 0, assignmentRec(1, "2", "Essay", "2026/03/20"), noteRec(1, "1", "Outline first"),
                           sessionRec(1, "1", "2026/03/01") + sessionRec(2, "1", "2026/03/02")
                               + sessionRec(3, "1", "2026/03/03"));
}

// Turns a FieldList into a plain string list for comparison. FieldList positions start at 1, as
// the at(1) calls below show, while those of the returned list start at 0.
QStringList listed(const FieldList &list) { return list.items(); }

} // namespace

// Runs NewAssignment and EditAssignment against real record files, with queued answers in place of
// the editor, the term chooser and the message box. Each test builds its own AssignmentDrive,
// queues the answers before the call, and then compares three things: what the forms were asked to
// show, the bytes in the files and the lists in the store. Answers must be queued first because
// the flow asks for them while it runs.
class TestAssignmentFlows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void activeTermClasses();
    void newAssignmentWithNoteAndSessions();
    void newAssignmentWithoutNoteOrSessions();
    void noTermAsksForTheChooser_data();
    void noTermAsksForTheChooser();
    void termWithoutLiveClassesAsksForTheSchedule();
    void cancelledEditorChangesNothing();
    void editShowsTheStoredAssignment();
    void editWithoutChangesRewritesAssignmentAndNote();
    void notesCases_data();
    void notesCases();
    void removingAStoredSessionRewritesOnlyIt();
    void sessionsAddedInAnEditAppend();
    void deleteDetachesNoteAndRemovesSessions();
    void unreadableNoteRefusesTheEdit();
};

void TestAssignmentFlows::activeTermClasses()
{
    // The drive starts with Math and History as classes 1 and 2 of Spring 2026.
    AssignmentDrive a;
    // A second term of the same name contributes its classes too.
    a.store.terms.TermID.append(QStringLiteral("3"));
    a.store.terms.TermName.append(QStringLiteral("Spring 2026"));
    a.store.terms.TermStart.append(QStringLiteral("2026/01/01"));
    a.store.terms.TermEnd.append(QStringLiteral("2026/06/01"));
    a.store.classes.ClassID.append(QStringLiteral("12"));
    // The link has a leading blank while the TermID is "3", so the two must be matched without
    // regard to padding.
    a.store.classes.ClassTermLink.append(QStringLiteral(" 3"));
    a.store.classes.ClassName.append(QStringLiteral("Art"));
    // The class lists run in parallel, one entry per class in each. Leaving these three short
    // would put later positions out of step.
    for (FieldList *l : {&a.store.classes.ClassForeColor, &a.store.classes.ClassBackColor, &a.store.classes.ClassNotes})
        l->append(QString());

    const ActiveTermClasses c = BuildActiveTermClassList(a.store, QStringLiteral("Spring 2026"));
    QCOMPARE(c.ActiveTermClassNames, QStringList({"Math", "History", "Art"}));
    // Names and IDs share positions, which is how a row picked in the editor leads back to a class
    // ID.
    QCOMPARE(c.ActiveTermClassIDs, QStringList({"1", "2", "12"}));
    // Term names are matched with case, and an unknown name gives empty lists.
    QVERIFY(BuildActiveTermClassList(a.store, QStringLiteral("spring 2026")).ActiveTermClassNames.isEmpty());
}

void TestAssignmentFlows::newAssignmentWithNoteAndSessions()
{
    // The fillers take up record numbers 1 to 6, 1 to 3 and 1 to 9, so the next free numbers
    // differ in each file and a mix-up between them would show.
    AssignmentDrive a(6, 3, 9);
    QCOMPARE(a.store.NextAssignmentRecord(), 7);
    QCOMPARE(a.store.NextNoteRecord(), 4);
    QCOMPARE(a.store.NextStudySessionRecord(), 10);

    a.forms.queueAssignmentOk([](AssignmentResult &r) {
        r.ComboClassNameList = 1; // History
        r.TextBoxDescription = QStringLiteral("Essay");
        r.TextBoxNotes = QStringLiteral("Outline\r\nDraft");
        r.ComboEstTime = QStringLiteral("03 : 00");
        // Newest first, as the editor lists them.
        addSession(r, QStringLiteral("00 : 45"), QStringLiteral("2026/03/09"));
        addSession(r, QStringLiteral("00 : 30"), QStringLiteral("2026/03/08"));
        addSession(r, QStringLiteral("01 : 00"), QStringLiteral("2026/03/07"));
    });
    const NewAssignmentOutcome outcome =
        NewAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), QDate(2026, 3, 18));
    QVERIFY(outcome.stored);
    // activeTerm is filled only when the user had to choose a term on the way; here one was passed
    // in.
    QVERIFY(!outcome.activeTerm);
    QCOMPARE(a.messages.count(), 0);

    const AssignmentParams &shown = a.forms.assignmentAsked.first();
    QCOMPARE(shown.EditMode, DialogMode::New);
    QVERIFY(shown.FormSmall);
    // Only the classes of the given term are offered, so the row set above counts within these two
    // names and not within all classes.
    QCOMPARE(shown.tempClassNameArray, QStringList({"Math", "History"}));
    QCOMPARE(shown.ClickedDate, QDate(2026, 3, 18));

    // The note links to 7, the sessions take 10, 11, 12 in the editor's order.
    QCOMPARE(a.noteField(4, 0, 5), QByteArray("4"));
    // The note carries the assignment's number, 7, although its own is 4.
    QCOMPARE(a.noteField(4, 5, 5), QByteArray("7"));
    QCOMPARE(a.noteField(4, 50, 1450), QByteArray("Outline\r\nDraft"));
    const QByteArray lengths[] = {"00 : 45", "00 : 30", "01 : 00"};
    const QByteArray dates[] = {"2026/03/09", "2026/03/08", "2026/03/07"};
    for (int i = 0; i < 3; ++i) {
        // Sessions are numbered in the order of the editor's list, so the newest one gets the
        // lowest number, 10.
        QCOMPARE(a.sessionField(10 + i, 0, 5), QByteArray::number(10 + i));
        QCOMPARE(a.sessionField(10 + i, 5, 5), QByteArray("7"));
        QCOMPARE(a.sessionField(10 + i, 10, 10), lengths[i]);
        QCOMPARE(a.sessionField(10 + i, 20, 15), dates[i]);
    }
    QCOMPARE(a.assignmentField(7, 0, 5), QByteArray("7"));
    QCOMPARE(a.assignmentField(7, 5, 5), QByteArray("7"));
    // Row 1 of the editor's class list was picked, and what is stored is the ID of that class, 2,
    // not the row.
    QCOMPARE(a.assignmentField(7, 10, 5), QByteArray("2"));
    QCOMPARE(a.assignmentField(7, 15, 15), QByteArray("2026/03/18"));
    QCOMPARE(a.assignmentField(7, 57, 50), QByteArray("Essay"));
    QCOMPARE(a.assignmentField(7, 107, 5), QByteArray("False"));
    QCOMPARE(a.assignmentField(7, 112, 5), QByteArray("")); // grade " "
    // Weight and reminder are not set in the lambda above, so these are the values the queued
    // result starts out with.
    QCOMPARE(a.assignmentField(7, 117, 3), QByteArray("5"));
    QCOMPARE(a.assignmentField(7, 120, 20), QByteArray("1 Day"));
    QCOMPARE(a.store.NextAssignmentRecord(), 8);
    QCOMPARE(a.store.NextNoteRecord(), 5);
    QCOMPARE(a.store.NextStudySessionRecord(), 13);

    // The lists hold it at once.
    QCOMPARE(listed(a.store.assignments.AssignmentID), QStringList({"7"}));
    QCOMPARE(a.store.assignments.AssignmentDate.at(1), QStringLiteral("2026/03/18"));
    QCOMPARE(listed(a.store.notes.NoteRecordNo), QStringList({"4"}));
    QCOMPARE(listed(a.store.notes.NoteLinkID), QStringList({"7"}));
    QCOMPARE(listed(a.store.studySessions.StudySessionRecordNo), QStringList({"10", "11", "12"}));
    QCOMPARE(listed(a.store.studySessions.StudySessionLinkID), QStringList({"7", "7", "7"}));
}

void TestAssignmentFlows::newAssignmentWithoutNoteOrSessions()
{
    AssignmentDrive a(2, 1, 1);
    const QByteArray notes = a.read(kNotes), sessions = a.read(kSessions);
    a.forms.queueAssignmentOk([](AssignmentResult &r) { r.TextBoxDescription = QStringLiteral("Quiz"); });
    QVERIFY(NewAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), QDate(2026, 3, 18)).stored);
    // With empty notes and no sessions, neither of these files may gain a record, not even a blank
    // one.
    QCOMPARE(a.read(kNotes), notes);
    QCOMPARE(a.read(kSessions), sessions);
    QCOMPARE(a.read(kAssignments).size(), 3 * 160);
    // An assignment record holds its number twice, in columns 0 and 5, and both are filled on
    // creation.
    QCOMPARE(a.assignmentField(3, 0, 10), QByteArray("3    3"));
    QVERIFY(a.store.notes.NoteRecordNo.isEmpty());
}

void TestAssignmentFlows::noTermAsksForTheChooser_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes opens the chooser") << true;
    QTest::newRow("No ends") << false;
}

void TestAssignmentFlows::noTermAsksForTheChooser()
{
    QFETCH(bool, yes);
    AssignmentDrive a;
    a.messages.queueAnswers({yes ? MessageAnswer::Yes : MessageAnswer::No});
    // This is queued for both rows, but only the Yes row uses it.
    a.forms.queueChooser(chooseMakeActive(1, QStringLiteral("Spring 2026"))); // last term first
    const NewAssignmentOutcome outcome = NewAssignment(a.store, a.forms, QString(), QDate(2026, 3, 18));
    QCOMPARE(a.messages.count(), 1);
    QCOMPARE(a.messages.last().text, QStringLiteral("There is no Term selected. Do you want to set the active Term?"));
    QCOMPARE(a.messages.last().title, QStringLiteral("Brindlecove"));
    QCOMPARE(a.messages.last().buttons, MessageButtons::YesNo);
    QCOMPARE(a.messages.last().icon, MessageIcon::Information);
    QCOMPARE(a.forms.chooserAsked.size(), yes ? 1 : 0);
    // Choosing a term does not go on to the editor. The flow returns the chosen name and stores
    // nothing, so the caller has to take the term over and start again.
    QCOMPARE(outcome.activeTerm.has_value(), yes);
    if (yes)
        QCOMPARE(*outcome.activeTerm, QStringLiteral("Spring 2026"));
    QVERIFY(!outcome.stored);
    QVERIFY(a.forms.assignmentAsked.isEmpty());
}

void TestAssignmentFlows::termWithoutLiveClassesAsksForTheSchedule()
{
    AssignmentDrive a;
    // The class keeps its place in the lists and only its name becomes the mark. Such a class
    // doesn't count, so the term is treated as having none.
    a.store.classes.ClassName.replace(4, kDeletedRecordMark); // Fall 2025's only class
    a.messages.queueAnswers({MessageAnswer::No});
    // An invalid date does no harm here because the flow ends before the editor would be given
    // one.
    const NewAssignmentOutcome outcome = NewAssignment(a.store, a.forms, QStringLiteral("Fall 2025"), QDate());
    QCOMPARE(a.messages.last().text, QStringLiteral("This Term has no classes. Do you want to edit the Class Schedule?"));
    QVERIFY(!outcome.stored && !outcome.activeTerm);
    QVERIFY(a.forms.assignmentAsked.isEmpty());
}

void TestAssignmentFlows::cancelledEditorChangesNothing()
{
    AssignmentDrive a = driveWithStoredAssignment();
    const QByteArray files = a.read(kAssignments) + a.read(kNotes) + a.read(kSessions);
    const QStringList ids = listed(a.store.assignments.AssignmentDescription);
    a.forms.queueAssignmentCancel();
    QVERIFY(!NewAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), QDate(2026, 3, 18)).stored);
    a.forms.queueAssignmentCancel();
    // EditAssignment answers with a plain bool, false for a cancelled editor, where NewAssignment
    // returns an outcome.
    QVERIFY(!EditAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), 1));
    QCOMPARE(a.read(kAssignments) + a.read(kNotes) + a.read(kSessions), files);
    QCOMPARE(listed(a.store.assignments.AssignmentDescription), ids);
    QCOMPARE(a.store.studySessions.count(), 3);
    QCOMPARE(a.store.notes.count(), 1);
    // The cancelled new assignment has not used up a number: one record is on file and the next is
    // still 2.
    QCOMPARE(a.store.NextAssignmentRecord(), 2);
}

void TestAssignmentFlows::editShowsTheStoredAssignment()
{
    AssignmentDrive a = driveWithStoredAssignment();
    a.forms.queueAssignmentCancel();
    EditAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), 1);
    const AssignmentParams &p = a.forms.assignmentAsked.first();
    QCOMPARE(p.EditMode, DialogMode::Edit);
    QVERIFY(!p.FormSmall);
    QCOMPARE(p.ActiveTermName, QStringLiteral("Spring 2026"));
    QCOMPARE(p.tempClassNameArray, QStringList({"Math", "History"}));
    // The record stores class ID 2, and the editor is given the name that belongs to it.
    QCOMPARE(p.tempAssignmentClassName, QStringLiteral("History"));
    QCOMPARE(p.tempAssignmentDate, QDate(2026, 3, 20));
    // Type, estimate, grade, weight and reminder were not passed to assignmentRec above, so these
    // expected values rest on that helper's defaults and change with them.
    QCOMPARE(p.tempAssignmentType, QStringLiteral("Test"));
    QCOMPARE(p.tempAssignmentEstTime, QStringLiteral("01 : 30"));
    QCOMPARE(p.tempAssignmentDescription, QStringLiteral("Essay"));
    QCOMPARE(p.tempAssignmentGrade, QStringLiteral("B+"));
    QCOMPARE(p.tempAssignmentWeight, QStringLiteral("10"));
    QCOMPARE(p.tempAssignmentReminder, QStringLiteral("2 Days"));
    QCOMPARE(p.tempAssignmentNotes, QStringLiteral("Outline first"));
    // Last stored first.
    QCOMPARE(p.sessions.tempStudySessionRecordNoArray, QList<int>({3, 2, 1}));
    QCOMPARE(p.sessions.tempStudySessionLinkIDArray, QList<int>({1, 1, 1}));
    // The three session arrays must be reversed together, or a date would end up beside another
    // session's record number.
    QCOMPARE(p.sessions.tempStudySessionDateArray, QStringList({"2026/03/03", "2026/03/02", "2026/03/01"}));
}

void TestAssignmentFlows::editWithoutChangesRewritesAssignmentAndNote()
{
    AssignmentDrive a = driveWithStoredAssignment();
    const QByteArray assignments = a.read(kAssignments), notes = a.read(kNotes), sessions = a.read(kSessions);
    a.forms.queueAssignmentOk();
    QVERIFY(EditAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), 1));
    // The files come out byte for byte the same, so only these flags can tell a rewrite from no
    // write at all. The assignment and its note are written on every OK, the untouched sessions
    // are not.
    QVERIFY(a.store.changed(RecordFile::Assignments));
    QVERIFY(a.store.changed(RecordFile::Notes));
    QVERIFY(!a.store.changed(RecordFile::StudySessions));
    QCOMPARE(a.read(kAssignments), assignments);
    QCOMPARE(a.read(kNotes), notes);
    QCOMPARE(a.read(kSessions), sessions);
    // The edit writes over record 1 in place; an appended copy would make the next number 3.
    QCOMPARE(a.store.NextAssignmentRecord(), 2);
}

void TestAssignmentFlows::notesCases_data()
{
    QTest::addColumn<bool>("hadNote");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("index");     // NoteRecordNo after the edit
    QTest::addColumn<QByteArray>("record2");    // note record 2: link and text
    // The filler note holds number 1, so the appended note becomes record 2, the same record the
    // other rows look at.
    QTest::newRow("typed, no note yet: appended") << false << "New idea" << QStringList{"2"} << QByteArray("1|New idea");
    QTest::newRow("changed: rewritten") << true << "Changed" << QStringList{"2"} << QByteArray("1|Changed");
    // The record stays in the file with link 0 and no text, but drops out of the lists.
    QTest::newRow("cleared: detached") << true << "" << QStringList{} << QByteArray("0|");
    // No second note record exists here, so both fields read back empty and only the separator is
    // left.
    QTest::newRow("none and none") << false << "" << QStringList{} << QByteArray("|");
}

void TestAssignmentFlows::notesCases()
{
    QFETCH(bool, hadNote);
    QFETCH(QString, notes);
    QFETCH(QStringList, index);
    QFETCH(QByteArray, record2);
    // Note 1 is another assignment's, detached; note 2 is this one's when it has one.
    AssignmentDrive a(0, 1, 0, assignmentRec(1, "1"), hadNote ? noteRec(2, "1", "Old text") : QByteArray());
    a.forms.queueAssignmentOk([notes](AssignmentResult &r) { r.TextBoxNotes = notes; });
    QVERIFY(EditAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), 1));
    QCOMPARE(listed(a.store.notes.NoteRecordNo), index);
    QCOMPARE(a.noteField(2, 5, 5) + '|' + a.noteField(2, 50, 1450), record2);
    // A record2 value that starts with the separator means there is no record 2, and so no number
    // to check.
    if (!record2.startsWith('|'))
        QCOMPARE(a.noteField(2, 0, 5), QByteArray("2"));
    QCOMPARE(a.noteField(1, 0, 10), QByteArray("1    0")); // the other note untouched
}

void TestAssignmentFlows::removingAStoredSessionRewritesOnlyIt()
{
    AssignmentDrive a = driveWithStoredAssignment();
    const QByteArray before = a.read(kSessions);
    // The editor's list is 3, 2, 1 and removeAt counts from 0, so position 1 is record 2.
    a.forms.queueAssignmentOk([](AssignmentResult &r) { r.sessions.removeAt(1); }); // session 2
    QVERIFY(EditAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), 1));
    const QByteArray after = a.read(kSessions);
    QCOMPARE(after.size(), before.size());
    // At 55 bytes a record, the first 55 are session 1 and those from 110 on are session 3; both
    // must be unchanged.
    QCOMPARE(after.left(55), before.left(55));
    QCOMPARE(after.mid(110), before.mid(110));
    QCOMPARE(a.sessionField(2, 0, 5), QByteArray("2"));
    // A removed session gets link -1 and a blank length, but keeps its number and date. The record
    // is not cut out, since that would shift the ones after it.
    QCOMPARE(a.sessionField(2, 5, 5), QByteArray("-1"));
    QCOMPARE(a.sessionField(2, 10, 10), QByteArray(""));
    QCOMPARE(a.sessionField(2, 20, 15), QByteArray("2026/03/02"));
    QCOMPARE(listed(a.store.studySessions.StudySessionRecordNo), QStringList({"1", "3"}));
    // The freed number 2 is not used again; the next session still becomes 4.
    QCOMPARE(a.store.NextStudySessionRecord(), 4);
}

void TestAssignmentFlows::sessionsAddedInAnEditAppend()
{
    AssignmentDrive a = driveWithStoredAssignment();
    a.forms.queueAssignmentOk([](AssignmentResult &r) {
        r.sessions.prepend(0, 0, QStringLiteral("00 : 20"), QStringLiteral("2026/03/10"));
        // Prepended last, this session is first in the editor's list and so gets record 4, while
        // the one added before it gets 5. The stored sessions keep 1 to 3.
        r.sessions.prepend(0, 0, QStringLiteral("00 : 40"), QStringLiteral("2026/03/11"));
    });
    QVERIFY(EditAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), 1));
    QCOMPARE(a.sessionField(4, 0, 35), QByteArray("4    1    00 : 40   2026/03/11"));
    QCOMPARE(a.sessionField(5, 0, 35), QByteArray("5    1    00 : 20   2026/03/10"));
    QCOMPARE(listed(a.store.studySessions.StudySessionRecordNo), QStringList({"1", "2", "3", "4", "5"}));
    QCOMPARE(listed(a.store.studySessions.StudySessionLinkID), QStringList({"1", "1", "1", "1", "1"}));
}

void TestAssignmentFlows::deleteDetachesNoteAndRemovesSessions()
{
    AssignmentDrive a = driveWithStoredAssignment();
    // A deletion reaches the flow as an OK with this content: the mark as description, no
    // sessions, no notes and the flag set. That is why ValidateAssignment refuses the mark when a
    // user types it.
    a.forms.queueAssignmentOk([](AssignmentResult &r) {
        r.TextBoxDescription = kDeletedRecordMark;
        r.CheckBoxDone = false;
        r.sessions = StudySessionArrays{};
        r.TextBoxNotes.clear();
        r.DeleteFlag = true;
    });
    QVERIFY(EditAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), 1));
    QCOMPARE(a.assignmentField(1, 57, 50), QByteArray("DELETED RECORD"));
    // Number and second number survive, so the record still holds its place in the file.
    QCOMPARE(a.assignmentField(1, 0, 10), QByteArray("1    1"));
    // A detached note gets link 0, whereas removed sessions get -1.
    QCOMPARE(a.noteField(1, 5, 5), QByteArray("0"));
    QCOMPARE(a.noteField(1, 50, 1450), QByteArray(""));
    for (int s = 1; s <= 3; ++s) {
        QCOMPARE(a.sessionField(s, 5, 5), QByteArray("-1"));
        QCOMPARE(a.sessionField(s, 10, 10), QByteArray(""));
    }
    // The assignment stays in the list under the mark until the next load, so code that walks the
    // list has to skip it. Its note and sessions leave the lists at once.
    QCOMPARE(a.store.assignments.AssignmentDescription.at(1), kDeletedRecordMark);
    QCOMPARE(a.store.notes.count(), 0);
    QCOMPARE(a.store.studySessions.count(), 0);

    // A fresh load skips all of it.
    RecordStore fresh(a.d.paths);
    fresh.LoadTermsAndClasses();
    SetActiveTerm(fresh, QStringLiteral("Spring 2026"));
    // The sum is zero only if all three lists are empty.
    QCOMPARE(fresh.assignments.count() + fresh.notes.count() + fresh.studySessions.count(), 0);
}

void TestAssignmentFlows::unreadableNoteRefusesTheEdit()
{
    // Another assignment's note was read last; this one's note record is
    // missing from the file.
    AssignmentDrive a(0, 0, 0, assignmentRec(1, "1") + assignmentRec(2, "1"), noteRec(1, "2", "Other"));
    // The lists now claim that note 7 belongs to assignment 1, while the file holds one note, so
    // reading it must fail.
    a.store.notes.NoteRecordNo.append(QStringLiteral("7"));
    a.store.notes.NoteLinkID.append(QStringLiteral("1"));
    // This puts the text "Other" into CurrentNote. If the failed read left it there, it could be
    // shown, and saved, as the note of assignment 1.
    QVERIFY(a.store.ReadNoteRecord(1));
    const QByteArray notes = a.read(kNotes);
    // The OK is queued so that a flow that wrongly opened the editor would go on to save and be
    // caught by the checks below.
    a.forms.queueAssignmentOk();
    QVERIFY(!EditAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), 1));
    QVERIFY(a.forms.assignmentAsked.isEmpty());
    QCOMPARE(a.messages.count(), 1);
    QCOMPARE(a.messages.last().text, fileErrorText(QStringLiteral("reading"), QStringLiteral("Notes.txt")));
    QCOMPARE(a.store.CurrentNote.CurrentNoteText, QString());
    QCOMPARE(a.read(kNotes), notes);
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestAssignmentFlows)

} // namespace tst_assignment_flows
#include "tst_assignment_flows.moc"
