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

#include <QComboBox>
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

} // namespace

} // namespace tst_editor_closing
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

BRINDLECOVE_TEST_MAIN(TestEditorClosing)

} // namespace tst_editor_closing
#include "tst_editor_closing.moc"
