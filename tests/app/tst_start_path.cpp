// The start of the planner takes shortcuts: it keeps the note index it read
// with no term active instead of reading it again for the active term, and
// it draws the window once, for Homework mode, leaving out the redraw for
// the active term that a later change of term makes. Each is checked here against the full start on
// generated drives, damaged ones included: the messages shown, the window
// as painted, every control and member the redraws set, the records kept
// and the files' counters and flags must be the same, at once and after
// the planner has been used (kept facts are read again).

#include "../core/record_test_fixture.h"
#include "app_fixture.h"
#include "test_main.h"

#include "list_view.h"
#include "preferences.h"
#include "values/date_text.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QtTest>
#include <functional>

namespace tst_start_path {

namespace {

using Files = QMap<QString, QByteArray>;
using Damage = std::function<void(Files &)>;

// The generated dates are spread around this day, and startOn fixes the clock on it. It lies
// inside the second term, 2026/01/12 to 2026/05/29, and after the end of the first.
const QDate kToday(2026, 3, 10);

QByteArray dayText(QRandomGenerator &random, int spread)
{
    // bounded(2 * spread + 1) gives 0 to 2 * spread, so the day lies at most `spread` days either
    // side of kToday, both ends included. A spread of 30 gives 2026/02/08 to 2026/04/09.
    return datetext::format(kToday.addDays(int(random.bounded(2 * spread + 1)) - spread)).toLatin1();
}

// Three terms (the last deleted), twelve classes in the first two and, when
// `classOutsideTerms`, one with no term (its homework is read by a load
// with no active term), and records of every kind around 2026/03/10, some of
// them deleted.
Files generatedFiles(bool classOutsideTerms)
{
    // The fixed seed repeats the same records from run to run, and a draw added or removed shifts
    // those that follow. Some records draw in two arguments of one call, whose order the language
    // leaves open, so another compiler may build other records; the test needs only that both
    // starts get the same files.
    QRandomGenerator random(2511);
    const QList<QByteArray> words = {"essay", "Lab", "read", "Zebra", "apple", "quiz", "Review", "notes"};
    auto words2 = [&] { return QByteArray(words.at(random.bounded(8)) + ' ' + words.at(random.bounded(8))); };
    Files f;
    f["Terms.txt"] = termRec("1", "Autumn 2025", "2025/09/01", "2026/01/20")
                     + termRec("2", "Spring 2026", "2026/01/12", "2026/05/29")
                     + termRec("3", "DELETED RECORD", "2026/01/12", "2026/05/29");
    // Class 9 is the deleted one and, like the others divisible by three, belongs to term 1; the
    // rest belong to term 2.
    f["Classes.txt"] = recordsOf(12, [&](int i) {
        const QByteArray n = QByteArray::number(i);
        return classRec(n, i % 3 ? "2" : "1", i == 9 ? QByteArray("DELETED RECORD") : "Class " + n);
    });
    if (classOutsideTerms)
        f["Classes.txt"] += classRec("13", "0", "Loose class");
    f["Assignments.txt"] = recordsOf(150, [&](int i) {
        // Links run from 1 to 12, or to 13 when the class without a term is there, so that class
        // can get homework too. Class 9 can be drawn as well, which puts homework on a deleted
        // class.
        const QByteArray link = QByteArray::number(1 + random.bounded(classOutsideTerms ? 13 : 12));
        return assignmentRec(i, link, random.bounded(15) ? words2() : QByteArray("DELETED RECORD"), dayText(random, 30));
    });
    f["Notes.txt"] = recordsOf(120, [&](int i) {
        // About one note in six gets link 0; the others point to one of the 150 assignments,
        // deleted ones included.
        return noteRec(i, random.bounded(6) ? QByteArray::number(1 + random.bounded(150)) : "0", words2());
    });
    f["StudySessions.txt"] = recordsOf(200, [&](int i) {
        const int link = int(random.bounded(160)); // beyond 150: no such assignment
        // Multiples of 17 become -1: ten of the 160 values, 0 to 153, so about one session in
        // sixteen carries -1 as its link.
        return sessionRec(i, link % 17 ? QByteArray::number(link) : "-1", dayText(random, 20));
    });
    f["Tasks.txt"] = recordsOf(60, [&](int i) {
        return taskRec(i, random.bounded(12) ? words2() : QByteArray("DELETED RECORD"), dayText(random, 40));
    });
    f["Events.txt"] = recordsOf(60, [&](int i) {
        QByteArray rec = eventRec(i, random.bounded(12) ? words2() : QByteArray("DELETED RECORD"), dayText(random, 200));
        const QList<QByteArray> recurrences = {"None ", "Day  ", "Week ", "Month", "Year "};
        // The names are padded to five bytes, so the replacement keeps the record's length. One
        // byte more or less would shift every event after it.
        rec.replace(105, 5, recurrences.at(i % 5));
        return rec;
    });
    return f;
}

// Writes `text` over the five-byte field at `offset` of record `no` of a
// file whose records are `length` bytes long.
Damage overwrite(const char *file, int length, int no, int offset, const QByteArray &text)
{
    // The damage runs long after this function has returned, so it captures copies. `file` is
    // copied as a pointer only and must point to text that lives on, as the string literals passed
    // here do.
    return [=](Files &f) {
        // Padded or cut to exactly five bytes ("x5" becomes x5 and three spaces), so one field is
        // damaged and the records behind it stay where they were.
        const QByteArray field = text.leftJustified(5, ' ', true);
        // Records count from 1: record 5 of Classes.txt, 615 bytes a record, at offset 0 starts at
        // byte 4 * 615 = 2460.
        f[QString::fromLatin1(file)].replace((no - 1) * length + offset, field.size(), field);
    };
}

// What one start leaves behind, in a form two starts can be compared by. It stays empty when
// Form_Load fails.
struct Started
{
    // Taken once the window is up and before it is used, so messages from the later use are not in
    // it.
    QList<MessageRequest> messages;
    QStringList kept;   // members, controls and records, one line each
    QImage shown;       // the window as painted
    QStringList afterUse;
    QImage shownAfterUse;
};

// FieldList counts from 1, so the loop runs to count() inclusive.
QString listText(const FieldList &list)
{
    QStringList values;
    for (int i = 1; i <= list.count(); ++i)
        values << list.at(i);
    return values.join(QLatin1Char('|'));
}

// The choices and, after the @, the one selected, so a box with the right list but the wrong
// choice still differs.
QString comboText(const QComboBox *box) { return itemsOf(box).join(QLatin1Char('|')) + " @" + box->currentText(); }

// Writes down the planner's state as named lines. Comparing two such lists reports the first line
// that differs, and the name at its start tells which member or control it was. A member that a
// redraw sets needs a line here, or a difference in it goes unseen.
QStringList keptBy(frmMain &w)
{
    const RecordStore &s = w.store;
    QStringList lines;
    auto add = [&](const char *name, const FieldList &list) { lines << QString::fromLatin1(name) + ": " + listText(list); };
    add("TermName", s.terms.TermName);
    add("ClassName", s.classes.ClassName);
    for (const auto &[name, list] : std::initializer_list<std::pair<const char *, const FieldList *>>{
             {"AssignmentRecordNo", &s.assignments.AssignmentRecordNo},
             {"AssignmentID", &s.assignments.AssignmentID},
             {"AssignmentClassLink", &s.assignments.AssignmentClassLink},
             {"AssignmentDate", &s.assignments.AssignmentDate},
             {"AssignmentDescription", &s.assignments.AssignmentDescription},
             {"AssignmentDone", &s.assignments.AssignmentDone},
             {"AssignmentReminder", &s.assignments.AssignmentReminder},
             {"NoteRecordNo", &s.notes.NoteRecordNo},
             {"NoteLinkID", &s.notes.NoteLinkID},
             {"StudySessionRecordNo", &s.studySessions.StudySessionRecordNo},
             {"StudySessionLinkID", &s.studySessions.StudySessionLinkID},
             {"StudySessionLength", &s.studySessions.StudySessionLength},
             {"StudySessionDate", &s.studySessions.StudySessionDate},
             {"TaskRecordNo", &s.tasks.TaskRecordNo},
             {"TaskDescription", &s.tasks.TaskDescription},
             {"EventRecordNo", &s.events.EventRecordNo},
             {"EventDescription", &s.events.EventDescription}})
        add(name, *list);
    for (int f = 0; f < kRecordFileCount; ++f) {
        const RecordFileState &state = s.state(RecordFile(f));
        lines << QStringLiteral("%1: next %2 changed %3 refused %4")
                     .arg(recordFileName(RecordFile(f)))
                     .arg(state.next)
                     .arg(state.changed)
                     .arg(state.refused);
    }
    lines << "ActiveTermID " + QString::number(s.ActiveTermID);
    // A date that is not set prints as empty text, so a planner with no active term can be
    // compared as well.
    lines << "ActiveTerm " + w.ActiveTermName + " " + w.ActiveTermStart.toString(Qt::ISODate) + " "
                 + w.ActiveTermEnd.toString(Qt::ISODate);
    lines << "Days " + w.ClickedDate.toString(Qt::ISODate) + " " + w.CalendarDate.toString(Qt::ISODate) + " "
                 + QString::number(w.LoadedMonth);
    lines << QStringLiteral("List top %1 items %2 sort %3 %4 scroll %5/%6")
                 .arg(w.TopRow)
                 .arg(w.ItemCount)
                 .arg(w.SortColumn())
                 .arg(w.SortDirection())
                 .arg(w.VSGridScroll->value())
                 .arg(w.VSGridScroll->maximum());
    // No mode at all is written as -1.
    lines << "Mode " + QString::number(int(w.mode().value_or(ViewMode(-1))));
    for (const QLabel *label : {w.LabelTop, w.LabelTerm, w.LabelDaysLeft})
        lines << label->objectName() + ": " + label->text();
    for (const QComboBox *box : {w.ComboList, w.ComboDateRange, w.ComboGPA})
        lines << box->objectName() + ": " + comboText(box);
    for (int b = 0; b < kSummaryBoxCount; ++b) {
        // isVisible() also asks whether the window itself is shown, so startOn shows it before
        // calling keptBy; otherwise every box would read as hidden. The base colour is included
        // because a redraw can change it without changing the text.
        const QLineEdit *box = w.summaryBox(SummaryBox(b));
        lines << box->objectName() + ": " + box->text() + (box->isVisible() ? " shown " : " hidden ")
                     + box->palette().color(QPalette::Base).name();
    }
    lines << "Study " + w.TextBoxMinimum->text() + " " + w.TextBoxSuggested->text();
    return lines;
}

// A planner started as Startup::run starts it (without the splash) on a drive
// holding `files`, used, and closed.
Started startOn(const Files &files, const Preferences *prefs, bool full)
{
    Started out;
    // The status bar shows the minute: both starts see the same one.
    ScopedFixedClock clock(QDateTime(kToday, QTime(9, 30)));
    // These, the forms and the drive are declared before the window, so they are destroyed after
    // it and are still there while it goes away.
    RecordingMessageService messages;
    RecordingAppForms forms;
    TempDrive drive;
    const DataPaths paths = drive.initPaths();
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        drive.writeDataFile(it.key(), it.value());
    // Written before Form_Load, which has to find the preferred term already on the drive. Without
    // `prefs` the drive has no preferences from the test.
    if (prefs)
        WritePreferences(paths.data(), *prefs);

    frmMain w(drive.env(), StartedPlanner::kPid);
    w.setAppForms(&forms);
    // The one difference between the two starts, and it has to be set before Form_Load, where the
    // shortcuts are taken.
    w.setStartShortcuts(!full);
    if (!w.Form_Load())
        return out;
    w.show();
    out.messages = messages.shown;
    out.kept = keptBy(w);
    out.shown = w.grab().toImage();

    // Used: every mode, a header click, a saved edit's redraw.
    for (ViewMode m : {ViewMode::StudySessions, ViewMode::Tasks, ViewMode::Events, ViewMode::Reminders,
                       ViewMode::Homework})
        w.modeCommand(m);
    // The loop above ends in Homework mode, so the click and the redraw act on the list the start
    // itself drew.
    w.listView().picColHeader_Click(2);
    w.RefreshView(RefreshReason::NewRecord);
    out.afterUse = keptBy(w);
    out.shownAfterUse = w.grab().toImage();
    return out;
}

} // namespace

// Each row of the table is one drive, started twice: once in full, once with the shortcuts.
class TestStartPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void sameAsTheFullStart_data()
    {
        QTest::addColumn<bool>("classOutsideTerms");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("preferredTerm");
        // The number the full start must show. It proves that the damage is noticed as often as
        // intended, which comparing two equally silent starts would not.
        QTest::addColumn<int>("messageCount");

        const Damage none = [](Files &) {};
        QTest::newRow("whole files") << false << none << QString() << 0;
        QTest::newRow("whole files, a class without a term") << true << none << QString() << 0;
        // This term ended on 2026/01/20, so the preference points away from the term that holds
        // kToday.
        QTest::newRow("the first term preferred") << false << none << QStringLiteral("Autumn 2025") << 0;
        // The preferred name equals the text in the name field of term 3, so a search by name
        // alone would pick the deleted record.
        QTest::newRow("a deleted term preferred") << false << none << QStringLiteral("DELETED RECORD") << 0;
        QTest::newRow("no live term") << false
                                      << Damage([](Files &f) {
                                             f["Terms.txt"] = termRec("1", "DELETED RECORD");
                                         })
                                      << QString() << 0;
        QTest::newRow("no record files") << false << Damage([](Files &f) { f.clear(); }) << QString() << 0;
        // A damaged file's message comes at each load that reads it.
        QTest::newRow("class ID not a number")
            << false << overwrite("Classes.txt", 615, 5, 0, "x5") << QString() << 2;
        // The note index is what the quick start keeps instead of reading again, yet it must show
        // two messages like the full one.
        QTest::newRow("note link not a number")
            << false << overwrite("Notes.txt", 1500, 40, 5, "n") << QString() << 2;
        QTest::newRow("note link not a number, a class without a term")
            << true << overwrite("Notes.txt", 1500, 40, 5, "n") << QString() << 2;
        // With no live term there is no second load for an active term, hence one message instead
        // of two.
        QTest::newRow("note link not a number, no live term")
            << false
            << Damage([](Files &f) {
                   overwrite("Notes.txt", 1500, 40, 5, "n")(f);
                   f["Terms.txt"] = termRec("1", "DELETED RECORD");
               })
            << QString() << 1;
        QTest::newRow("session link not a number")
            << false << overwrite("StudySessions.txt", 55, 30, 5, "s") << QString() << 1;
        // One message more than the row above: the homework of the class without a term is read
        // with no active term, so that load meets the damaged session too.
        QTest::newRow("session link not a number, a class without a term")
            << true << overwrite("StudySessions.txt", 55, 30, 5, "s") << QString() << 2;
        // Twenty-one damaged records still give one message: it is counted by load, not by record.
        QTest::newRow("assignment ID not a number")
            << false
            << Damage([](Files &f) {
                   for (int no = 20; no <= 40; ++no)
                       overwrite("Assignments.txt", 160, no, 5, "a")(f);
               })
            << QString() << 1;
        QTest::newRow("assignment class link not a number")
            << true << overwrite("Assignments.txt", 160, 33, 10, "c") << QString() << 2;
        // 120 records of 1500 bytes lose 700, so the last one keeps 800 bytes. No message is
        // expected for it.
        QTest::newRow("notes cut inside a record")
            << false << Damage([](Files &f) { f["Notes.txt"].chop(700); }) << QString() << 0;
        // Two messages are as many as the damaged note link gives alone; the cut task file and the
        // unknown recurrence add none to the start. Tasks and Events mode are opened later, in the
        // use that follows.
        QTest::newRow("task and event damaged")
            << false
            << Damage([](Files &f) {
                   overwrite("Notes.txt", 1500, 2, 5, "n")(f);
                   f["Tasks.txt"].chop(10);
                   overwrite("Events.txt", 1000, 4, 105, "Weird")(f);
               })
            << QString() << 2;
    }

    void sameAsTheFullStart()
    {
        QFETCH(bool, classOutsideTerms);
        QFETCH(Damage, damage);
        QFETCH(QString, preferredTerm);
        QFETCH(int, messageCount);

        // Built and damaged once, so both starts get the same bytes, each on a drive of its own.
        Files files = generatedFiles(classOutsideTerms);
        damage(files);
        Preferences prefs = somePreferences(preferredTerm);
        const Preferences *p = preferredTerm.isEmpty() ? nullptr : &prefs;

        const Started full = startOn(files, p, true);
        const Started quick = startOn(files, p, false);
        // Two failed loads would both be empty and compare as equal, so the full start must have
        // got through.
        QVERIFY(!full.kept.isEmpty());
        QCOMPARE(full.messages.size(), messageCount);
        // Compared before the loop, because a failed QCOMPARE leaves the test and the loop indexes
        // both lists by one count.
        QCOMPARE(quick.messages.size(), full.messages.size());
        for (qsizetype i = 0; i < full.messages.size(); ++i) {
            QCOMPARE(quick.messages[i].title, full.messages[i].title);
            QCOMPARE(quick.messages[i].text, full.messages[i].text);
            QCOMPARE(quick.messages[i].icon, full.messages[i].icon);
        }
        // The lines come before the pictures: a difference in them names the member, while a
        // picture only shows that something differs.
        QCOMPARE(quick.kept, full.kept);
        QCOMPARE(quick.shown, full.shown);
        QCOMPARE(quick.afterUse, full.afterUse);
        QCOMPARE(quick.shownAfterUse, full.shownAfterUse);
    }
};

BRINDLECOVE_TEST_MAIN(TestStartPath)

} // namespace tst_start_path
#include "tst_start_path.moc"
