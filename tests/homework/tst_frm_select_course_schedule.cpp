/*
 * Checks the window in which the user picks a term and says what to do with it. Each test builds
 * its own form, fills it through Form_Activate() and reads the outcome from the public flags or
 * from result(). Make Active, Edit and New close the form with a result that carries the chosen
 * row, while Cancel and Escape close it without one. The form is activated more than once in some
 * tests, because a new activation has to replace what the last one left.
 */
#include "frm_select_course_schedule.h"
#include "test_main.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace tst_frm_select_course_schedule {

namespace {

// Ids and names are parallel arrays, so row 1 is term 3, "Spring 2007". A selectedRow of -1 means
// that no row is chosen. Both buttons are allowed here, but the form also wants a chosen row
// before it enables them.
TermChooserParams threeTerms(int selectedRow)
{
    TermChooserParams p;
    p.tempTermIDArray = {5, 3, 1};
    p.ComboTermList = {QStringLiteral("Summer 2007"), QStringLiteral("Spring 2007"),
                       QStringLiteral("Fall 2006")};
    p.selectedRow = selectedRow;
    p.ButtonEditEnabled = true;
    p.ButtonActiveEnabled = true;
    return p;
}

} // namespace

class TestFrmSelectCourseSchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    void controlsStandWhereTheTableSays();
    void showingFillsListAndButtons();
    void buttonsCloseWithTheirFlags_data();
    void buttonsCloseWithTheirFlags();
    void cancelAndCloseBox();
    void termButtonsWaitForAChosenRow();
    void noTerms();
};

void TestFrmSelectCourseSchedule::controlsStandWhereTheTableSays()
{
    frmSelectCourseSchedule form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Brindlecove - Select a Term"));
    for (const Placement &p : frmSelectCourseSchedule::placements()) {
        const auto *w = form.findChild<QWidget *>(QString::fromLatin1(p.objectName));
        QVERIFY2(w, p.objectName);
        QCOMPARE(w->geometry(), placementRect(p));
    }
    QCOMPARE(form.ButtonEdit->text(), QStringLiteral("Edit This Term's Class Schedule"));
    QCOMPARE(form.CheckBoxBasedOnTerm->text(), QStringLiteral("Start with This Term's Classes"));
    QCOMPARE(form.ComboTermList->property("helpContextId").toInt(), 406);
}

void TestFrmSelectCourseSchedule::showingFillsListAndButtons()
{
    frmSelectCourseSchedule form;
    // Ticked beforehand to prove that Form_Activate() clears it; otherwise a choice from an
    // earlier showing would carry over.
    form.CheckBoxBasedOnTerm->setChecked(true);
    form.Form_Activate(threeTerms(1));
    QCOMPARE(form.ComboTermList->count(), 3);
    QCOMPARE(form.ComboTermList->currentText(), QStringLiteral("Spring 2007"));
    QVERIFY(!form.CheckBoxBasedOnTerm->isChecked());
    QVERIFY(form.ButtonEdit->isEnabled() && form.ButtonActive->isEnabled());
    QVERIFY(form.CloseOK && !form.Cancelled && !form.NewCourse && !form.MakeActive);
}

// Two flags tell three buttons apart: Make Active sets the first, New sets the second, and Edit
// leaves both down.
void TestFrmSelectCourseSchedule::buttonsCloseWithTheirFlags_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("makeActive");
    QTest::addColumn<bool>("newCourse");
    QTest::newRow("make active") << "ButtonActive" << true << false;
    QTest::newRow("edit") << "ButtonEdit" << false << false;
    QTest::newRow("new") << "ButtonNew" << false << true;
}

void TestFrmSelectCourseSchedule::buttonsCloseWithTheirFlags()
{
    QFETCH(QString, button);
    QFETCH(bool, makeActive);
    QFETCH(bool, newCourse);
    frmSelectCourseSchedule form;
    form.Form_Activate(threeTerms(0));
    form.show();
    // Moves away from row 0, which was passed in, so the result has to report the row current at
    // the click: 2, "Fall 2006".
    form.ComboTermList->setCurrentIndex(2);
    form.CheckBoxBasedOnTerm->setChecked(true);
    QTest::mouseClick(form.findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY(form.isHidden());
    const std::optional<TermChooserResult> r = form.result();
    QVERIFY(r);
    QCOMPARE(r->MakeActive, makeActive);
    QCOMPARE(r->NewCourse, newCourse);
    QCOMPARE(r->selectedRow, 2);
    QCOMPARE(r->selectedText, QStringLiteral("Fall 2006"));
    // The box is reported as it stands for each of the three buttons, so a caller has to look at
    // NewCourse as well.
    QVERIFY(r->CheckBoxBasedOnTerm);
}

void TestFrmSelectCourseSchedule::cancelAndCloseBox()
{
    frmSelectCourseSchedule form;
    form.Form_Activate(threeTerms(0));
    form.show();
    QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
    QVERIFY(form.isHidden());
    QVERIFY(form.Cancelled);
    QVERIFY(!form.result());

    // The second round starts on a form that has already been cancelled and leaves by Escape,
    // which must end the same way as the button.
    form.Form_Activate(threeTerms(0));
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isHidden());
    QVERIFY(!form.result());
}

void TestFrmSelectCourseSchedule::termButtonsWaitForAChosenRow()
{
    // An active term that is not in the list: no row is selected.
    frmSelectCourseSchedule form;
    form.Form_Activate(threeTerms(-1));
    QVERIFY(!form.ButtonEdit->isEnabled() && !form.ButtonActive->isEnabled());
    QVERIFY(form.ButtonNew->isEnabled());
    // Choosing a row later enables both buttons at once, without a new activation. New does not
    // depend on a row and is available throughout.
    form.ComboTermList->setCurrentIndex(1);
    QVERIFY(form.ButtonEdit->isEnabled() && form.ButtonActive->isEnabled());
}

void TestFrmSelectCourseSchedule::noTerms()
{
    frmSelectCourseSchedule form;
    // Filling the list first shows that the empty activation really removes the old rows and
    // disables the buttons that need one.
    form.Form_Activate(threeTerms(0));
    form.Form_Activate(TermChooserParams{});
    QCOMPARE(form.ComboTermList->count(), 0);
    QVERIFY(!form.ButtonEdit->isEnabled() && !form.ButtonActive->isEnabled());
    QVERIFY(form.ButtonNew->isEnabled());
}

BRINDLECOVE_TEST_MAIN(TestFrmSelectCourseSchedule)

} // namespace tst_frm_select_course_schedule
#include "tst_frm_select_course_schedule.moc"
