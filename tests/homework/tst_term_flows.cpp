/*
 * Runs the term chooser and course schedule flows with scripted form answers in place of real
 * forms. TermDrive writes the starting records to a temporary drive and loads them into the store
 * under test. A test queues the chooser's answer, then the schedule form's where the flow gets
 * that far, and calls ShowClassSchedule. It then checks the returned name, what the forms were
 * handed and the files as reloaded() reads them back. The returned optional holds the name of the
 * term to activate; it is empty when the active term needs no change.
 */
#include "fake_homework_forms.h"
#include "record_store.h"
#include "term_flows.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"

#include <QFile>
#include <QTest>

namespace tst_term_flows {

namespace {

// One starting record for Terms.txt. TermDrive gives each the same dates, 2007/01/08 to
// 2007/05/25, so tests that look at dates can rely on those.
struct Term
{
    int id;
    QString name;
};

// One starting record for Classes.txt; term holds the id of the Term it belongs to, not that
// term's position in the list.
struct Class
{
    int id;
    int term;
    QString name;
};

// A drive whose Terms.txt and Classes.txt hold the given records, loaded
// into a store as at start-up.
struct TermDrive
{
    // The default member initializers below have run before this body starts, so paths and store
    // are ready here. The lists must be filled in step, one value per field for each record,
    // because a record is the set of values at one index.
    TermDrive(std::initializer_list<Term> terms, std::initializer_list<Class> classes)
    {
        // A separate store does the writing, so the store under test gets its lists only by
        // loading them from the files, and starts with nothing marked as changed.
        RecordStore writer(paths);
        for (const Term &t : terms) {
            writer.terms.TermID.append(QString::number(t.id));
            writer.terms.TermName.append(t.name);
            writer.terms.TermStart.append(QStringLiteral("2007/01/08"));
            writer.terms.TermEnd.append(QStringLiteral("2007/05/25"));
        }
        for (const Class &c : classes) {
            writer.classes.ClassID.append(QString::number(c.id));
            writer.classes.ClassTermLink.append(QString::number(c.term));
            writer.classes.ClassName.append(c.name);
            writer.classes.ClassForeColor.append(QStringLiteral("Black"));
            writer.classes.ClassBackColor.append(QStringLiteral("White"));
            writer.classes.ClassNotes.append(QStringLiteral("notes of ") + c.name);
        }
        writer.SaveTermsAndClasses();
        store.LoadTermsAndClasses();
    }

    // What a fresh start would load.
    RecordStore reloaded() const
    {
        // Reads the files into a new store, so a check on the result sees what was written to disk
        // and not what d.store merely holds in memory.
        RecordStore fresh(paths);
        fresh.LoadTermsAndClasses();
        return fresh;
    }

    // The order of these members matters: C++ initializes them as declared, and paths is made from
    // drive, then store from paths. Moving store or paths up would use a member before it is
    // constructed.
    TempDrive drive;
    DataPaths paths = drive.initPaths();
    RecordStore store{paths};
    RecordingMessageService messages;
    FakeHomeworkForms forms;
};

// Gives one "id name" string per record in list order, such as "1 Fall 2006". Records start at
// index 1 and run up to and including count(). Deleted records are listed too, so a test sees
// whether they kept their place.
QStringList termsOf(const RecordStore &s)
{
    QStringList out;
    for (int i = 1; i <= s.terms.count(); ++i)
        out << s.terms.TermID.at(i) + QLatin1Char(' ') + s.terms.TermName.at(i);
    return out;
}

// Gives "id/term name" per record in list order: "3/1 Math" is class 3 of term 1. As in termsOf(),
// indexes start at 1 and deleted records are included.
QStringList classesOf(const RecordStore &s)
{
    QStringList out;
    for (int i = 1; i <= s.classes.count(); ++i)
        out << s.classes.ClassID.at(i) + QLatin1Char('/') + s.classes.ClassTermLink.at(i) + QLatin1Char(' ') +
                   s.classes.ClassName.at(i);
    return out;
}

} // namespace

// Qt Test calls the private slots by itself and pairs a slot with the _data slot of the same name,
// which must keep that exact suffix. Because Q_OBJECT stands in a .cpp file, the .moc include at
// the end is needed to build.
class TestTermFlows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void chooserListsLiveTermsLastFirst();
    void newTermWithNoTerms();
    void newTermAfterDeletedTerms();
    void newTermBasedOnAnother();
    void editMovesTermAndClassesToTheEnd();
    void editOfTheActiveTermActivatesItsNewName();
    void deleteMarksTermAndClassesInPlace_data();
    void deleteMarksTermAndClassesInPlace();
    void makeActive();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void failedWritePutsTheListsBack();
};

// Of records 1 to 4, record 2 is deleted, so the chooser shows 4, 3, 1. Rows count from 0, which
// puts "Spring 2007" at row 1.
void TestTermFlows::chooserListsLiveTermsLastFirst()
{
    TermDrive d({{1, "Fall 2006"}, {2, "DELETED RECORD"}, {3, "Spring 2007"}, {4, "Summer 2007"}}, {});
    const TermChooserParams p = FillTermChooser(d.store.terms, QStringLiteral("Spring 2007"));
    QCOMPARE(p.ComboTermList, QStringList({"Summer 2007", "Spring 2007", "Fall 2006"}));
    QCOMPARE(p.tempTermIDArray, QList<int>({4, 3, 1}));
    QCOMPARE(p.selectedRow, 1);
    QVERIFY(p.ButtonEditEnabled && p.ButtonActiveEnabled);

    // With no active term, nothing is selected, although terms are listed.
    const TermChooserParams none = FillTermChooser(d.store.terms, QString());
    QCOMPARE(none.selectedRow, -1);

    // A store that holds only deleted records behaves like an empty one: no rows, and neither
    // button enabled.
    TermDrive empty({{1, "DELETED RECORD"}}, {});
    const TermChooserParams e = FillTermChooser(empty.store.terms, QString());
    QVERIFY(e.ComboTermList.isEmpty());
    QVERIFY(!e.ButtonEditEnabled && !e.ButtonActiveEnabled);
}

// The first term ever: ids start at 1 for both the term and its class, and the trailing blanks
// typed after "Winter 2007" and "Math" are gone from the returned name and the stored records.
void TestTermFlows::newTermWithNoTerms()
{
    ScopedFixedClock clock(QDateTime(QDate(2007, 1, 15), QTime(10, 0)));
    TermDrive d({}, {});
    d.forms.queueChooser(chooseNewTerm(-1, QString(), true)); // ticked, but no term to start from
    d.forms.queueScheduleOk([](CourseScheduleResult &r) {
        r.TermName = QStringLiteral("Winter 2007  ");
        r.tempTermStart = QDate(2007, 1, 15);
        r.tempTermEnd = QDate(2007, 3, 26);
        r.classes.append(1, QStringLiteral("Math "), QStringLiteral("Blue"), QStringLiteral("White"),
                         QStringLiteral("Room 4\r\nMr. B"));
        r.NextClassID = 2;
    });

    const std::optional<QString> activate = ShowClassSchedule(d.store, d.forms, QString());
    QCOMPARE(activate, std::optional<QString>(QStringLiteral("Winter 2007")));

    QCOMPARE(d.forms.chooserAsked.size(), 1);
    QVERIFY(d.forms.chooserAsked[0].ComboTermList.isEmpty());
    QCOMPARE(d.forms.scheduleAsked.size(), 1);
    const CourseScheduleParams &p = d.forms.scheduleAsked[0];
    // Asking to base the term on another has no effect without one to copy, so the form opens in
    // plain New mode rather than NewBasedOn.
    QCOMPARE(p.EditMode, TermEditMode::New);
    QCOMPARE(p.NextClassID, 1);
    QVERIFY(p.tempPreviousTermNamesArray.isEmpty());

    const RecordStore saved = d.reloaded();
    QCOMPARE(termsOf(saved), QStringList({"1 Winter 2007"}));
    QCOMPARE(saved.terms.TermStart.at(1), QStringLiteral("2007/01/15"));
    QCOMPARE(saved.terms.TermEnd.at(1), QStringLiteral("2007/03/26"));
    QCOMPARE(classesOf(saved), QStringList({"1/1 Math"}));
    QCOMPARE(saved.classes.ClassForeColor.at(1), QStringLiteral("Blue"));
    // Notes may span lines; the carriage return and line feed must come back from the file
    // unchanged.
    QCOMPARE(saved.classes.ClassNotes.at(1), QStringLiteral("Room 4\r\nMr. B"));
    // The file is exactly one record long, so the unused place at index 0 of the lists is not
    // written out.
    QCOMPARE(d.drive.readDataFile(QStringLiteral("Terms.txt")).size(), recordLength(RecordFile::Terms));
    QCOMPARE(termsOf(d.store), termsOf(saved));
}

// Deleted records still count when new ids are given out: after terms 4 and 7 the new term is 8,
// and after class 9 the next class is 10. Reusing an id could tie old classes to a new term.
void TestTermFlows::newTermAfterDeletedTerms()
{
    TermDrive d({{4, "DELETED RECORD"}, {7, "DELETED RECORD"}}, {{9, 7, "DELETED RECORD"}});
    d.forms.queueChooser(chooseNewTerm());
    d.forms.queueScheduleOk([](CourseScheduleResult &r) { r.TermName = QStringLiteral("Fall 2007"); });

    QCOMPARE(ShowClassSchedule(d.store, d.forms, QString()), std::optional<QString>("Fall 2007"));
    QCOMPARE(d.forms.scheduleAsked[0].NextClassID, 10);
    QCOMPARE(termsOf(d.reloaded()), QStringList({"4 DELETED RECORD", "7 DELETED RECORD", "8 Fall 2007"}));
}

// Copies the live classes of the chosen term, Spring 2007, although Summer 2007 is the active one.
// The source term and its classes must stay as they were.
void TestTermFlows::newTermBasedOnAnother()
{
    ScopedFixedClock clock(QDateTime(QDate(2007, 8, 20), QTime(10, 0)));
    TermDrive d({{1, "Spring 2007"}, {2, "Summer 2007"}},
                {{3, 1, "Math"}, {4, 1, "DELETED RECORD"}, {5, 1, "History"}, {9, 2, "Art"}});
    // The chooser lists Summer 2007, then Spring 2007.
    d.forms.queueChooser(chooseNewTerm(1, QStringLiteral("Spring 2007"), true));
    // The form only changes the name here; the copied classes reach the file through the result as
    // the form was offered them.
    d.forms.queueScheduleOk([](CourseScheduleResult &r) { r.TermName = QStringLiteral("Fall 2007"); });

    QCOMPARE(ShowClassSchedule(d.store, d.forms, QStringLiteral("Summer 2007")),
             std::optional<QString>("Fall 2007"));

    const CourseScheduleParams &p = d.forms.scheduleAsked[0];
    QCOMPARE(p.EditMode, TermEditMode::NewBasedOn);
    QCOMPARE(p.tempTermName, QStringLiteral("Spring 2007"));
    // The dates are not copied from the source term, which began on 2007/01/08. The start is the
    // clock's day and the end is 70 days later: 20 August plus 70 days is 29 October.
    QCOMPARE(p.tempTermStart, QDate(2007, 8, 20));
    QCOMPARE(p.tempTermEnd, QDate(2007, 10, 29));
    // Class 4 is deleted and left out. The highest class id over both terms is 9, so the two
    // copies become 10 and 11, and 12 is next for a class added in the form.
    QCOMPARE(p.classes.tempClassIDArray, QList<int>({10, 11}));
    QCOMPARE(p.classes.tempClassNameArray, QStringList({"Math", "History"}));
    QCOMPARE(p.classes.tempClassNotesArray, QStringList({"notes of Math", "notes of History"}));
    QCOMPARE(p.NextClassID, 12);
    // The source term's own name is among the names already taken, so the new term can't keep it.
    QCOMPARE(p.tempPreviousTermNamesArray, QStringList({"Spring 2007", "Summer 2007"}));
    QCOMPARE(p.ThisTermsPreviousName, QStringLiteral("Spring 2007"));

    const RecordStore saved = d.reloaded();
    QCOMPARE(termsOf(saved), QStringList({"1 Spring 2007", "2 Summer 2007", "3 Fall 2007"}));
    QCOMPARE(classesOf(saved), QStringList({"3/1 Math", "4/1 DELETED RECORD", "5/1 History", "9/2 Art",
                                            "10/3 Math", "11/3 History"}));
}

// An edited term keeps its id but is stored again behind the others, followed by its classes;
// record order is therefore not id order after an edit.
void TestTermFlows::editMovesTermAndClassesToTheEnd()
{
    TermDrive d({{1, "Fall 2006"}, {2, "Spring 2007"}, {3, "Summer 2007"}},
                {{1, 1, "Math"}, {2, 1, "DELETED RECORD"}, {3, 2, "Art"}, {4, 3, "Gym"}});
    // Rows run from the last term to the first: Summer 2007 is 0, Spring 2007 is 1 and Fall 2006
    // is 2.
    d.forms.queueChooser(chooseEdit(2, QStringLiteral("Fall 2006")));
    d.forms.queueScheduleOk([](CourseScheduleResult &r) {
        r.TermName = QStringLiteral("Fall 2006 (old)");
        r.classes.append(5, QStringLiteral("Latin"), QStringLiteral("Red"), QStringLiteral("White"),
                         QString());
    });

    // Fall 2006 is renamed but is not the active term, so there is no name to activate.
    QCOMPARE(ShowClassSchedule(d.store, d.forms, QStringLiteral("Summer 2007")), std::nullopt);

    const CourseScheduleParams &p = d.forms.scheduleAsked[0];
    QCOMPARE(p.EditMode, TermEditMode::Edit);
    QCOMPARE(p.tempTermName, QStringLiteral("Fall 2006"));
    QCOMPARE(p.tempTermStart, QDate(2007, 1, 8));
    QCOMPARE(p.tempTermEnd, QDate(2007, 5, 25));
    // Unlike a copy for a new term, an edit also carries the deleted class 2. It must go through
    // the form to be written back with the rest of the term.
    QCOMPARE(p.classes.tempClassIDArray, QList<int>({1, 2}));
    QCOMPARE(p.NextClassID, 5);
    QCOMPARE(p.ThisTermsPreviousName, QStringLiteral("Fall 2006"));

    const RecordStore saved = d.reloaded();
    // Term 1 moves behind 2 and 3. Its classes 1 and 2 follow 3 and 4 with their ids and links
    // unchanged, then comes the added class 5, linked to term 1.
    QCOMPARE(termsOf(saved), QStringList({"2 Spring 2007", "3 Summer 2007", "1 Fall 2006 (old)"}));
    QCOMPARE(classesOf(saved),
             QStringList({"3/2 Art", "4/3 Gym", "1/1 Math", "2/1 DELETED RECORD", "5/1 Latin"}));
    QCOMPARE(termsOf(d.store), termsOf(saved));
}

// The active term is known by its name, so renaming it must return the new one, with the trailing
// blank removed as in the file.
void TestTermFlows::editOfTheActiveTermActivatesItsNewName()
{
    TermDrive d({{1, "Fall 2006"}, {2, "Spring 2007"}}, {});
    d.forms.queueChooser(chooseEdit(0, QStringLiteral("Spring 2007")));
    d.forms.queueScheduleOk([](CourseScheduleResult &r) { r.TermName = QStringLiteral("Spring 07 "); });
    QCOMPARE(ShowClassSchedule(d.store, d.forms, QStringLiteral("Spring 2007")),
             std::optional<QString>("Spring 07"));
    QCOMPARE(termsOf(d.reloaded()), QStringList({"1 Fall 2006", "2 Spring 07"}));
}

// The column active is the name passed to the flow as the active term; activates tells whether a
// name is expected back. Both rows delete Fall 2006.
void TestTermFlows::deleteMarksTermAndClassesInPlace_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("activates");
    QTest::newRow("the active term") << "Fall 2006" << true;
    QTest::newRow("another term") << "Spring 2007" << false;
}

// Deleting writes the mark over the name of the term and of its classes 1 and 3. Records keep
// their place and ids, and their other fields, such as notes and dates, stay.
void TestTermFlows::deleteMarksTermAndClassesInPlace()
{
    QFETCH(QString, active);
    QFETCH(bool, activates);
    TermDrive d({{1, "Fall 2006"}, {2, "Spring 2007"}}, {{1, 1, "Math"}, {2, 2, "Art"}, {3, 1, "Gym"}});
    d.forms.queueChooser(chooseEdit(1, QStringLiteral("Fall 2006")));
    d.forms.queueScheduleOk([](CourseScheduleResult &r) { r.DeleteFlag = true; });

    const std::optional<QString> activate = ShowClassSchedule(d.store, d.forms, active);
    QCOMPARE(activate.has_value(), activates);
    // The value may be read only if there is one. Deleting the active term returns its former
    // name, though the stored record no longer bears it.
    if (activates)
        QCOMPARE(*activate, active);

    const RecordStore saved = d.reloaded();
    QCOMPARE(termsOf(saved), QStringList({"1 DELETED RECORD", "2 Spring 2007"}));
    QCOMPARE(classesOf(saved), QStringList({"1/1 DELETED RECORD", "2/2 Art", "3/1 DELETED RECORD"}));
    QCOMPARE(saved.classes.ClassNotes.at(1), QStringLiteral("notes of Math"));
    QCOMPARE(saved.terms.TermStart.at(1), QStringLiteral("2007/01/08"));
}

// Choosing a term to activate only returns its name: the schedule form isn't opened, the file
// stays the same byte for byte and the store isn't marked as changed.
void TestTermFlows::makeActive()
{
    TermDrive d({{1, "Fall 2006"}, {2, "Spring 2007"}}, {});
    const QByteArray before = d.drive.readDataFile(QStringLiteral("Terms.txt"));
    d.forms.queueChooser(chooseMakeActive(1, QStringLiteral("Fall 2006")));
    QCOMPARE(ShowClassSchedule(d.store, d.forms, QStringLiteral("Spring 2007")),
             std::optional<QString>("Fall 2006"));
    QVERIFY(d.forms.scheduleAsked.isEmpty());
    QCOMPARE(d.drive.readDataFile(QStringLiteral("Terms.txt")), before);
    QVERIFY(!d.store.changed(RecordFile::Terms));
}

void TestTermFlows::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("inChooser");
    QTest::newRow("chooser") << true;
    QTest::newRow("editor") << false;
}

// Cancelling in either form must leave the files, the lists and the changed mark alone and show no
// message. The editor row needs two queued answers, since the chooser has to be passed first.
void TestTermFlows::cancelChangesNothing()
{
    QFETCH(bool, inChooser);
    TermDrive d({{1, "Fall 2006"}}, {{1, 1, "Math"}});
    const QByteArray terms = d.drive.readDataFile(QStringLiteral("Terms.txt"));
    const QByteArray classes = d.drive.readDataFile(QStringLiteral("Classes.txt"));
    if (inChooser) {
        d.forms.queueChooser(std::nullopt);
    } else {
        d.forms.queueChooser(chooseEdit(0, QStringLiteral("Fall 2006")));
        d.forms.queueScheduleCancel();
    }
    QCOMPARE(ShowClassSchedule(d.store, d.forms, QStringLiteral("Fall 2006")), std::nullopt);
    QCOMPARE(d.drive.readDataFile(QStringLiteral("Terms.txt")), terms);
    QCOMPARE(d.drive.readDataFile(QStringLiteral("Classes.txt")), classes);
    QCOMPARE(termsOf(d.store), QStringList({"1 Fall 2006"}));
    QVERIFY(!d.store.changed(RecordFile::Terms));
    QCOMPARE(d.messages.count(), 0);
}

// If the save fails, the lists in memory must return to what they were, or the store would show a
// term and a class that never reached the disk.
void TestTermFlows::failedWritePutsTheListsBack()
{
    TermDrive d({{1, "Fall 2006"}}, {{1, 1, "Math"}});
    // The file is made read-only after TermDrive has written and loaded it, so only the flow's own
    // write fails.
    QFile::setPermissions(d.paths.dataFile(QStringLiteral("Terms.txt")), QFileDevice::ReadOwner);
    d.forms.queueChooser(chooseNewTerm());
    d.forms.queueScheduleOk([](CourseScheduleResult &r) {
        r.TermName = QStringLiteral("Spring 2007");
        r.classes.append(2, QStringLiteral("Art"), QStringLiteral("Black"), QStringLiteral("White"),
                         QString());
    });

    // No name comes back, so the caller doesn't switch to a term that wasn't stored.
    QCOMPARE(ShowClassSchedule(d.store, d.forms, QStringLiteral("Fall 2006")), std::nullopt);
    QCOMPARE(d.messages.count(), 1);
    QCOMPARE(d.messages.last().title, QStringLiteral("Brindlecove - File Read Error"));
    // The checks look at d.store and not at the files, because putting back the lists in memory is
    // the point here.
    QCOMPARE(termsOf(d.store), QStringList({"1 Fall 2006"}));
    QCOMPARE(classesOf(d.store), QStringList({"1/1 Math"}));
}

BRINDLECOVE_TEST_GUILESS_MAIN(TestTermFlows)

} // namespace tst_term_flows
#include "tst_term_flows.moc"
