#include "assignment_edit.h"
#include "event_edit.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_task.h"
#include "task_edit.h"
#include "test_main.h"
#include "test_support.h"
#include "typing_steps.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace tst_one_line_boxes {

namespace {

// The editor `editor` ("task", "event", "assignment", or "term" with a class
// being added), shown.
std::unique_ptr<QWidget> openEditor(const QString &editor)
{
    std::unique_ptr<QWidget> form;
    if (editor == QLatin1String("task")) {
        TaskParams p;
        p.ClickedDate = QDate(2026, 3, 12);
        form = std::make_unique<FrmTask>(p);
    } else if (editor == QLatin1String("event")) {
        EventParams p;
        p.ClickedDate = QDate(2026, 3, 12);
        form = std::make_unique<FrmEvent>(p);
    } else if (editor == QLatin1String("assignment")) {
        AssignmentParams p;
        p.ClickedDate = QDate(2026, 3, 12);
        p.tempClassNameArray = {QStringLiteral("Math")};
        form = std::make_unique<frmAssignment>(p);
    } else {
        auto *f = new frmCourseSchedule;
        form.reset(f);
        CourseScheduleParams p;
        p.tempTermStart = QDate(2026, 1, 12);
        p.tempTermEnd = QDate(2026, 5, 29);
        f->Form_Activate(p);
        f->ButtonAddClass->click();
    }
    form->show();
    return form;
}

// The one-line boxes of `form` the user types into.
QList<QLineEdit *> typedBoxes(QWidget *form)
{
    QList<QLineEdit *> boxes;
    for (QLineEdit *box : form->findChildren<QLineEdit *>())
        if (!box->isReadOnly() && box->isEnabled())
            boxes << box;
    return boxes;
}

const char *const kEditors[] = {"task", "event", "assignment", "term"};

} // namespace

// Every box of the editors that the user types a line into takes a pasted
// text with line breaks and tabs as one line, each run of them one blank;
// the boxes are found by walking the editors, so a box added later is
// checked too. In each, a paste is an undo step of its own, whichever way
// it comes.
class TestOneLineBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void everyLineBoxTakesOneLine_data();
    void everyLineBoxTakesOneLine();
    void aPasteIsAnUndoStepOfItsOwn_data();
    void aPasteIsAnUndoStepOfItsOwn();
};

void TestOneLineBoxes::everyLineBoxTakesOneLine_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("boxes"); // the boxes the user types into
    QTest::newRow("task") << "task" << QStringList{"TextBoxDescription"};
    QTest::newRow("event") << "event" << QStringList{"TextBoxEvent"};
    QTest::newRow("assignment") << "assignment" << QStringList{"TextBoxDescription"};
    QTest::newRow("term") << "term" << QStringList{"TextBoxClassName", "TextBoxTermName"};
}

void TestOneLineBoxes::everyLineBoxTakesOneLine()
{
    QFETCH(QString, editor);
    QFETCH(QStringList, boxes);
    ScopedFixedClock clock;
    const std::unique_ptr<QWidget> form = openEditor(editor);

    QStringList found;
    for (QLineEdit *box : typedBoxes(form.get())) {
        found << box->objectName();
        box->setFocus();
        box->clear();
        typingStep(box, QStringLiteral("paste:Line1\r\nLine2\ttab"));
        QCOMPARE(box->text(), QStringLiteral("Line1 Line2 tab"));
        typingStep(box, QStringLiteral("undo"));
        QCOMPARE(box->text(), QString());
    }
    found.sort();
    QCOMPARE(found, boxes);
}

void TestOneLineBoxes::aPasteIsAnUndoStepOfItsOwn_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("route"); // a paste step of typing_steps.h
    for (const char *editor : kEditors)
        for (const char *route : {"paste", "insert-paste", "menu-paste", "middle-paste", "selection-paste", "drop-here"})
            QTest::addRow("%s, %s", editor, route) << QString::fromLatin1(editor) << QString::fromLatin1(route);
}

void TestOneLineBoxes::aPasteIsAnUndoStepOfItsOwn()
{
    QFETCH(QString, editor);
    QFETCH(QString, route);
    if (pastesSelection(route) && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("no selection clipboard on this platform: the X11 run pastes it");
    ScopedFixedClock clock;
    const std::unique_ptr<QWidget> form = openEditor(editor);
    const QList<QLineEdit *> boxes = typedBoxes(form.get());
    QVERIFY(!boxes.isEmpty());
    const QString paste = route + QStringLiteral(":PQ");
    for (QLineEdit *box : boxes) {
        box->setFocus();
        // Each step of `steps`, then the box holds `text`.
        const auto check = [box](const QStringList &steps, const QString &text) {
            for (const QString &step : steps)
                typingStep(box, step);
            QVERIFY2(box->text() == text, qPrintable(box->objectName() + QStringLiteral(" after ")
                                                     + steps.join(QLatin1Char(' ')) + QStringLiteral(": ")
                                                     + box->text()));
        };
        // Typed, then pasted: undo takes the paste alone, redo puts it back.
        box->setText(QString());
        check({"type:XY", paste}, QStringLiteral("XYPQ"));
        check({"undo"}, QStringLiteral("XY"));
        check({"redo-z"}, QStringLiteral("XYPQ"));
        // A name replaced by a paste: undo empties the box, and undo again
        // gives the name back.
        box->setText(QStringLiteral("Mathematics"));
        check({"all", "del", paste}, QStringLiteral("PQ"));
        check({"undo"}, QString());
        check({"undo"}, QStringLiteral("Mathematics"));
    }
}

BRINDLECOVE_TEST_MAIN(TestOneLineBoxes)

} // namespace tst_one_line_boxes
#include "tst_one_line_boxes.moc"
