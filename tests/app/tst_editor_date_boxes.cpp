// Every date box of every editor shows the locale's widest long date whole,
// in Arial 8.25.

#include "date_box.h"
#include "date_box_check.h"
#include "frm_assignment.h"
#include "frm_course_schedule.h"
#include "frm_event.h"
#include "frm_task.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"

#include <QDialog>
#include <QFontInfo>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_editor_date_boxes {

namespace {

// Today and the day clicked: its long date is among the widest of en_US.
const QDate kWednesday(2026, 9, 30);

using MakeEditor = std::function<std::unique_ptr<QDialog>()>;

std::unique_ptr<QDialog> termEditor()
{
    auto form = std::make_unique<frmCourseSchedule>();
    CourseScheduleParams p;
    p.EditMode = TermEditMode::New;
    form->Form_Activate(p);
    return form;
}

std::unique_ptr<QDialog> assignmentEditor()
{
    AssignmentParams p;
    p.EditMode = DialogMode::New;
    p.FormSmall = false; // with the study sessions
    p.ActiveTermName = QStringLiteral("Fall 2026");
    p.ClickedDate = kWednesday;
    p.tempClassNameArray = {QStringLiteral("Math")};
    return std::make_unique<frmAssignment>(p);
}

std::unique_ptr<QDialog> taskEditor()
{
    TaskParams p;
    p.EditMode = DialogMode::New;
    p.ClickedDate = kWednesday;
    return std::make_unique<FrmTask>(p);
}

std::unique_ptr<QDialog> eventEditor()
{
    EventParams p;
    p.EditMode = DialogMode::New;
    p.FormSmall = false; // with the recurrence and the end date
    p.ClickedDate = kWednesday;
    return std::make_unique<FrmEvent>(p);
}

} // namespace

} // namespace tst_editor_date_boxes
Q_DECLARE_METATYPE(tst_editor_date_boxes::MakeEditor)
namespace tst_editor_date_boxes {

class TestEditorDateBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        useTestLocale();
    }
    void init() { clock = std::make_unique<ScopedFixedClock>(QDateTime(kWednesday, QTime(9, 0))); }
    void cleanup() { clock.reset(); }

    void everyBoxShowsTheWidestDate_data();
    void everyBoxShowsTheWidestDate();

private:
    std::unique_ptr<ScopedFixedClock> clock;
};

void TestEditorDateBoxes::everyBoxShowsTheWidestDate_data()
{
    QTest::addColumn<MakeEditor>("make");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("term") << MakeEditor(termEditor) << QStringList{"TextboxTermStart", "TextboxTermEnd"};
    QTest::newRow("assignment") << MakeEditor(assignmentEditor)
                                << QStringList{"TextboxDateDue", "TextboxSessionDate"};
    QTest::newRow("task") << MakeEditor(taskEditor) << QStringList{"TextboxTaskDate"};
    QTest::newRow("event") << MakeEditor(eventEditor) << QStringList{"TextboxEventDate", "TextboxEndDate"};
}

void TestEditorDateBoxes::everyBoxShowsTheWidestDate()
{
    QFETCH(MakeEditor, make);
    QFETCH(QStringList, boxes);
    const std::unique_ptr<QDialog> form = make();
    form->show();

    // The list names every date box the editor has.
    QStringList found;
    for (DateBox *box : form->findChildren<DateBox *>())
        found << box->objectName();
    found.sort();
    boxes.sort();
    QCOMPARE(found, boxes);

    for (const QString &name : boxes) {
        DateBox *box = form->findChild<DateBox *>(name);
        QVERIFY2(box->isVisible(), qPrintable(name));
        // Arial 8.25; the study session's box, 120 twips narrower than the
        // others, takes a pixel less for the widest date of en_US.
        QCOMPARE(QFontInfo(box->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(box->font().pixelSize(), name == QLatin1String("TextboxSessionDate") ? 10 : 11);

        // As the editor shows it, then the widest long date of all.
        QCOMPARE(box->text(), datetext::longDate(box->date()));
        QCOMPARE(dateBoxCutsItsText(box), QString());
        box->setText(DateBox::widestLongDate(QLocale(), box->font()));
        QCOMPARE(dateBoxCutsItsText(box), QString());
    }
}

BRINDLECOVE_TEST_MAIN(TestEditorDateBoxes)

} // namespace tst_editor_date_boxes
#include "tst_editor_date_boxes.moc"
