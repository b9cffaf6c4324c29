/*
 * Drives the share action of the task, assignment and event editors, with a scripted file dialog
 * and recorded messages standing in for the user. A test fills an editor, names the file to be
 * chosen with dialogs.choose, calls ShareTask, ShareAssignment or ShareEvent, then checks the
 * file's bytes, the editor's fields and the messages. The editor's mode decides the direction: one
 * opened in Edit mode writes a line, one opened in New mode reads it. The answer must be queued
 * before the share call, because the dialog comes up inside it. Field offsets and padding are
 * checked byte by byte, so a change to the line layout shows up here.
 */
#include "share_fixture.h"
#include "frm_assignment.h"
#include "frm_event.h"
#include "frm_task.h"
#include "share_buttons.h"
#include "share_test_lines.h"
#include "test_main.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <functional>
#include <memory>

namespace tst_share_buttons {

namespace {

// The record behind planTripLine(): sharing it must give exactly that line, so a value changed
// here must be changed there too.
TaskParams storedPlanTrip()
{
    TaskParams p;
    p.EditMode = DialogMode::Edit;
    p.tempTaskDescription = QStringLiteral("Plan trip");
    // Record fields hold yes and no as the words "True" and "False", not as bool.
    p.tempTaskDateExists = QStringLiteral("True");
    p.tempTaskDate = QDate(2024, 3, 5);
    p.tempTaskType = QStringLiteral("Home");
    p.tempTaskPriority = QStringLiteral("High");
    p.tempTaskDone = QStringLiteral("True");
    // Records separate lines of notes with CR LF, while the notes box shows a bare LF; the tests
    // compare against one or the other accordingly.
    p.tempTaskNotes = QStringLiteral("a\r\nb");
    p.tempTaskReminder = QStringLiteral("2 Days");
    return p;
}

// In Edit mode the record filled in here must agree with artEssay(), since the written file is
// compared with that line. In New mode just the term, the clicked date and the class list are set.
AssignmentParams assignmentParams(DialogMode mode)
{
    AssignmentParams p;
    p.EditMode = mode;
    p.ActiveTermName = QStringLiteral("Spring");
    p.ClickedDate = QDate(2026, 3, 12);
    // The order matters: "Art/History" is index 1, which the reading test expects to be selected.
    // Its slash also exercises the cleaning of the suggested file name.
    p.tempClassNameArray = {QStringLiteral("Algebra"), QStringLiteral("Art/History")};
    if (mode == DialogMode::Edit) {
        p.tempAssignmentClassName = QStringLiteral("Art/History");
        p.tempAssignmentDate = QDate(2024, 3, 5);
        p.tempAssignmentType = QStringLiteral("Report");
        p.tempAssignmentDifficulty = QStringLiteral("Hard");
        p.tempAssignmentEstTime = QStringLiteral("02 : 30");
        // The two leading spaces are deliberate: they must survive both writing and reading
        // untrimmed.
        p.tempAssignmentDescription = QStringLiteral("  Essay on Monet");
        p.tempAssignmentDone = QStringLiteral("False");
        p.tempAssignmentGrade = QStringLiteral("A");
        p.tempAssignmentWeight = QStringLiteral("100");
        p.tempAssignmentReminder = QStringLiteral("2 Days");
        p.tempAssignmentNotes = QStringLiteral("Two pages\r\nCite sources");
    }
    return p;
}

// The clicked date is the date the editor starts with, so a test can tell it from a date read out
// of a file.
TaskParams newTask()
{
    TaskParams p;
    p.EditMode = DialogMode::New;
    p.ClickedDate = QDate(2026, 3, 12);
    return p;
}

} // namespace

// QObject has to stay the first base, as moc requires. The fixture's members (dialogs, messages,
// context and file()) are used unqualified in the tests.
class TestShareButtons : public QObject, ShareFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    // Qt Test runs this before every test function and every data row, so queued answers and
    // message counts start afresh each time.
    void init() { reset(); }

    void taskEditorWritesWhatItShows();
    void taskWithoutDeadlineWritesTheDayOfWriting();
    void newTaskEditorReadsAFile();
    void fileWithoutDeadlineShowsTheDateGrey();
    void refusedFileLeavesTheTaskEditorAsItWas();
    void assignmentEditorWritesWhatItShows();
    void newAssignmentEditorReadsAFile_data();
    void newAssignmentEditorReadsAFile();
    void eventEditorWritesAndReadsAWeeklyEvent();
    void textTheLineCannotHoldIsRefusedBeforeTheDialog_data();
    void textTheLineCannotHoldIsRefusedBeforeTheDialog();
};

// Shares one editor three times to the same file. The last two runs each raise the replace
// question, which is why the message count goes from 1 to 2.
void TestShareButtons::taskEditorWritesWhatItShows()
{
    FrmTask form(storedPlanTrip());
    dialogs.choose(file("out.txt"));
    ShareTask(form, context);
    QCOMPARE(fileBytes(file("out.txt")), planTripLine() + "\r\n");
    QVERIFY(dialogs.fileRequests.last().fileName.endsWith(QStringLiteral("/Plan trip.txt")));
    // Writing a copy is not an edit, so the editor must not count itself as changed.
    QVERIFY(!form.ChangeFlag);

    // An edit not yet confirmed is written as shown.
    form.TextBoxDescription->setText(QStringLiteral("Plan trip Rome/Paris"));
    dialogs.choose(file("out.txt"));
    ShareTask(form, context);
    QVERIFY(dialogs.fileRequests.last().fileName.endsWith(QStringLiteral("/Plan trip Rome Paris.txt")));
    // The description starts at byte 4, and "Plan trip Rome/Paris" is exactly 20 characters. The
    // slash stays in the line; only the suggested file name swaps it for a space.
    QCOMPARE(fileBytes(file("out.txt")).mid(4, 20), QByteArray("Plan trip Rome/Paris"));
    // Replacing the file written before: asked first (and answered Yes).
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("out.txt already exists.\nDo you want to replace it?"));
    // Notes are written as typed, no-break spaces too.
    form.TextBoxNotes->setPlainText(QStringLiteral("10\u00A0am\nroom\u00A0B"));
    dialogs.choose(file("out.txt"));
    ShareTask(form, context);
    // A no-break space is the single byte A0, and a line break in notes is written as 0B 0A. The
    // literals are split after \xA0 because the following "a" or "B" would otherwise be read as
    // further hex digits.
    QVERIFY(fileBytes(file("out.txt")).contains("10\xA0" "am\x0B\nroom\xA0" "B"));
    QCOMPARE(messages.count(), 2);
}

// The record still carries March 5, 2024, but without a deadline that date must not be written.
void TestShareButtons::taskWithoutDeadlineWritesTheDayOfWriting()
{
    TaskParams p = storedPlanTrip();
    p.tempTaskDateExists = QStringLiteral("False");
    FrmTask form(p);
    dialogs.choose(file("out.txt"));
    ShareTask(form, context);
    // The 20 bytes from 64 are "False" (5), the date (10) and five spaces.
    QCOMPARE(fileBytes(file("out.txt")).mid(64, 20), QByteArray("False2026/03/10     "));
}

// Reads the same file twice: once by a click on the button of a second editor, once by a direct
// call on the first, whose fields are then checked in full.
void TestShareButtons::newTaskEditorReadsAFile()
{
    QVERIFY(writeBytes(file("in.txt"), planTripLine() + "\r\n"));
    FrmTask form(newTask());
    // A reminder other than the initial one is picked so that the check below can show that
    // reading leaves it alone.
    form.ComboRemindMe->setCurrentIndex(3);
    // Cleared after the set-up, so that the flag found set at the end can only come from the
    // reading.
    form.ChangeFlag = false;
    dialogs.choose(file("in.txt"));
    // The button runs the share action it was given.
    FrmTask::setShareAction([this](FrmTask &f) { ShareTask(f, context); });
    // Built after the action is set, since its button is expected to be enabled from the start.
    FrmTask wired(newTask());
    QVERIFY(wired.ButtonShare->isEnabled());
    QTest::mouseClick(wired.ButtonShare, Qt::LeftButton);
    // The action is shared by the whole class and captures this test object, so it is taken away
    // before other tests build their editors.
    FrmTask::setShareAction({});
    QCOMPARE(wired.TextBoxDescription->text(), QStringLiteral("Plan trip"));

    // The click used up the first answer; this call needs its own.
    dialogs.choose(file("in.txt"));
    ShareTask(form, context);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(form.TextBoxDescription->text(), QStringLiteral("Plan trip"));
    QVERIFY(form.CheckBoxDeadline->isChecked());
    QCOMPARE(form.LabelDeadline->text(), QStringLiteral("Date"));
    QCOMPARE(form.tempTaskDate, QDate(2024, 3, 5));
    QCOMPARE(form.TextboxTaskDate->text(), QStringLiteral("Tuesday, March 5, 2024"));
    QCOMPARE(form.TextboxTaskDate->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(form.ComboType->currentText(), QStringLiteral("Home"));
    QCOMPARE(form.ComboPriority->currentText(), QStringLiteral("High"));
    QCOMPARE(form.TextBoxNotes->toPlainText(), QStringLiteral("a\nb"));
    // The record behind the line was done and had a two-day reminder. Neither may reach the
    // reader's editor: the reminder stays as picked and Done stays unticked.
    QCOMPARE(form.ComboRemindMe->currentIndex(), 3);
    QVERIFY(!form.CheckBoxDone->isChecked());
    QCOMPARE(form.EditMode, DialogMode::New);
    QVERIFY(form.ChangeFlag);

    // OK stores the deadline read.
    form.ComboRemindMe->setCurrentIndex(0);
    form.ButtonOK_Click();
    QVERIFY(form.result());
    QCOMPARE(form.result()->tempTaskDate, QDate(2024, 3, 5));
    QVERIFY(form.result()->CheckBoxDeadline);
    // The LF shown in the box goes back to CR LF in the result.
    QCOMPARE(form.result()->TextBoxNotes, QStringLiteral("a\r\nb"));
}

void TestShareButtons::fileWithoutDeadlineShowsTheDateGrey()
{
    QByteArray line = planTripLine();
    // Replaces 20 bytes by 20, so the fields after them keep their offsets.
    line.replace(64, 20, "False2024/02/01     ");
    QVERIFY(writeBytes(file("in.txt"), line + "\r\n"));
    TaskParams p = newTask();
    FrmTask form(p);
    form.CheckBoxDeadline->setChecked(true); // the user ticked it before reading
    dialogs.choose(file("in.txt"));
    ShareTask(form, context);
    QVERIFY(!form.CheckBoxDeadline->isChecked());
    QCOMPARE(form.LabelDeadline->text(), QStringLiteral("No Date Set"));
    // The date is taken over even though the deadline is off; it is shown in grey instead of the
    // black used for a set deadline.
    QCOMPARE(form.tempTaskDate, QDate(2024, 2, 1));
    QCOMPARE(form.TextboxTaskDate->palette().color(QPalette::Text), QColor(128, 128, 128));
}

// An event line is offered to the task editor. The refusal must come before any field is touched,
// so text, date and change flag are all checked.
void TestShareButtons::refusedFileLeavesTheTaskEditorAsItWas()
{
    QVERIFY(writeBytes(file("in.txt"), EncodeEventShareLine(weeklyEvent()) + "\r\n"));
    FrmTask form(newTask());
    form.TextBoxDescription->setText(QStringLiteral("typed"));
    form.ChangeFlag = false;
    dialogs.choose(file("in.txt"));
    ShareTask(form, context);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("This is not a Task file."));
    QCOMPARE(form.TextBoxDescription->text(), QStringLiteral("typed"));
    QCOMPARE(form.tempTaskDate, QDate(2026, 3, 12));
    QVERIFY(!form.ChangeFlag);
}

void TestShareButtons::assignmentEditorWritesWhatItShows()
{
    frmAssignment form(assignmentParams(DialogMode::Edit));
    dialogs.choose(file("a.txt"));
    ShareAssignment(form, context);
    // The message's text is shown if this fails; the condition keeps last() from being called on
    // an empty list.
    QVERIFY2(messages.count() == 0, messages.count() ? qPrintable(messages.last().text) : "");
    // The suggested name joins the class, with its slash made a space, and the short date.
    QVERIFY(dialogs.fileRequests.last().fileName.endsWith(QStringLiteral("/Art History, Mar 5.txt")));
    QCOMPARE(dialogs.fileRequests.last().title, QStringLiteral("Save an Assignment File"));
    QCOMPARE(fileBytes(file("a.txt")), EncodeAssignmentShareLine(artEssay()) + "\r\n");
    QVERIFY(!form.ChangeFlag);
}

void TestShareButtons::newAssignmentEditorReadsAFile_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("selected");
    QTest::newRow("class of the term") << "Art/History" << 1;
    // -1 is a combo box with nothing selected: an unknown class must clear the earlier choice, or
    // the assignment would land in the wrong class.
    QTest::newRow("class the term does not have") << "Latin" << -1;
}

void TestShareButtons::newAssignmentEditorReadsAFile()
{
    QFETCH(QString, className);
    QFETCH(int, selected);
    AssignmentShare shared = artEssay();
    shared.ClassName = className;
    QVERIFY(writeBytes(file("in.txt"), EncodeAssignmentShareLine(shared) + "\r\n"));
    frmAssignment form(assignmentParams(DialogMode::New));
    form.ComboClassNameList->setCurrentIndex(0); // the user chose a class before reading
    form.ChangeFlag = false;
    // Kept for comparison after the reading, because a grade belongs to the reader and must not
    // change.
    const QString grade = form.ComboGrade->currentText();
    dialogs.choose(file("in.txt"));
    ShareAssignment(form, context);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(form.ComboClassNameList->currentIndex(), selected);
    QCOMPARE(form.TextBoxDescription->text(), QStringLiteral("  Essay on Monet"));
    QCOMPARE(form.tempAssignmentDate, QDate(2024, 3, 5));
    QCOMPARE(form.ComboTypeList->currentText(), QStringLiteral("Report"));
    QCOMPARE(form.ComboDifficulty->currentText(), QStringLiteral("Hard"));
    QCOMPARE(form.ComboEstTime->currentText(), QStringLiteral("02 : 30"));
    QCOMPARE(form.ComboWeight->currentText(), QStringLiteral("100"));
    QCOMPARE(form.TextBoxNotes->toPlainText(), QStringLiteral("Two pages\nCite sources"));
    QCOMPARE(form.ComboGrade->currentText(), grade);
    QCOMPARE(form.EditMode, DialogMode::New);
    QVERIFY(form.ChangeFlag);
}

// Makes a round trip: the file written by the stored event is the input of the new one, so the
// second half depends on the first.
void TestShareButtons::eventEditorWritesAndReadsAWeeklyEvent()
{
    EventParams p;
    p.EditMode = DialogMode::Edit;
    p.FormSmall = false;
    p.tempEventDate = QDate(2024, 3, 4);
    p.tempEventDescription = QStringLiteral("Math: Test?");
    p.tempEventType = QStringLiteral("Recreation");
    p.tempEventTime = QStringLiteral("4:30 pm");
    p.tempEventReminder = QStringLiteral("1 Day");
    // The order of the entries is fixed: unit, then two choices used for other patterns, the
    // weekday flags, whether it recurs, and the end date.
    p.tempEventRecurrence = {QStringLiteral("Day"),    QStringLiteral("False"),   QStringLiteral("First"),
                             QStringLiteral("Monday"), QStringLiteral("TFTFTFF"), QStringLiteral("True"),
                             QDate(2024, 6, 28)};
    p.tempEventNotes = QStringLiteral("a\r\nb");
    FrmEvent stored(p);
    dialogs.choose(file("e.txt"));
    ShareEvent(stored, context);
    QCOMPARE(messages.count(), 0);
    // The colon and the question mark each become a space, which gives two spaces after "Math" and
    // one before the extension.
    QVERIFY(dialogs.fileRequests.last().fileName.endsWith(QStringLiteral("/Math  Test .txt")));
    const QByteArray line = fileBytes(file("e.txt"));
    // The two extra bytes are the closing CR LF.
    QCOMPARE(line.size(), kEventShareLineLength + 2);
    QCOMPARE(line.mid(5, 11), QByteArray("Math: Test?"));
    QCOMPARE(line.mid(65, 10), QByteArray("2024/03/04"));
    // Type and time take ten bytes each: "Recreation" fills its field, "4:30 pm" is padded with
    // three spaces.
    QCOMPARE(line.mid(80, 20), QByteArray("Recreation4:30 pm   "));
    QCOMPARE(line.mid(100, 5), QByteArray("Day  "));
    QCOMPARE(line.mid(130, 10), QByteArray("TFTFTFF   "));
    QCOMPARE(line.mid(140, 15), QByteArray("True 2024/06/28"));
    // The CR LF of the record becomes 0B 0A, so these notes take four bytes before the padding
    // begins.
    QCOMPARE(line.mid(160, 5), QByteArray("a\x0B\nb "));

    EventParams fresh;
    fresh.EditMode = DialogMode::New;
    fresh.ClickedDate = QDate(2026, 3, 12);
    FrmEvent form(fresh);
    const QString reminder = form.ComboRemindMe->currentText();
    dialogs.choose(file("e.txt"));
    ShareEvent(form, context);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(form.TextBoxEvent->text(), QStringLiteral("Math: Test?"));
    QCOMPARE(form.StoreEventDate, QDate(2024, 3, 4));
    // "Day" with weekday flags must come back as a weekly recurrence, not a daily one.
    QCOMPARE(form.Recurrence(), ::Recurrence::Weekly);
    QCOMPARE(form.StoreEndDate(), QDate(2024, 6, 28));
    QCOMPARE(form.ComboType->currentText(), QStringLiteral("Recreation"));
    QCOMPARE(form.ComboTime->currentText(), QStringLiteral("4:30 pm"));
    QCOMPARE(form.TextBoxNotes->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(form.ComboRemindMe->currentText(), reminder);
    QCOMPARE(form.EditMode, DialogMode::New);
    QVERIFY(form.ChangeFlag);
}

void TestShareButtons::textTheLineCannotHoldIsRefusedBeforeTheDialog_data()
{
    QTest::addColumn<int>("editor"); // 0 task, 1 assignment, 2 event
    // "name", "notes", "long notes" (one past the line's field), "name line"
    // (a name holding line breaks and a tab, from a record), "class line"
    // (the same in an assignment's class name), "notes control" (notes
    // holding a vertical tab, from a record)
    QTest::addColumn<QString>("where");
    // Three editors by five cases give 15 rows; the class name row below makes 16, as only
    // assignments have a class.
    for (int editor = 0; editor < 3; ++editor) {
        const char *names[] = {"task", "assignment", "event"};
        for (const char *where : {"name", "notes", "long notes", "name line", "notes control"})
            QTest::addRow("%s %s", names[editor], where) << editor << QString::fromLatin1(where);
    }
    QTest::addRow("assignment class line") << 1 << QStringLiteral("class line");
}

// Checks that unsuitable text is refused before a file is asked for, that the message names the
// problem, and that the text stays in the editor with the focus on its field.
void TestShareButtons::textTheLineCannotHoldIsRefusedBeforeTheDialog()
{
    QFETCH(int, editor);
    QFETCH(QString, where);
    const bool inNotes = where.contains(QLatin1String("notes"));
    const bool inLine = where.endsWith(QLatin1String("line"));
    // Width of the notes field in the line, indexed by editor in the order task, assignment,
    // event.
    const int width = std::array{845, 1450, 795}[editor];
    // The program may show longer notes (a record whose lone CRs become line
    // breaks); the line must not cut them.
    QString text = where == QLatin1String("long notes") ? QString(width - 1, QLatin1Char('n')) + QLatin1Char('\n')
                                                        : QStringLiteral("\u65E5\u672C \u2615");
    // The long notes hold exactly as many characters as the field, but their line break takes two.
    // For a task, 844 letters and a break make 846 against 845, so a plain character count would
    // let them through.
    QString message = where == QLatin1String("long notes")
                                ? QStringLiteral("These notes are too long to be saved: they take %1 characters, and "
                                                 "at most %2 can be saved (a line break takes two). Please shorten "
                                                 "them.")
                                      .arg(width + 1)
                                      .arg(width)
                                : QStringLiteral("These characters can't be saved: \u65E5 \u672C \u2615");
    // A vertical tab is part of how the line stores a line break, so one in the notes themselves
    // must be refused.
    if (where == QLatin1String("notes control")) {
        text = QStringLiteral("Step 1\x0bStep 2");
        message = QStringLiteral("These characters can't be saved: [U+000B]");
    }
    // CR LF is reported as one line break, not as two characters.
    if (inLine) {
        text = QStringLiteral("Line1\r\nLine2\ttab");
        message = QStringLiteral("These characters can't be saved: [line break] [tab]");
    }
    std::unique_ptr<QDialog> form;
    // Stays null except for the assignment editor; the checks at the end rely on that.
    QComboBox *className = nullptr;
    QLineEdit *name = nullptr;
    QPlainTextEdit *notes = nullptr;
    std::function<void()> share;
    if (editor == 0) {
        auto *f = new FrmTask(storedPlanTrip());
        form.reset(f);
        name = f->TextBoxDescription;
        notes = f->TextBoxNotes;
        share = [this, f] { ShareTask(*f, context); };
    } else if (editor == 1) {
        auto *f = new frmAssignment(assignmentParams(DialogMode::Edit));
        form.reset(f);
        name = f->TextBoxDescription;
        notes = f->TextBoxNotes;
        className = f->ComboClassNameList;
        share = [this, f] { ShareAssignment(*f, context); };
    } else {
        EventParams p;
        p.EditMode = DialogMode::Edit;
        p.tempEventDate = QDate(2024, 3, 4);
        p.tempEventDescription = QStringLiteral("Club");
        auto *f = new FrmEvent(p);
        form.reset(f);
        name = f->TextBoxEvent;
        notes = f->TextBoxNotes;
        share = [this, f] { ShareEvent(*f, context); };
    }
    // Shown and activated because the last check asks which field has the focus.
    form->show();
    form->activateWindow();
    dialogs.fileRequests.clear();
    QWidget *field = inNotes ? static_cast<QWidget *>(notes) : name;
    if (where == QLatin1String("class line")) {
        // The selected entry itself is changed, so the selection stays while its text becomes
        // unsuitable.
        className->setItemText(className->currentIndex(), text);
        field = className;
    } else if (inNotes) {
        notes->setPlainText(text);
    } else {
        name->setText(text);
    }
    // An answer is queued although no dialog is expected: if the text were let through, the
    // request and the file would both be noticed below.
    dialogs.choose(file("out.txt"));
    share();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().icon, MessageIcon::Information);
    QVERIFY(dialogs.fileRequests.isEmpty());
    QVERIFY(!QFile::exists(file("out.txt")));
    // Skipped for the class name, whose text was never put in the name or notes box.
    if (!className || field != className)
        QCOMPARE(inNotes ? notes->toPlainText() : name->text(), text);
    QCOMPARE(form->focusWidget(), field);
}

BRINDLECOVE_TEST_MAIN(TestShareButtons)

} // namespace tst_share_buttons
#include "tst_share_buttons.moc"
