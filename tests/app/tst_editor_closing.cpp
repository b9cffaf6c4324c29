// The closing rules the editors share, once through each editor: Cancel
// with and without an edit (and the answer to its question), Escape, the
// close box, the program ending, and OK. Whatever closes a folding editor
// leaves it compact.

#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_select_course_schedule.h"
#include "frm_task.h"
#include "test_main.h"
#include "test_support.h"

#include "dialogs/desktop_services.h"
#include "services/message_service.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_editor_closing {

namespace {

// One editor as the table drives it.
struct Editor
{
    std::unique_ptr<EditorDialog> form;
    std::function<void()> change;    // an edit, made as the user makes it
    std::function<void()> ok;        // the button that closes with a result
    std::function<bool()> hasResult; // what the caller would store
    std::function<bool()> compact;   // the size it hides at
};
using MakeEditor = std::function<Editor()>;

void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

Editor assignmentEditor()
{
    AssignmentParams p;
    p.EditMode = DialogMode::New;
    p.FormSmall = false; // opens with the study sessions
    p.ActiveTermName = QStringLiteral("Fall 2026");
    p.tempClassNameArray = {QStringLiteral("Math")};
    auto form = std::make_unique<frmAssignment>(p);
    frmAssignment *f = form.get();
    return {std::move(form),
            [f] {
                f->ComboClassNameList->setCurrentIndex(0);
                QTest::keyClicks(f->TextBoxDescription, QStringLiteral("Essay"));
            },
            [f] { click(f->ButtonOK); }, [f] { return bool(f->result()); },
            [f] { return f->size() == frmAssignment::compactSize(); }};
}

Editor taskEditor()
{
    TaskParams p;
    p.EditMode = DialogMode::New;
    auto form = std::make_unique<FrmTask>(p);
    FrmTask *f = form.get();
    return {std::move(form), [f] { QTest::keyClicks(f->TextBoxDescription, QStringLiteral("Call home")); },
            [f] { click(f->ButtonOK); }, [f] { return bool(f->result()); },
            [f] { return f->size() == FrmTask::designSize(); }};
}

Editor eventEditor()
{
    EventParams p;
    p.EditMode = DialogMode::New;
    p.FormSmall = false; // opens with the recurrence
    auto form = std::make_unique<FrmEvent>(p);
    FrmEvent *f = form.get();
    return {std::move(form), [f] { QTest::keyClicks(f->TextBoxEvent, QStringLiteral("Concert")); },
            [f] { click(f->ButtonOK); }, [f] { return bool(f->result()); },
            [f] { return f->size() == FrmEvent::compactSize(); }};
}

Editor termEditor()
{
    auto form = std::make_unique<frmCourseSchedule>();
    frmCourseSchedule *f = form.get();
    CourseScheduleParams p;
    p.EditMode = TermEditMode::New;
    f->Form_Activate(p);
    const QSize size = f->size();
    return {std::move(form),
            [f] {
                // A class added is the term editor's edit; typing the term
                // name is none.
                click(f->ButtonAddClass);
                QTest::keyClicks(f->TextBoxClassName, QStringLiteral("Math"));
                click(f->ButtonOKClass);
            },
            [f] { click(f->ButtonOK); }, [f] { return bool(f->result()); }, [f, size] { return f->size() == size; }};
}

Editor termChooser()
{
    auto form = std::make_unique<frmSelectCourseSchedule>();
    frmSelectCourseSchedule *f = form.get();
    TermChooserParams p;
    p.ComboTermList = {QStringLiteral("Fall 2026")};
    p.tempTermIDArray = {1};
    p.selectedRow = 0;
    p.ButtonEditEnabled = p.ButtonActiveEnabled = true;
    f->Form_Activate(p);
    const QSize size = f->size();
    // Nothing in the chooser is an edit.
    return {std::move(form), nullptr, [f] { click(f->ButtonActive); }, [f] { return bool(f->result()); },
            [f, size] { return f->size() == size; }};
}

enum class Close
{
    Cancel,
    Escape,
    CloseBox,
    ProgramEnd,
    OK
};

struct Kind
{
    const char *name;
    MakeEditor make;
    QString question; // asked after the change
};

const Kind kEditors[] = {
    {"assignment", assignmentEditor, QStringLiteral("Cancel this Assignment?")},
    {"task", taskEditor, QStringLiteral("Cancel this Task?")},
    {"event", eventEditor, QStringLiteral("Cancel this Event?")},
    {"term", termEditor, QStringLiteral("Cancel changes to this Term's Class Schedule?")},
};

// A question the program asks in an open editor, as a student comes to it,
// and what its Yes does to the window the question covers.
struct Question
{
    std::unique_ptr<EditorDialog> form;
    std::function<void()> ask;    // the press that asks (after any first answers)
    std::function<bool()> acted;  // the window as the Yes leaves it
};
using MakeQuestion = std::function<Question()>;

// Deleting an open record: the editor closes with the deleted result.
template <class Form, class Params> Question deleting(Params p, const std::function<void(Form &)> &fill = {})
{
    p.EditMode = DialogMode::Edit;
    auto form = std::make_unique<Form>(p);
    Form *f = form.get();
    if (fill)
        fill(*f);
    return {std::move(form), [f] { click(f->ButtonDelete); }, [f] { return !f->isVisible() && f->result(); }};
}

StudySessionArrays twoSessions()
{
    StudySessionArrays s;
    s.append(1, 1, QStringLiteral("00:30"), QStringLiteral("2026/03/11"));
    s.append(2, 1, QStringLiteral("00:45"), QStringLiteral("2026/03/12"));
    return s;
}

AssignmentParams storedAssignment()
{
    AssignmentParams p;
    p.FormSmall = false;
    p.ActiveTermName = QStringLiteral("Fall 2026");
    p.tempClassNameArray = {QStringLiteral("Math")};
    p.tempAssignmentClassName = QStringLiteral("Math");
    p.tempAssignmentDate = QDate(2026, 3, 12);
    p.tempAssignmentDescription = QStringLiteral("Essay");
    p.sessions = twoSessions();
    return p;
}

// A term with one class, "Math", in the term editor.
std::unique_ptr<frmCourseSchedule> termWithAClass(TermEditMode mode)
{
    auto form = std::make_unique<frmCourseSchedule>();
    CourseScheduleParams p;
    p.EditMode = mode;
    p.tempTermName = QStringLiteral("Fall 2026");
    p.tempTermStart = QDate(2026, 1, 5);
    p.tempTermEnd = QDate(2026, 5, 29);
    p.classes.append(1, QStringLiteral("Math"), QStringLiteral("Black"), QStringLiteral("White"), QString());
    p.NextClassID = 2;
    p.ThisTermsPreviousName = p.tempTermName;
    form->Form_Activate(p);
    form->ComboBoxClassList->setCurrentIndex(0);
    return form;
}

Question studySessionDeleted()
{
    AssignmentParams p = storedAssignment();
    p.EditMode = DialogMode::Edit;
    auto form = std::make_unique<frmAssignment>(p);
    frmAssignment *f = form.get();
    return {std::move(form),
            [f] {
                f->ListBoxStudySessions->setCurrentRow(0);
                click(f->ButtonSessionDelete);
            },
            [f] {
                return f->LabelStudySessions->text() == QLatin1String("Study Sessions: 01") &&
                       f->ListBoxStudySessions->count() == 1;
            }};
}

// The window's texts a reader finds as the window's own, not as a control's
// caption: shown static texts with no relation. A reader that reads the
// window by itself, as it finds it again behind a question, may say these
// from what it held before the question.
QStringList looseTexts(QWidget *window)
{
    QStringList texts;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (!node || node->state().invisible)
            return;
        if (node->role() == QAccessible::StaticText && node->relations().isEmpty())
            texts << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return texts;
}

Question classDeleted(TermEditMode mode)
{
    auto form = termWithAClass(mode);
    frmCourseSchedule *f = form.get();
    return {std::move(form),
            [f] {
                click(f->ButtonEditClass);
                click(f->ButtonDeleteClass);
            },
            [f] { return f->ComboBoxClassList->count() == 0; }};
}

Question classRenamed()
{
    auto form = termWithAClass(TermEditMode::Edit);
    frmCourseSchedule *f = form.get();
    return {std::move(form),
            [f] {
                click(f->ButtonEditClass);
                f->TextBoxClassName->selectAll();
                QTest::keyClicks(f->TextBoxClassName, QStringLiteral("Algebra"));
                click(f->ButtonOKClass);
            },
            [f] { return f->ComboBoxClassList->findText(QStringLiteral("Algebra")) >= 0 && !f->ButtonOKClass->isEnabled(); }};
}

Question termDeleted()
{
    auto form = termWithAClass(TermEditMode::Edit);
    frmCourseSchedule *f = form.get();
    return {std::move(form), [f] { click(f->ButtonDelete); }, [f] { return !f->isVisible() && f->result(); }};
}

// Cancel after an edit: the editor closes with nothing to store.
Question cancelled(MakeEditor make)
{
    Editor e = make();
    EditorDialog *f = e.form.get();
    auto change = e.change;
    return {std::move(e.form),
            [f, change] {
                change();
                click(f->findChild<QPushButton *>(QStringLiteral("ButtonCancel")));
            },
            [f] { return !f->isVisible() && f->CancelledFlag; }};
}

} // namespace

} // namespace tst_editor_closing
Q_DECLARE_METATYPE(tst_editor_closing::MakeQuestion)
Q_DECLARE_METATYPE(tst_editor_closing::MakeEditor)
Q_DECLARE_METATYPE(tst_editor_closing::Close)
namespace tst_editor_closing {

class TestEditorClosing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void init() { clock = std::make_unique<ScopedFixedClock>(); }
    void cleanup() { clock.reset(); }

    void closing_data();
    void closing();

    void aQuestionIsActedOnBeforeItsBoxGoes_data();
    void aQuestionIsActedOnBeforeItsBoxGoes();

private:
    std::unique_ptr<ScopedFixedClock> clock;
};

void TestEditorClosing::closing_data()
{
    QTest::addColumn<MakeEditor>("make");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<Close>("close");
    QTest::addColumn<QStringList>("answers"); // "Yes" or "No", one a question
    QTest::addColumn<QString>("question");    // empty: none asked
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("result");

    for (const Kind &k : kEditors) {
        const auto row = [&k](const char *what) -> QTestData & { return QTest::addRow("%s: %s", k.name, what); };
        row("Cancel, no change") << k.make << false << Close::Cancel << QStringList{} << QString() << true << false;
        row("Cancel, change, Yes") << k.make << true << Close::Cancel << QStringList{"Yes"} << k.question << true
                                   << false;
        row("Cancel, change, No") << k.make << true << Close::Cancel << QStringList{"No"} << k.question << false
                                  << false;
        row("Escape, change, No then Yes")
            << k.make << true << Close::Escape << QStringList{"No", "Yes"} << k.question << true << false;
        row("close box, no change") << k.make << false << Close::CloseBox << QStringList{} << QString() << true
                                    << false;
        row("close box, change, Yes") << k.make << true << Close::CloseBox << QStringList{"Yes"} << k.question
                                      << true << false;
        row("close box, change, No") << k.make << true << Close::CloseBox << QStringList{"No"} << k.question
                                     << false << false;
        row("program ends, change") << k.make << true << Close::ProgramEnd << QStringList{} << QString() << true
                                    << false;
        row("OK, change") << k.make << true << Close::OK << QStringList{} << QString() << true << true;
    }
    const MakeEditor chooser = termChooser;
    QTest::newRow("chooser: Cancel") << chooser << false << Close::Cancel << QStringList{} << QString() << true
                                     << false;
    QTest::newRow("chooser: Escape") << chooser << false << Close::Escape << QStringList{} << QString() << true
                                     << false;
    QTest::newRow("chooser: close box") << chooser << false << Close::CloseBox << QStringList{} << QString()
                                        << true << false;
    QTest::newRow("chooser: Make Active") << chooser << false << Close::OK << QStringList{} << QString() << true
                                          << true;
}

void TestEditorClosing::closing()
{
    QFETCH(MakeEditor, make);
    QFETCH(bool, changed);
    QFETCH(Close, close);
    QFETCH(QStringList, answers);
    QFETCH(QString, question);
    QFETCH(bool, closed);
    QFETCH(bool, result);

    RecordingMessageService messages;
    Editor editor = make();
    EditorDialog &form = *editor.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (changed)
        editor.change();
    QCOMPARE(form.ChangeFlag, changed);

    const auto closeOnce = [&] {
        switch (close) {
        case Close::Cancel:
            click(form.findChild<QPushButton *>(QStringLiteral("ButtonCancel")));
            break;
        case Close::Escape:
            QTest::keyClick(&form, Qt::Key_Escape);
            break;
        case Close::CloseBox:
            QCOMPARE(form.Form_QueryUnload(true), !(answers.size() == 1 && answers[0] == "No"));
            break;
        case Close::ProgramEnd:
            QVERIFY(form.close());
            break;
        case Close::OK:
            editor.ok();
            break;
        }
    };
    for (const QString &answer : answers)
        messages.queueAnswers({answer == QLatin1String("Yes") ? MessageAnswer::Yes : MessageAnswer::No});
    closeOnce();
    while (form.isVisible() && messages.count() < answers.size())
        closeOnce(); // the same way again after a No

    QCOMPARE(messages.count(), question.isEmpty() ? 0 : int(answers.size()));
    for (const MessageRequest &asked : messages.shown) {
        QCOMPARE(asked.title, QStringLiteral("Brindlecove"));
        QCOMPARE(asked.text, question);
        QCOMPARE(asked.buttons, MessageButtons::YesNo);
        QCOMPARE(asked.icon, MessageIcon::Information);
    }
    QCOMPARE(form.isHidden(), closed);
    QCOMPARE(form.CloseOK, closed);
    QCOMPARE(form.ChangeFlag, changed); // closing is no edit
    if (closed) {
        QCOMPARE(form.CancelledFlag, !result);
        QCOMPARE(form.QDialog::result() == QDialog::Accepted, result); // how exec() returns
        QVERIFY(editor.compact());
    }
    QCOMPARE(editor.hasResult(), result);
}

// Every question an editor asks, through the program's own boxes answered
// Yes by Return: as the last box hides, the window it covered is already as
// the answer leaves it, so that nothing reads it as it was.
void TestEditorClosing::aQuestionIsActedOnBeforeItsBoxGoes_data()
{
    QTest::addColumn<MakeQuestion>("make");
    QTest::addColumn<int>("questions");
    QTest::newRow("a study session deleted") << MakeQuestion(studySessionDeleted) << 1;
    QTest::newRow("an assignment deleted, with its sessions")
        << MakeQuestion([] { return deleting<frmAssignment>(storedAssignment()); }) << 2;
    QTest::newRow("an assignment deleted") << MakeQuestion([] {
        AssignmentParams p = storedAssignment();
        p.sessions = {};
        return deleting<frmAssignment>(p);
    }) << 1;
    QTest::newRow("a task deleted") << MakeQuestion([] {
        TaskParams p;
        p.tempTaskDescription = QStringLiteral("Call home");
        p.tempTaskDateExists = QStringLiteral("False");
        return deleting<FrmTask>(p);
    }) << 1;
    QTest::newRow("an event deleted") << MakeQuestion([] {
        EventParams p;
        p.tempEventDate = QDate(2026, 3, 12);
        p.tempEventDescription = QStringLiteral("Concert");
        return deleting<FrmEvent>(p);
    }) << 1;
    QTest::newRow("a term deleted") << MakeQuestion(termDeleted) << 2;
    QTest::newRow("a class of a new term deleted") << MakeQuestion([] { return classDeleted(TermEditMode::New); })
                                                    << 1;
    QTest::newRow("a class of a term deleted") << MakeQuestion([] { return classDeleted(TermEditMode::Edit); }) << 2;
    QTest::newRow("a class renamed") << MakeQuestion(classRenamed) << 1;
    for (const Kind &k : kEditors) {
        QTest::addRow("%s: Cancel after a change", k.name) << MakeQuestion([make = k.make] { return cancelled(make); })
                                                           << 1;
    }
}

void TestEditorClosing::aQuestionIsActedOnBeforeItsBoxGoes()
{
    QFETCH(MakeQuestion, make);
    QFETCH(int, questions);

    installDesktopServices();
    Question q = make();
    q.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(q.form.get()));

    // Each box is answered by Return once it is up; what its hiding finds
    // of the window beneath is kept.
    struct OnHide : QObject
    {
        std::function<void()> run;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Hide)
                run();
            return false;
        }
    } onHide;
    QList<bool> actedAsEachHid;
    onHide.run = [&] { actedAsEachHid << q.acted(); };
    int answered = 0;
    QPointer<QMessageBox> last;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == last)
            return;
        last = box;
        ++answered;
        box->installEventFilter(&onHide);
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(10);
    const QStringList looseBefore = looseTexts(q.form.get());
    q.ask();
    poll.stop();
    MessageService::install(nullptr);

    QCOMPARE(answered, questions);
    QCOMPARE(actedAsEachHid.size(), questions);
    QVERIFY2(actedAsEachHid.last(), "the window beneath was as before the answer when the box hid");
    QVERIFY(q.acted());
    // Where the window stays, none of the texts a reader may still hold
    // from before the question tells what the answer changed.
    if (q.form->isVisible())
        QCOMPARE(looseTexts(q.form.get()), looseBefore);
}

BRINDLECOVE_TEST_MAIN(TestEditorClosing)

} // namespace tst_editor_closing
#include "tst_editor_closing.moc"
