/*
 * Opens stored records that hold raw control characters in the real task, event, assignment and
 * term editors, and checks the boxes, the messages and the bytes left on disk. Each test writes
 * the records, loads them into a store and calls the edit flow with a forms double, which shows
 * the editor, notes its texts and closes it by its buttons. Those texts come back through an
 * object captured by reference, because the flow itself only reports whether something was stored.
 * Records have to be written before the store loads them, and the homework snapshots are taken
 * after loading, so that only the edit can make a difference.
 */
#include "../core/record_test_fixture.h"
#include "../export/fake_export_dialogs.h"
#include "app_fixture.h"
#include "fake_homework_forms.h"
#include "input/typing_limits.h"
#include "test_main.h"

#include "active_term.h"
#include "assignment_flows.h"
#include "event_flows.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_task.h"
#include "planner_forms.h"
#include "share_buttons.h"
#include "task_flows.h"
#include "term_flows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace tst_stored_controls {

// Records that another program (or an earlier version of the planner) wrote
// with a control character in a name or a description, or in notes: each
// editor shows the field with the control characters as a blank, as a paste
// would put them in. OK stores what the boxes show, without a question;
// Cancel leaves every file as it was; Share writes what the boxes show, and
// the file opens again.
namespace {

// Share ends with a click on Cancel too, so it is expected to leave the files alone just as Cancel
// does.
enum class Close
{
    Ok,
    Cancel,
    Share,
};

// What the boxes of an editor showed, and what a share of it read back into
// a new record's editor.
struct Seen
{
    QStringList shown;
    // Stays empty unless the editor is closed with Share.
    QStringList readBack;
};

QString textOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    // A box that is neither a line edit nor a combo box has to be a QPlainTextEdit, since
    // static_cast checks nothing at run time.
    return typedNotes(static_cast<const QPlainTextEdit *>(box));
}

// The boxes differ in type, so each is upcast to fit one list. The order of the arguments is the
// order of the texts in Seen.
template<typename... Boxes>
QList<const QWidget *> boxesOf(const Boxes *...boxes)
{
    return {static_cast<const QWidget *>(boxes)...};
}

QStringList textsOf(const QList<const QWidget *> &boxes)
{
    QStringList texts;
    for (const QWidget *box : boxes)
        texts << textOf(box);
    return texts;
}

// Closes `form` as `how` says; for Share, shares it, then opens the file in
// `fresh` (a new record's editor) and reads `freshBoxes` back.
template<typename Form, typename FreshBoxes>
void closeAs(Close how, Form &form, Form &fresh, void (*share)(Form &, const ShareContext &), FreshBoxes freshBoxes,
             Seen &seen)
{
    if (how == Close::Ok) {
        form.ButtonOK->click();
        return;
    }
    if (how == Close::Cancel) {
        form.ButtonCancel->click();
        return;
    }
    FakeExportDialogs dialogs;
    QTemporaryDir folder;
    ShareContext context;
    context.baseDataPath = folder.path();
    const QString file = folder.filePath(QStringLiteral("shared.txt"));
    // The answer is set again before each share: first it names the file to write, then the file
    // to open.
    dialogs.choose(file);
    share(form, context);
    dialogs.choose(file);
    fresh.show();
    // One function serves both directions: on the stored record's editor it writes the file, on a
    // new record's editor it reads the file in.
    share(fresh, context);
    seen.readBack = textsOf(freshBoxes(fresh));
    // Ends the edit with nothing to store, so the caller can expect the record file to be
    // unchanged after a share.
    form.ButtonCancel->click();
}

// Shows the real editors without a modal loop, clicks through them at once and hands the form's
// result to the flow. An instance is the installed PlannerForms from its construction to its
// destruction, so two must not overlap. It keeps only a reference to `seen`, which therefore has
// to outlive it.
class DrivenPlannerForms : public PlannerForms
{
public:
    DrivenPlannerForms(Close how, Seen &seen) : m_how(how), m_seen(seen) { PlannerForms::install(this); }
    ~DrivenPlannerForms() override { PlannerForms::install(nullptr); }

    std::optional<TaskResult> editTask(const TaskParams &params) override
    {
        FrmTask form(params);
        form.show();
        TaskParams p;
        // Only the date is carried over. None of the stored text is passed on, so what is read
        // back later must come from the shared file.
        p.ClickedDate = params.tempTaskDate;
        FrmTask fresh(p);
        const auto boxes = [](const FrmTask &f) { return boxesOf(f.TextBoxDescription, f.TextBoxNotes); };
        // Read before closeAs presses a button, so these are the texts as the editor first showed
        // them.
        m_seen.shown = textsOf(boxes(form));
        closeAs(m_how, form, fresh, ShareTask, boxes, m_seen);
        return form.result();
    }
    std::optional<EventResult> editEvent(const EventParams &params) override
    {
        FrmEvent form(params);
        form.show();
        EventParams p;
        p.ClickedDate = params.tempEventDate;
        FrmEvent fresh(p);
        const auto boxes = [](const FrmEvent &f) { return boxesOf(f.TextBoxEvent, f.TextBoxNotes); };
        m_seen.shown = textsOf(boxes(form));
        closeAs(m_how, form, fresh, ShareEvent, boxes, m_seen);
        return form.result();
    }

private:
    Close m_how;
    Seen &m_seen;
};

// Trimming drops the padding, so a value can be compared without its field width. A control
// character inside the value survives and makes the comparison fail.
QByteArray field(const QByteArray &record, int offset, int width) { return record.mid(offset, width).trimmed(); }

// A task whose description is "Buy<c>printer paper" and whose notes hold
// "line one<VT>two".
QByteArray storedTask(const QByteArray &c)
{
    QByteArray rec = taskRec(1, "Buy" + c + "printer paper");
    // The text has 12 bytes and is padded to the 20 it replaces, so the record keeps its length
    // and the later offsets still hold.
    rec.replace(115, 20, QByteArray("line one\x0btwo").leftJustified(20, ' '));
    return rec;
}

QByteArray storedEvent(const QByteArray &c)
{
    QByteArray rec = eventRec(1, "Concert" + c + "in the park");
    rec.replace(165, 20, QByteArray("line one\x0btwo").leftJustified(20, ' '));
    return rec;
}

// The term "Spring<c>2026" with the class "Math<c>A" (notes with a VT) and
// History, and an assignment of Math described "Read<c>chapter 4", loaded as
// at start-up.
struct HomeworkDrive
{
    // `term` keeps the control characters, because the flows are given the name as it is stored
    // and not as a box shows it.
    explicit HomeworkDrive(const QByteArray &c) : term(QString::fromLatin1("Spring" + c + "2026"))
    {
        write(QStringLiteral("Terms.txt"), termRec("1", "Spring" + c + "2026", "2026/01/12", "2026/05/29"));
        write(QStringLiteral("Classes.txt"),
              classRec("1", "1", "Math" + c + "A", "line one\x0btwo") + classRec("2", "1", "History"));
        write(QStringLiteral("Assignments.txt"), assignmentRec(1, "1", "Read" + c + "chapter 4"));
        write(QStringLiteral("Notes.txt"), noteRec(1, "1", "line one\x0btwo"));
        write(QStringLiteral("StudySessions.txt"), QByteArray());
        // The files must be in place by now, and the term can only be made active once the terms
        // are loaded.
        store.LoadTermsAndClasses();
        SetActiveTerm(store, term);
    }

    void write(const QString &name, const QByteArray &bytes) const { d.write(name, bytes); }
    QByteArray read(const QString &name) const { return d.read(name); }
    // Cuts the file down to its first record of `length` bytes, then takes the field at `offset`
    // within it.
    QByteArray field(const QString &name, int length, int offset, int width) const
    {
        return read(name).left(length).mid(offset, width).trimmed();
    }

    // Declared first because `store` and `messages` refer to its members, and members are
    // initialised in the order of declaration.
    RecordDrive d;
    RecordStore &store = d.store;
    RecordingMessageService &messages = d.messages;
    FakeHomeworkForms forms;
    ScopedFixedClock clock;
    QString term;
};

// The homework drive does not write Tasks.txt or Events.txt, but they are listed so that a stray
// write to them shows up too.
const char *const kFiles[] = {"Terms.txt",     "Classes.txt",       "Assignments.txt", "Notes.txt",
                              "Tasks.txt",     "Events.txt",        "StudySessions.txt"};

QMap<QString, QByteArray> filesOf(const HomeworkDrive &a)
{
    QMap<QString, QByteArray> files;
    for (const char *name : kFiles)
        files.insert(QString::fromLatin1(name), a.read(QString::fromLatin1(name)));
    return files;
}

// An empty result stands for no message. Otherwise the failed comparison prints the texts that
// were shown.
QString shownMessages(const RecordingMessageService &messages)
{
    QStringList texts;
    for (const MessageRequest &m : messages.shown)
        texts << m.text;
    return texts.join(QLatin1String(" | "));
}

// Each control character, in the stored one-line fields, and each way of
// closing the editor; `share` where it has a Share button.
void addRows(bool share)
{
    QTest::addColumn<QByteArray>("control");
    // Stored as an int, which needs no metatype declaration for the enum; the tests cast it back
    // to Close.
    QTest::addColumn<int>("close");
    // NUL is built by length, because a string literal would end at it and give an empty array.
    // The last entry is a run of three characters that still has to show as one blank: "Buy", CR,
    // LF, TAB, "printer paper" becomes "Buy printer paper".
    const std::pair<const char *, QByteArray> controls[] = {
        {"CR", "\r"},       {"LF", "\n"},      {"TAB", "\t"},       {"NUL", QByteArray(1, '\0')},
        {"ESC", "\x1b"},    {"VT", "\x0b"},    {"0x81", "\x81"},    {"CR LF and a tab", "\r\n\t"},
    };
    // The eight controls make 24 rows with Share and 16 without.
    for (const auto &[name, bytes] : controls) {
        QTest::addRow("%s, OK", name) << bytes << int(Close::Ok);
        QTest::addRow("%s, Cancel", name) << bytes << int(Close::Cancel);
        if (share)
            QTest::addRow("%s, Share", name) << bytes << int(Close::Share);
    }
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in `_data` fills the rows
// for its namesake. Q_OBJECT stands in a .cpp file here, so the moc output has to be included at
// the end.
class TestStoredControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void plannerRecords_data() { addRows(true); }
    void plannerRecords();
    void assignments_data() { addRows(true); }
    void assignments();
    void termsAndClasses_data() { addRows(false); }
    void termsAndClasses();
};

void TestStoredControls::plannerRecords()
{
    QFETCH(QByteArray, control);
    QFETCH(int, close);
    const auto how = Close(close);
    ScopedFixedClock clock;
    // Holds all that differs between the two editors, so that one loop can run the same checks on
    // both.
    struct Editor
    {
        const char *file;
        QByteArray record;
        int nameOffset, notesOffset;
        int kept; // the bytes before it that OK keeps as stored (an event's
                  // editor writes its recurrence settings as it shows them)
        bool (RecordStore::*load)();
        bool (*edit)(RecordStore &, PlannerForms &, int);
        QString name;
    };
    // For tasks, 135 is 115 + 20, the end of the checked notes. For events, 110 lies past the
    // name, which ends at 25 + 60 = 85, but before the notes at 165, so only the field check
    // covers those.
    const Editor editors[] = {
        {"Tasks.txt", storedTask(control), 10, 115, 135, &RecordStore::LoadTasks, EditTask,
         QStringLiteral("Buy printer paper")},
        {"Events.txt", storedEvent(control), 25, 165, 110, &RecordStore::LoadEvents, EditEvent,
         QStringLiteral("Concert in the park")},
    };
    for (const Editor &e : editors) {
        const QString file = QString::fromLatin1(e.file);
        // Each editor gets its own drive, so no file or message of the first can reach the checks
        // of the second.
        RecordDrive d;
        d.write(file, e.record);
        QVERIFY((d.store.*e.load)());
        Seen seen;
        // Declared after `seen` and so destroyed before it. It is uninstalled at the end of each
        // pass, before the next one installs its own.
        DrivenPlannerForms forms(how, seen);
        const bool stored = e.edit(d.store, forms, 1);

        QCOMPARE(seen.shown, QStringList({e.name, QStringLiteral("line one two")}));
        QCOMPARE(shownMessages(d.messages), QString());
        const QByteArray after = d.read(file);
        if (how == Close::Ok) {
            QVERIFY(stored);
            // Three control characters shrink to one blank, yet the field is padded again and the
            // record keeps its length.
            QCOMPARE(after.size(), e.record.size());
            QCOMPARE(field(after, e.nameOffset, 60), e.name.toLatin1());
            QCOMPARE(field(after, e.notesOffset, 20), QByteArray("line one two"));
            // Apart from the two fields, the record is as it was stored.
            QByteArray expected = e.record;
            // Both fields are replaced at full width. "Buy printer paper" has 17 characters and
            // gets 43 blanks, so nothing behind it shifts.
            expected.replace(e.nameOffset, 60, e.name.toLatin1().leftJustified(60, ' '));
            expected.replace(e.notesOffset, 20, QByteArray("line one two").leftJustified(20, ' '));
            QCOMPARE(after.left(e.kept), expected.left(e.kept));
            // Together with the line above, this compares the head up to `kept` and the tail from
            // byte 960; the bytes between them are not compared.
            QCOMPARE(after.mid(960), expected.mid(960));
        } else {
            QVERIFY(!stored);
            QCOMPARE(after, e.record);
        }
        if (how == Close::Share)
            QCOMPARE(seen.readBack, seen.shown);
    }
}

void TestStoredControls::assignments()
{
    QFETCH(QByteArray, control);
    QFETCH(int, close);
    const auto how = Close(close);
    HomeworkDrive a(control);
    const QString &term = a.term;
    QCOMPARE(a.store.assignments.count(), 1);
    // Taken after loading and activating the term, so only the edit can cause a difference.
    const QMap<QString, QByteArray> before = filesOf(a);

    Seen seen;
    // Runs when EditAssignment asks for its form, with the parameters the flow made from the
    // stored record.
    a.forms.queueAssignment([how, &seen](const AssignmentParams &params) {
        frmAssignment form(params);
        form.show();
        // The copy gives the new editor the same class list, which the shared class name needs to
        // be found in.
        AssignmentParams p = params;
        p.EditMode = DialogMode::New;
        frmAssignment fresh(p);
        const auto boxes = [](const frmAssignment &f) {
            return boxesOf(f.ComboClassNameList, f.TextBoxDescription, f.TextBoxNotes);
        };
        seen.shown = textsOf(boxes(form));
        // The class list follows the three box texts, so `shown` has five entries: the chosen
        // class, the description, the notes and then both classes.
        seen.shown << itemsOf(form.ComboClassNameList);
        closeAs(how, form, fresh, ShareAssignment, boxes, seen);
        // Only a share fills `readBack`. The list is added to give it the same five entries as
        // `shown`.
        if (!seen.readBack.isEmpty())
            seen.readBack << itemsOf(fresh.ComboClassNameList);
        return form.result();
    });
    const bool stored = EditAssignment(a.store, a.forms, term, 1);

    QCOMPARE(seen.shown, QStringList({"Math A", "Read chapter 4", "line one two", "Math A", "History"}));
    QCOMPARE(shownMessages(a.messages), QString());
    if (how == Close::Ok) {
        QVERIFY(stored);
        QCOMPARE(a.field(QStringLiteral("Assignments.txt"), 160, 57, 50), QByteArray("Read chapter 4"));
        QCOMPARE(a.field(QStringLiteral("Assignments.txt"), 160, 10, 5), QByteArray("1")); // still Math's
        QCOMPARE(a.field(QStringLiteral("Notes.txt"), 1500, 50, 1450), QByteArray("line one two"));
        QByteArray expected = assignmentRec(1, "1", "Read chapter 4");
        // Compares the whole file, so every byte outside the description has to be as it was
        // stored.
        QCOMPARE(a.read(QStringLiteral("Assignments.txt")), expected);
    } else {
        QVERIFY(!stored);
        QCOMPARE(filesOf(a), before);
    }
    if (how == Close::Share)
        QCOMPARE(seen.readBack, seen.shown);
}

void TestStoredControls::termsAndClasses()
{
    QFETCH(QByteArray, control);
    QFETCH(int, close);
    const auto how = Close(close);
    HomeworkDrive a(control);
    const QString &term = a.term;
    const QMap<QString, QByteArray> before = filesOf(a);

    // Answers the chooser with row 0 and the stored name, control characters included, which leads
    // the flow on to the schedule editor.
    TermChooserResult edit;
    edit.selectedRow = 0;
    edit.selectedText = term;
    a.forms.queueChooser(edit);
    QStringList shown;
    a.forms.queueSchedule([how, &shown](const CourseScheduleParams &params) {
        frmCourseSchedule form;
        form.Form_Activate(params);
        form.show();
        shown << form.TextBoxTermName->text() << itemsOf(form.ComboBoxClassList);
        // The class boxes are filled from the chosen row, so Math has to be selected before Edit
        // is clicked.
        form.ComboBoxClassList->setCurrentIndex(0);
        form.ButtonEditClass->click();
        // The class is closed before the term, both in the same way, so that an accepted class is
        // part of what the term's OK stores.
        shown << form.TextBoxClassName->text() << typedNotes(form.TextBoxNotes);
        (how == Close::Ok ? form.ButtonOKClass : form.ButtonCancelClass)->click();
        (how == Close::Ok ? form.ButtonOK : form.ButtonCancel)->click();
        return form.result();
    });
    ShowClassSchedule(a.store, a.forms, term);

    QCOMPARE(shown, QStringList({"Spring 2026", "Math A", "History", "Math A", "line one two"}));
    QCOMPARE(shownMessages(a.messages), QString());
    if (how == Close::Ok) {
        QCOMPARE(a.read(QStringLiteral("Terms.txt")), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
        // Only Math was opened for editing; History has to come through the rewrite unchanged.
        QCOMPARE(a.read(QStringLiteral("Classes.txt")),
                 classRec("1", "1", "Math A", "line one two") + classRec("2", "1", "History"));
    } else {
        QCOMPARE(filesOf(a), before);
    }
}

BRINDLECOVE_TEST_MAIN(TestStoredControls)

} // namespace tst_stored_controls
#include "tst_stored_controls.moc"
