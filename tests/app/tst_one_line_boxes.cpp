#include "assignment_edit.h"
#include "event_edit.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_task.h"
#include "task_edit.h"
#include "test_support.h"
#include "typing_steps.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

// Every box of the editors that the user types a line into takes a pasted
// text with line breaks and tabs as one line, each run of them one blank;
// the boxes are found by walking the editors, so a box added later is
// checked too.
class TestOneLineBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void everyLineBoxTakesOneLine_data();
    void everyLineBoxTakesOneLine();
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

    QStringList found;
    for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
        if (box->isReadOnly() || !box->isEnabled())
            continue;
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

QTEST_MAIN(TestOneLineBoxes)
#include "tst_one_line_boxes.moc"
