/*
 * Opens stored records in the class, assignment, task and event editors, edits their notes and
 * compares the box's text and the bytes in the record file with what is expected. A test row picks
 * an entry of kEditors; its function writes the record, loads the store, runs the edit flow and
 * reads the notes field back from the file. The test's steps travel along as a Drive, called with
 * the notes box after the form is shown and before OK is clicked. A message shown on the way is
 * put in front of the returned bytes, so it fails the same comparison.
 */
#include "../homework/assignment_drive.h"
#include "input/typing_limits.h"
#include "test_main.h"

#include "assignment_flows.h"
#include "event_flows.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_task.h"
#include "planner_forms.h"
#include "task_flows.h"
#include "term_flows.h"
#include "typing_steps.h"

#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace tst_notes_boxes {

// The four notes boxes in their editors, stored records opened with full
// notes and driven with real keys (Undo and Redo included), pastes, drops
// and input-method commits, then OK: the box shows, and the record file
// holds, only what fitted, and nothing the box refused.
namespace {

using Drive = std::function<void(QPlainTextEdit *)>;

// Notes of `width` characters: "ABCDEFGHIJ..." over and over.
QString fullNotes(int width)
{
    // The letters depend on the position, so text that was lost or moved shows up: a width of 28
    // gives "A" to "Z" and then "AB". Each is one byte in Latin-1, so characters and bytes count
    // the same.
    QString notes;
    for (int i = 0; i < width; ++i)
        notes += QLatin1Char(char('A' + i % 26));
    return notes;
}

// Field `offset`/`width` of a record, without the blanks and NULs after it.
QByteArray storedField(const QByteArray &record, int offset, int width)
{
    QByteArray f = record.mid(offset, width);
    // Blanks and NULs go in any mix, but only from the end: "A B \0" gives "A B". Notes that
    // really end in a blank can't be told from padding.
    while (f.endsWith(' ') || f.endsWith('\0'))
        f.chop(1);
    return f;
}

// What `messages` showed, when it showed anything: no box was expected.
QByteArray shownMessages(const RecordingMessageService &messages)
{
    // Stays empty when nothing was shown, so callers can put it in front of the notes without
    // changing a good result.
    QByteArray shown;
    for (const MessageRequest &m : messages.shown)
        shown += "(message: " + m.text.toUtf8() + ")";
    return shown;
}

// A record with `notes` written over its notes field.
QByteArray withNotes(QByteArray record, int offset, int width, const QByteArray &notes)
{
    // leftJustified pads but does not cut: notes longer than `width` would lengthen the record and
    // shift the fields after them. Callers must pass notes that fit.
    record.replace(offset, width, notes.leftJustified(width, ' '));
    return record;
}

// The real task and event editors, shown, driven, and closed with OK.
class DrivenPlannerForms : public PlannerForms
{
public:
    // The object registers itself and its destructor clears the registration, so no pointer to it
    // is left behind. Use one at a time, as the end of a second would also unregister the first.
    explicit DrivenPlannerForms(Drive drive) : m_drive(std::move(drive)) { PlannerForms::install(this); }
    ~DrivenPlannerForms() override { PlannerForms::install(nullptr); }

    std::optional<TaskResult> editTask(const TaskParams &params) override
    {
        // The form lives on the stack and no dialog loop runs: the drive works on it directly, and
        // the result is taken before the form is destroyed. The box pointer is therefore good only
        // during the drive.
        FrmTask form(params);
        form.show();
        m_drive(form.TextBoxNotes);
        form.ButtonOK->click();
        return form.result();
    }
    std::optional<EventResult> editEvent(const EventParams &params) override
    {
        FrmEvent form(params);
        form.show();
        m_drive(form.TextBoxNotes);
        form.ButtonOK->click();
        return form.result();
    }

private:
    Drive m_drive;
};

// A task or an event: record 1 of `file`, its notes field at `offset`.
QByteArray storedPlannerNotes(const QString &file, const QByteArray &record, int offset, int width,
                              bool (RecordStore::*load)(), bool (*edit)(RecordStore &, PlannerForms &, int),
                              const QByteArray &notes, const Drive &drive)
{
    RecordDrive d;
    // The notes are in the file before the store loads it, so the editor opens with them as stored
    // text and not as something typed.
    d.write(file, withNotes(record, offset, width, notes));
    (d.store.*load)();
    DrivenPlannerForms forms(drive);
    if (!edit(d.store, forms, 1))
        return "(not stored)" + shownMessages(d.messages);
    // Read from the file again, not from the store, so the result is what was really written.
    return shownMessages(d.messages) + storedField(d.read(file), offset, width);
}

QByteArray storedTaskNotes(const QByteArray &notes, const Drive &drive)
{
    // Field offset and width: 115 + 845 ends at byte 960, as does 165 + 795 for the event. The
    // width must equal the one in kEditors, from which the full notes are made.
    return storedPlannerNotes(QStringLiteral("Tasks.txt"), taskRec(1), 115, 845, &RecordStore::LoadTasks, EditTask,
                              notes, drive);
}

QByteArray storedEventNotes(const QByteArray &notes, const Drive &drive)
{
    return storedPlannerNotes(QStringLiteral("Events.txt"), eventRec(1), 165, 795, &RecordStore::LoadEvents,
                              EditEvent, notes, drive);
}

QByteArray storedAssignmentNotes(const QByteArray &notes, const Drive &drive)
{
    // The notes of an assignment are in a record of their own, so two records are written here and
    // the result is read from the note record.
    AssignmentDrive a(0, 0, 0, assignmentRec(1, "1"), noteRec(1, "1", notes));
    // The queued function runs inside EditAssignment below, while `drive` still exists; that is
    // why a reference to it is enough.
    a.forms.queueAssignment([&drive](const AssignmentParams &params) {
        frmAssignment form(params);
        form.show();
        drive(form.TextBoxNotes);
        form.ButtonOK->click();
        return form.result();
    });
    if (!EditAssignment(a.store, a.forms, QStringLiteral("Spring 2026"), 1))
        return "(not stored)" + shownMessages(a.messages);
    return shownMessages(a.messages) + a.noteField(1, 50, 1450);
}

// The class Math of the term Spring 2026, edited in the term's class
// schedule; the term's OK stores it.
QByteArray storedClassNotes(const QByteArray &notes, const Drive &drive)
{
    RecordDrive d;
    d.write(QStringLiteral("Terms.txt"), termRec("1", "Spring 2026", "2026/01/12", "2026/05/29"));
    d.write(QStringLiteral("Classes.txt"), classRec("1", "1", "Math", notes));
    d.store.LoadTermsAndClasses();
    FakeHomeworkForms forms;
    TermChooserResult edit;
    edit.selectedRow = 0;
    edit.selectedText = QStringLiteral("Spring 2026");
    // The flow asks for the term first and then opens the schedule; the two queued answers serve
    // those two forms.
    forms.queueChooser(edit);
    forms.queueSchedule([&drive](const CourseScheduleParams &params) {
        frmCourseSchedule form;
        form.Form_Activate(params);
        form.show();
        // The class must be chosen before the edit button is clicked. It is the only one in the
        // list, so row 0 is Math.
        form.ComboBoxClassList->setCurrentIndex(0);
        form.ButtonEditClass->click();
        drive(form.TextBoxNotes);
        // Two buttons end the edit: the first accepts the class within the schedule, the second
        // the schedule itself. The result is taken after both.
        form.ButtonOKClass->click();
        form.ButtonOK->click();
        return form.result();
    });
    ShowClassSchedule(d.store, forms, QStringLiteral("Spring 2026"));
    const QByteArray classes = d.read(QStringLiteral("Classes.txt"));
    // Class records are 615 bytes long. The class is found by its number in the first 5 bytes, not
    // by its place in the file, and a partial record at the end is passed over.
    for (qsizetype at = 0; at + 615 <= classes.size(); at += 615)
        if (storedField(classes, int(at), 5) == "1")
            return shownMessages(d.messages) + storedField(classes, int(at) + 75, 500);
    return "(no class record)" + shownMessages(d.messages);
}

// One editor under test. `width` is the room for notes in its record, and `storedNotes` runs a
// whole edit and returns the notes then found in the file.
struct NotesEditor
{
    const char *name;
    int width;
    QByteArray (*storedNotes)(const QByteArray &, const Drive &);
};

const NotesEditor kEditors[] = {
    {"class", 500, storedClassNotes},
    {"assignment", 1450, storedAssignmentNotes},
    {"task", 845, storedTaskNotes},
    {"event", 795, storedEventNotes},
};

} // namespace

class TestNotesBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void fullNotesTakeOnlyWhatFits_data();
    void fullNotesTakeOnlyWhatFits();
    void aPasteIsAnUndoStepOfItsOwn_data();
    void aPasteIsAnUndoStepOfItsOwn();
};

void TestNotesBoxes::fullNotesTakeOnlyWhatFits_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown"); // the box's text, line breaks as LF

    for (int e = 0; e < int(std::size(kEditors)); ++e) {
        const QString full = fullNotes(kEditors[e].width);
        const auto row = [e](const char *name) -> QTestData & {
            // The editor index is streamed here, so each row below adds only its steps and the
            // expected text, in the order of the columns.
            return QTest::addRow("%s: %s", kEditors[e].name, name) << e;
        };
        // The notes are full, so XYZ is refused. Refused keys must leave nothing behind that Undo
        // or Redo could act on, hence the unchanged text.
        row("typing in the middle, undo twice, redo")
            << QStringList{"home", "right*5", "type:XYZ", "undo*2", "redo"} << full;
        row("typing at the end, undo twice") << QStringList{"end", "type:XYZ", "undo*2"} << full;
        row("a line break at the end") << QStringList{"end", "enter", "type:x"} << full;
        // Replacing "ABC" makes room for three characters: x, y and z fit and w is refused. Five
        // undos and redos are more than enough to go all the way back and forward again.
        row("typing over a selection, undo and redo")
            << QStringList{"home", "sel*3", "type:xyzw", "undo*5", "redo*5"} << QString(QStringLiteral("xyz") + full.mid(3));
        // Four places are free, yet only three characters of the paste fit, since a line break
        // takes two places in the record: 1 + 2 + 1 = 4.
        row("a paste where room was made")
            << QStringList{"end", "bs*4", "home", "paste:1\n2345"} << QString(QStringLiteral("1\n2") + full.chopped(4));
        row("a drop where room was made, undone and redone")
            << QStringList{"end", "bs*3", "drop:0:12345", "undo", "redo"} << QString(QStringLiteral("123") + full.chopped(3));
        // "ABCDE" moves behind "T". The length stays the same, so nothing may be cut, though full
        // notes have no room for the word before it is taken out of its old place.
        row("a word dragged inside full notes moves whole, undone and redone")
            << QStringList{"drag:0:5:20", "undo", "redo"} << QString(full.mid(5, 15) + full.left(5) + full.mid(20));
        // Only three places are free and the dragged word has five characters: it must still
        // arrive whole.
        row("a word dragged inside nearly full notes moves whole")
            << QStringList{"end", "bs*3", "drag:2:7:30"} << QString(full.left(2) + full.mid(7, 23) + full.mid(2, 5) + full.mid(30).chopped(3));
        row("an input-method commit, undone") << QStringList{"home", "right*5", "im:XYZ", "undo*2"} << full;
        // Two places are free, so the commit is cut to "XY".
        row("an input-method commit where room was made")
            << QStringList{"end", "bs*2", "home", "im:XYZ"} << QString(QStringLiteral("XY") + full.chopped(2));
    }
}

void TestNotesBoxes::fullNotesTakeOnlyWhatFits()
{
    QFETCH(int, editor);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    const NotesEditor &e = kEditors[editor];
    ScopedFixedClock clock;

    QString seen;
    const QByteArray stored =
        e.storedNotes(fullNotes(e.width).toLatin1(), [&steps, &seen, &e](QPlainTextEdit *box) {
            box->setFocus();
            for (const QString &step : steps) {
                typingStep(box, step);
                // Checked after each step, since a later undo could hide notes that were too long
                // for a moment. A failure leaves only this lambda; `seen` then stays empty and the
                // comparison below fails as well.
                QVERIFY2(storedNotesLength(typedNotes(box)) <= e.width, qPrintable(step));
            }
            seen = typedNotes(box);
        });
    QCOMPARE(seen, shown);
    // The box has a line break as LF; notesForRecord gives the form the file holds.
    QCOMPARE(stored, notesForRecord(shown).toLatin1());
}

void TestNotesBoxes::aPasteIsAnUndoStepOfItsOwn_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QString>("route"); // a paste step of typing_steps.h
    // Four editors by six routes make 24 rows.
    for (int e = 0; e < int(std::size(kEditors)); ++e)
        for (const char *route : {"paste", "insert-paste", "menu-paste", "middle-paste", "selection-paste", "drop-here"})
            QTest::addRow("%s, %s", kEditors[e].name, route) << e << QString::fromLatin1(route);
}

// In each editor's notes, typed text and a paste after it are two undo
// steps, whichever way the paste comes; so are a deletion and a paste.
void TestNotesBoxes::aPasteIsAnUndoStepOfItsOwn()
{
    QFETCH(int, editor);
    QFETCH(QString, route);
    // Skips just this row; the routes that don't use the selection clipboard still run.
    if (pastesSelection(route) && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("no selection clipboard on this platform: the X11 run pastes it");
    ScopedFixedClock clock;
    const QString paste = route + QStringLiteral(":PQ");
    // The notes stay short, 16 characters at most against a smallest width of 500, so the limit
    // plays no part here.
    const QByteArray stored = kEditors[editor].storedNotes("Reading list", [&paste](QPlainTextEdit *box) {
        box->setFocus();
        // The box and its undo history carry over from one check to the next, so the checks below
        // depend on their order.
        const auto check = [box](const QStringList &steps, const QString &text) {
            for (const QString &step : steps)
                typingStep(box, step);
            QVERIFY2(typedNotes(box) == text,
                     qPrintable(steps.join(QLatin1Char(' ')) + QStringLiteral(": ") + typedNotes(box)));
        };
        check({"end", "type:XY", paste}, QStringLiteral("Reading listXYPQ"));
        // Were typing and paste one step, this undo would also take XY and leave "Reading list".
        check({"undo"}, QStringLiteral("Reading listXY"));
        check({"redo-z"}, QStringLiteral("Reading listXYPQ"));
        check({"all", "del", paste}, QStringLiteral("PQ"));
        // The first undo takes back the paste and leaves the box empty; the second takes back the
        // deletion.
        check({"undo"}, QString());
        check({"undo"}, QStringLiteral("Reading listXYPQ"));
    });
    // OK is clicked after the last undo, so the file must hold the text that undo brought back.
    QCOMPARE(stored, QByteArray("Reading listXYPQ"));
}

BRINDLECOVE_TEST_MAIN(TestNotesBoxes)

} // namespace tst_notes_boxes
#include "tst_notes_boxes.moc"
