// The assignment editor shown (not modal) and driven through its controls.

#include "calendar_box.h"
#include "date_box.h"
#include "frm_assignment.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "named_colors.h"
#include "popup_date_picker.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_frm_assignment {

namespace {

// Base input for the tests. The clicked day, 18 March, is not the fixed clock's today, 10 March,
// so a due date taken from the click can be told apart from a session date taken from the clock.
AssignmentParams newParams()
{
    AssignmentParams p;
    p.EditMode = DialogMode::New;
    // The input flag and the form's own flag read opposite ways: true here opens the form compact,
    // and the form's FormSmall is then false. editParams() passes false, opens expanded and then
    // reads true.
    p.FormSmall = true;
    p.ActiveTermName = QStringLiteral("Spring 2026");
    p.ClickedDate = QDate(2026, 3, 18);
    // The order matters, because tests check class rows by number: Math is row 0, History is row
    // 1.
    p.tempClassNameArray = {QStringLiteral("Math"), QStringLiteral("History")};
    return p;
}

// Starts from newParams(), so term, clicked day and class list stay the same. The due date, 20
// March, differs from the clicked 18 March, which shows that an edit takes the stored date. There
// are no sessions here; tests that need them call withSessions().
AssignmentParams editParams()
{
    AssignmentParams p = newParams();
    p.EditMode = DialogMode::Edit;
    p.FormSmall = false;
    p.tempAssignmentClassName = QStringLiteral("History");
    p.tempAssignmentDate = QDate(2026, 3, 20);
    p.tempAssignmentType = QStringLiteral("Quiz");
    p.tempAssignmentDifficulty = QStringLiteral("Hard");
    p.tempAssignmentEstTime = QStringLiteral("02 : 00");
    p.tempAssignmentDescription = QStringLiteral("Chapter 4");
    p.tempAssignmentDone = QStringLiteral("False");
    p.tempAssignmentGrade = QStringLiteral("B+");
    p.tempAssignmentWeight = QStringLiteral("20");
    p.tempAssignmentReminder = QStringLiteral("3 Days");
    // Stored notes break lines with CR LF. The editor shows a plain line feed instead, and the
    // result turns it back into CR LF.
    p.tempAssignmentNotes = QStringLiteral("Pages 40-52\r\nQuestions 1-10");
    return p;
}

// Two stored sessions, last stored first.
void withSessions(AssignmentParams &p, const QString &first = QStringLiteral("00 : 45"),
                  const QString &second = QStringLiteral("00 : 30"))
{
    // What is appended first becomes row 0. With the default lengths the total is 45 + 30 = 75
    // minutes, "01 : 15", which leaves "00 : 45" of the two-hour estimate in editParams(). The
    // record numbers 12 and 11 differ so that a test can tell which session is left after a
    // delete.
    p.sessions.append(12, 3, first, QStringLiteral("2026/03/09"));
    p.sessions.append(11, 3, second, QStringLiteral("2026/03/08"));
}

// Reads the colour set in the widget's palette, not painted pixels. The role has to match the one
// the form coloured: text boxes are asked for Base, the labels for Window.
QColor backOf(QWidget *w, QPalette::ColorRole role = QPalette::Window) { return w->palette().color(role); }
QColor named(const char *name) { return colorFromValue(NamedColorTable::backColorValue(QString::fromLatin1(name))); }

// Checks first that the button can take a click, since a disabled one ignores it and the test
// would fail later for a less clear reason. The form has to be shown before this is called.
// QVERIFY2 returns from this helper alone: a failure is recorded, but the calling test runs on.
void click(QPushButton *b)
{
    QVERIFY2(b->isEnabled() && b->isVisible(), qPrintable(b->objectName()));
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// Each test builds its own form from the parameter helpers, drives it through its controls or its
// public handlers, and then reads the controls, the flags and result(). Questions and notices go
// to the recorder, where a test queues its answers before the click that asks. A slot whose name
// ends in _data supplies the rows for the test of the same name, and init() and cleanup() run
// around every row.
class TestFrmAssignment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once, ahead of the tests, which compare texts with English day and month
    // names such as "Monday, Mar 9, 2026".
    void initTestCase() { useTestLocale(); }
    // A fresh recorder for every test: no answer queued by one reaches the next.
    void init() { m_messages.emplace(); }
    // Runs after each test or data row, failed or not. The forms are locals of the test function,
    // so they are gone before the recorder is.
    void cleanup() { m_messages.reset(); }

    void placementTableMatchesTheControls();
    void newAssignmentShowsItsDefaults();
    void editShowsTheStoredValues_data();
    void editShowsTheStoredValues();
    void doneWithoutSessionsOpensUnticked();
    void okRefusals_data();
    void okRefusals();
    void okRefusesWhatTheFileCannotHold_data();
    void okRefusesWhatTheFileCannotHold();
    void notesRefuseWhatDoesNotFit();
    void okGivesWhatIsShown();
    void cancelAsksOnlyAfterAnEdit_data();
    void cancelAsksOnlyAfterAnEdit();
    void programEndClosesWithoutAQuestion();
    void showHideIsNoEdit();
    void deleteAsksOnceOrTwice_data();
    void deleteAsksOnceOrTwice();
    void sessionsAddAtTheTopUpTo99();
    void sessionDeleteAsksAndRecounts();
    void clickOnAnySessionRowEnablesDelete();
    void doneLocksTheSessions();
    void datePicksSetTheDates();
    void sharedFileFillsTheEditor();

private:
    // Valid only between init() and cleanup(); outside them the optional is empty and must not be
    // dereferenced.
    RecordingMessageService &messages() { return *m_messages; }
    // An optional, because one test object serves all the tests while the recorder has to be
    // rebuilt for each. No form is handed it, yet it must exist before a form is built: a
    // constructor can already show a message, as doneWithoutSessionsOpensUnticked() checks.
    std::optional<RecordingMessageService> m_messages;
    // Lives as long as the test object, so values taken from today stay fixed: a new session is
    // dated 2026/03/10 and the picker's tomorrow is 11 March.
    ScopedFixedClock clock; // today 2026-03-10
};

// Goes from the table to the controls, finding each by its object name. An entry without a control
// fails; a control without an entry is not noticed. Edit parameters open the form expanded.
void TestFrmAssignment::placementTableMatchesTheControls()
{
    frmAssignment f(editParams());
    f.show();
    for (const Placement &p : frmAssignment::placements()) {
        QWidget *w = f.findChild<QWidget *>(QString::fromLatin1(p.objectName));
        // Stops before w is dereferenced below, and gives the name from the table as the failure
        // text.
        QVERIFY2(w, p.objectName);
        QCOMPARE(w->geometry(), placementRect(p));
        // Every control lies inside the expanded dialog.
        QVERIFY2(QRect(QPoint(0, 0), frmAssignment::expandedSize()).contains(w->geometry()), p.objectName);
    }
    // The two sizes share their width; expanding adds 464 - 279 = 185 pixels of height.
    QCOMPARE(frmAssignment::compactSize(), QSize(416, 279));
    QCOMPARE(frmAssignment::expandedSize(), QSize(416, 464));
}

// Only opens the form and reads it, so it pins down what the constructor sets before the user has
// touched a control.
void TestFrmAssignment::newAssignmentShowsItsDefaults()
{
    frmAssignment f(newParams());
    f.show();
    QCOMPARE(f.windowTitle(), QStringLiteral("Brindlecove - New Assignment"));
    // The leading space belongs to the label's text.
    QCOMPARE(f.LabelClass->text(), QStringLiteral(" Classes Spring 2026"));
    QCOMPARE(f.size(), frmAssignment::compactSize());
    QVERIFY(!f.isExpanded());
    QVERIFY(!f.FormSmall); // compact now
    QVERIFY(!f.ComboGrade->isVisible());
    QCOMPARE(f.LabelViewSessions->text(), QStringLiteral("Show Study Sessions"));
    QCOMPARE(f.ComboClassNameList->count(), 2);
    // No class is chosen in advance, and OK refuses the form until one is; see the "no class" row
    // of okRefusals_data().
    QCOMPARE(f.ComboClassNameList->currentIndex(), -1);
    QCOMPARE(f.tempAssignmentDate, QDate(2026, 3, 18));
    QCOMPARE(f.TextboxDateDue->text(), datetext::longDate(QDate(2026, 3, 18)));
    QCOMPARE(f.ComboTypeList->currentText(), QStringLiteral("Assignment"));
    QCOMPARE(f.ComboDifficulty->currentText(), QStringLiteral("Average"));
    QCOMPARE(f.ComboEstTime->currentText(), QStringLiteral("00 : 30"));
    QCOMPARE(f.ComboRemindMe->currentText(), QStringLiteral("1 Day"));
    // The blank grade is an entry holding one space, not an empty string. A stored grade the list
    // lacks falls back to it as well.
    QCOMPARE(f.ComboGrade->currentText(), QStringLiteral(" "));
    QCOMPARE(f.ComboWeight->currentText(), QStringLiteral("5"));
    QVERIFY(!f.CheckBoxDone->isChecked());
    QCOMPARE(backOf(f.LabelDoneBG), named("Sienna"));
    // The check box is asked for its own background role, since that need not be the Window role
    // that backOf() assumes.
    QCOMPARE(backOf(f.CheckBoxDone, f.CheckBoxDone->backgroundRole()), named("Sienna"));
    QCOMPARE(f.TextBoxTotalTime->text(), QStringLiteral("00 : 00"));
    // Time left is the estimate less the total studied: 00 : 30 - 00 : 00.
    QCOMPARE(f.TextBoxTimeLeft->text(), QStringLiteral("00 : 30"));
    // MistyRose goes with time still left here; a done assignment with 00 : 00 left shows
    // Honeydew.
    QCOMPARE(backOf(f.TextBoxTimeLeft, QPalette::Base), named("MistyRose"));
    QCOMPARE(f.LabelStudySessions->text(), QStringLiteral("Study Sessions: 00"));
    QVERIFY(f.LabelStudySessions->font().bold());
    QCOMPARE(f.ComboSessionLength->currentText(), QStringLiteral("00 : 30"));
    // A session defaults to the clock's today, while the due date above came from the clicked day.
    QCOMPARE(f.tempStudySessionDate, QDate(2026, 3, 10));
    QCOMPARE(f.TextboxSessionDate->text(), datetext::longDate(QDate(2026, 3, 10)));
    QVERIFY(!f.ButtonDelete->isEnabled());
    QVERIFY(!f.ButtonSessionDelete->isEnabled());
    QCOMPARE(f.ButtonShare->text(), QStringLiteral("Share"));
    // Filling in the defaults must not count as an edit, or Cancel on an untouched form would ask
    // a question.
    QVERIFY(!f.ChangeFlag && !f.CancelledFlag && !f.CloseOK && !f.UpdateEstimateFlag);
    // The help number is a dynamic property. A control that was not given one would read as 0
    // here.
    QCOMPARE(f.TextboxDateDue->property("helpContextId").toInt(), 216);
    QCOMPARE(f.ListBoxStudySessions->property("helpContextId").toInt(), 230);
    QCOMPARE(messages().count(), 0);
}

// The first four columns go into the parameters, the last four are what the controls should then
// show.
void TestFrmAssignment::editShowsTheStoredValues_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("reminder");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("shownGrade");
    QTest::addColumn<QString>("shownWeight");
    QTest::addColumn<QString>("shownReminder");
    QTest::addColumn<int>("classRow");
    QTest::newRow("as stored") << "B+" << "20" << "3 Days" << "History" << "B+" << "20" << "3 Days" << 1;
    // Weights from 1 to 100 are kept, as the last two rows show at both ends. 0 and 101, just
    // outside, fall back to 5, and so do text and an empty string.
    QTest::newRow("weight 0") << "A" << "0" << "1 Day" << "Math" << "A" << "5" << "1 Day" << 0;
    QTest::newRow("weight 101") << "A" << "101" << "2 Days" << "Math" << "A" << "5" << "2 Days" << 0;
    QTest::newRow("weight abc") << "A" << "abc" << "2 Days" << "Math" << "A" << "5" << "2 Days" << 0;
    QTest::newRow("weight empty") << "A" << "" << "2 Days" << "Math" << "A" << "5" << "2 Days" << 0;
    // F and None are not offered: the grade falls back to the blank entry and the reminder to "1
    // Day", while the weight of 1 is kept.
    QTest::newRow("weight 1 and grade F") << "F" << "1" << "None" << "Math" << " " << "1" << "1 Day" << 0;
    // A stored class that is not in the term's list selects nothing, row -1, and the other values
    // still load.
    QTest::newRow("weight 100, class gone") << "E" << "100" << "30 Days" << "Art" << "E" << "100" << "30 Days" << -1;
}

// The columns vary four of the stored values; the rest come from editParams() and withSessions()
// and must show the same in every row.
void TestFrmAssignment::editShowsTheStoredValues()
{
    QFETCH(QString, grade);
    QFETCH(QString, weight);
    QFETCH(QString, reminder);
    QFETCH(QString, className);
    AssignmentParams p = editParams();
    p.tempAssignmentGrade = grade;
    p.tempAssignmentWeight = weight;
    p.tempAssignmentReminder = reminder;
    p.tempAssignmentClassName = className;
    withSessions(p);
    frmAssignment f(p);
    f.show();
    QCOMPARE(f.windowTitle(), QStringLiteral("Brindlecove - Edit Assignment"));
    QCOMPARE(f.size(), frmAssignment::expandedSize());
    QVERIFY(f.FormSmall); // expanded now
    QCOMPARE(f.LabelViewSessions->text(), QStringLiteral("Hide Study Sessions"));
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(f.ComboGrade->currentText(), "shownGrade");
    QTEST(f.ComboWeight->currentText(), "shownWeight");
    QTEST(f.ComboRemindMe->currentText(), "shownReminder");
    QTEST(f.ComboClassNameList->currentIndex(), "classRow");
    QCOMPARE(f.ComboTypeList->currentText(), QStringLiteral("Quiz"));
    QCOMPARE(f.ComboDifficulty->currentText(), QStringLiteral("Hard"));
    QCOMPARE(f.ComboEstTime->currentText(), QStringLiteral("02 : 00"));
    QCOMPARE(f.TextBoxDescription->text(), QStringLiteral("Chapter 4"));
    QCOMPARE(f.TextBoxNotes->toPlainText(), QStringLiteral("Pages 40-52\nQuestions 1-10"));
    QCOMPARE(f.TextboxDateDue->text(), datetext::longDate(QDate(2026, 3, 20)));
    QVERIFY(f.ButtonDelete->isEnabled());
    QCOMPARE(f.ListBoxStudySessions->count(), 2);
    // A row is the length, four spaces and the date in words; the stored date was "2026/03/09".
    QCOMPARE(f.ListBoxStudySessions->item(0)->text(), QStringLiteral("00 : 45    Monday, Mar 9, 2026"));
    QCOMPARE(f.ListBoxStudySessions->item(1)->text(), QStringLiteral("00 : 30    Sunday, Mar 8, 2026"));
    QCOMPARE(f.LabelStudySessions->text(), QStringLiteral("Study Sessions: 02"));
    QCOMPARE(f.TextBoxTotalTime->text(), QStringLiteral("01 : 15"));
    // 120 minutes estimated less 75 studied leaves 45.
    QCOMPARE(f.TextBoxTimeLeft->text(), QStringLiteral("00 : 45"));
    // Loading stored values, even with a fallback such as weight 101 to 5, is not an edit.
    QVERIFY(!f.ChangeFlag);
}

// A stored Done of "True" is honoured only if there are sessions. Neither form is shown, so what
// is checked here happens in the constructor.
void TestFrmAssignment::doneWithoutSessionsOpensUnticked()
{
    AssignmentParams p = editParams();
    p.tempAssignmentDone = QStringLiteral("True");
    frmAssignment f(p);
    QCOMPARE(messages().count(), 1);
    QCOMPARE(messages().last().text, QStringLiteral("Add a Study Session before checking 'Done'."));
    QCOMPARE(messages().last().icon, MessageIcon::Information);
    QVERIFY(!f.CheckBoxDone->isChecked());
    QCOMPARE(backOf(f.LabelDoneBG), named("Sienna"));
    // Unticking the box on opening does not count as a change by the user.
    QVERIFY(!f.ChangeFlag);

    // With sessions it opens ticked, in green, with no time left.
    messages().clear();
    // The same parameters, with Done still "True", now have sessions, so the sessions alone make
    // the difference.
    withSessions(p);
    frmAssignment g(p);
    QCOMPARE(messages().count(), 0);
    QVERIFY(g.CheckBoxDone->isChecked());
    QCOMPARE(backOf(g.LabelDoneBG), named("Green"));
    // The sum would leave 120 - 75 = 45 minutes, but a done assignment has its time left set to
    // zero.
    QCOMPARE(g.TextBoxTimeLeft->text(), QStringLiteral("00 : 00"));
    QCOMPARE(backOf(g.TextBoxTimeLeft, QPalette::Base), named("Honeydew"));
}

// An empty message means that OK must succeed; an empty focus means that the focus is not checked.
// All the rows share the overrun of 75 minutes against 60 that okRefusals() sets up.
void TestFrmAssignment::okRefusals_data()
{
    QTest::addColumn<bool>("chooseClass");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("tickDone");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // This row also has the overrun and an empty description, so it shows that the class is
    // checked ahead of both.
    QTest::newRow("no class") << false << "" << false << "Select a Class for this Assignment." << "";
    QTest::newRow("studied longer") << true << "Essay" << false
                                    << "You have studied longer than the Estimated Time.\r\n\r\n"
                                       "Increase the Estimated Time so the Time Left is more than zero."
                                    << "ComboEstTime";
    // Done is ticked, which lifts the objection to the overrun and lets the check reach the
    // missing description.
    QTest::newRow("no description") << true << "" << true << "Add a Description to this Assignment."
                                    << "TextBoxDescription";
    // With Done ticked, the overrun that stopped the second row no longer stops OK.
    QTest::newRow("done passes") << true << "Essay" << true << "" << "";
}

// Adds the sessions through the controls, then sets the class, description and Done from the row
// and presses OK. Done has to be ticked after the sessions are in: without one the box refuses the
// tick, and once ticked it refuses further sessions.
void TestFrmAssignment::okRefusals()
{
    QFETCH(bool, chooseClass);
    QFETCH(QString, description);
    QFETCH(bool, tickDone);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    frmAssignment f(newParams());
    f.show();
    f.activateWindow();
    f.LabelViewSessions_Click();
    // Sessions of 45 and 30 minutes against an estimate of an hour.
    f.ComboEstTime->setCurrentText(QStringLiteral("01 : 00"));
    f.ComboSessionLength->setCurrentText(QStringLiteral("00 : 30"));
    click(f.ButtonSessionAdd);
    f.ComboSessionLength->setCurrentText(QStringLiteral("00 : 45"));
    click(f.ButtonSessionAdd);
    QCOMPARE(f.TextBoxTotalTime->text(), QStringLiteral("01 : 15"));
    // 60 - 75 would be -15 minutes. The box stops at zero, so UpdateEstimateFlag is what tells an
    // overrun from time exactly used up.
    QCOMPARE(f.TextBoxTimeLeft->text(), QStringLiteral("00 : 00"));
    QVERIFY(f.UpdateEstimateFlag);
    if (chooseClass)
        f.ComboClassNameList->setCurrentIndex(0);
    f.TextBoxDescription->setText(description);
    f.CheckBoxDone->setChecked(tickDone);
    // Clears what the setup may have reported, so that the counts below belong to OK alone.
    messages().clear();

    click(f.ButtonOK);
    if (message.isEmpty()) {
        QCOMPARE(messages().count(), 0);
        QVERIFY(f.result());
        QVERIFY(!f.isVisible());
        // The form had been expanded for the sessions; an accepted OK leaves it compact.
        QCOMPARE(f.size(), frmAssignment::compactSize());
        return;
    }
    QCOMPARE(messages().count(), 1);
    QCOMPARE(messages().last().text, message);
    QCOMPARE(messages().last().title, QStringLiteral("Brindlecove"));
    QCOMPARE(messages().last().icon, MessageIcon::Information);
    QVERIFY(f.isVisible());
    // A refusal keeps the form open and leaves result() empty, so a caller can't mistake it for an
    // accepted form.
    QVERIFY(!f.result());
    if (!focus.isEmpty())
        QCOMPARE(f.focusWidget() ? f.focusWidget()->objectName() : QString(), focus);
}

// The description is checked before the notes: the second row has a character in its notes that
// can't be saved either, but the message lists those of the description alone.
void TestFrmAssignment::okRefusesWhatTheFileCannotHold_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // A deleted assignment's result carries this very text as its description, so a user may not
    // enter it as a name.
    QTest::newRow("the deleted mark") << "DELETED RECORD" << "" << "There is already an Assignment with this name."
                                      << "TextBoxDescription";
    QTest::newRow("a description") << "\u65E5\u672C" << "\u2615" << "These characters can't be saved: \u65E5 \u672C"
                                   << "TextBoxDescription";
    QTest::newRow("notes") << "Essay" << "p. 4\n\u2615 \u65E5\u672C \u2615"
                           << "These characters can't be saved: \u2615 \u65E5 \u672C" << "TextBoxNotes";
    QTest::newRow("the code page's own characters") << "Caf\u00E9 \u20AC" << "\u201Cquoted\u201D" << "" << "";
    // A no-break space has to reach the result unchanged. Qt's own toPlainText() turns it into an
    // ordinary space, so a result read that way would fail this row.
    QTest::newRow("no-break spaces") << "p.\u00A04" << "\u00A0Questions\n1\u00A0to\u00A010" << "" << "";
}

// Enters both texts as edits on a new form with a class chosen, so that nothing but the characters
// can make OK refuse.
void TestFrmAssignment::okRefusesWhatTheFileCannotHold()
{
    QFETCH(QString, description);
    QFETCH(QString, notes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    frmAssignment f(newParams());
    f.show();
    f.activateWindow();
    f.ComboClassNameList->setCurrentIndex(0);
    typeText(f.TextBoxDescription, description);
    f.TextBoxNotes->insertPlainText(notes);
    click(f.ButtonOK);
    if (message.isEmpty()) {
        QCOMPARE(messages().count(), 0);
        QVERIFY(f.result());
        QCOMPARE(f.result()->TextBoxDescription, description);
        // The input goes through notesForRecord() too, because the result holds its line breaks as
        // CR LF.
        QCOMPARE(f.result()->TextBoxNotes, notesForRecord(notes));
        return;
    }
    QCOMPARE(messages().count(), 1);
    QCOMPARE(messages().last().text, message);
    QVERIFY(f.isVisible());
    QVERIFY(!f.result());
    // Refused text stays as typed, so the user can correct it, and the focus goes to the box at
    // fault.
    QCOMPARE(f.TextBoxDescription->text(), description);
    QCOMPARE(f.TextBoxNotes->toPlainText(), notes);
    QCOMPARE(f.focusWidget() ? f.focusWidget()->objectName() : QString(), focus);
}

// The limit counts characters as stored, where a line break takes two, and not as shown, where it
// takes one. Text over the limit is refused at the cursor; it must not push out what stands at the
// end.
void TestFrmAssignment::notesRefuseWhatDoesNotFit()
{
    AssignmentParams p = editParams();
    // 1,449 characters as stored: 723 + CR LF + 724.
    p.tempAssignmentNotes = QString(723, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(724, QLatin1Char('b'));
    frmAssignment f(p);
    f.show();
    f.activateWindow();
    const QString before = f.TextBoxNotes->toPlainText();
    QTextCursor c = f.TextBoxNotes->textCursor();
    c.setPosition(10);
    f.TextBoxNotes->setTextCursor(c);
    f.TextBoxNotes->setFocus();
    // The notes hold 1,449 characters, so X makes 1,450 and fills them; Y and Z are dropped.
    QTest::keyClicks(f.TextBoxNotes, QStringLiteral("XYZ"));
    QTest::keyClick(f.TextBoxNotes, Qt::Key_Return); // a line break takes two: refused
    QCOMPARE(f.TextBoxNotes->toPlainText(), before.left(10) + QLatin1Char('X') + before.mid(10));
    // One character went in at 10, so the cursor stands at 11; the refused keys must not move it.
    QCOMPARE(f.TextBoxNotes->textCursor().position(), 11);
    // A paste into the middle keeps what fits; the end stays.
    c.setPosition(5);
    f.TextBoxNotes->setTextCursor(c);
    // Two deletes bring the notes down to 1,448 stored characters, leaving room for two of the
    // five pasted.
    QTest::keyClick(f.TextBoxNotes, Qt::Key_Delete);
    QTest::keyClick(f.TextBoxNotes, Qt::Key_Delete);
    pasteText(f.TextBoxNotes, QStringLiteral("12345"));
    const QString after = f.TextBoxNotes->toPlainText();
    // Five characters stood before the cursor, then come the two that fitted, then the old text
    // goes on.
    QCOMPARE(after.left(8), QStringLiteral("aaaaa12a"));
    QVERIFY(after.endsWith(before.right(724)));
    // Full to the limit again: 1,448 + 2.
    QCOMPARE(notesForRecord(after).size(), kAssignmentNotesWidth);
    // The cursor ends behind what was kept, 5 + 2, not behind the whole paste.
    QCOMPARE(f.TextBoxNotes->textCursor().position(), 7);
}

// Changes three values and leaves the others, so the result is checked for both: edits taken from
// the controls, and stored values passed through unchanged.
void TestFrmAssignment::okGivesWhatIsShown()
{
    AssignmentParams p = editParams();
    withSessions(p);
    frmAssignment f(p);
    f.show();
    f.ComboTypeList->setCurrentText(QStringLiteral("Report"));
    f.ComboGrade->setCurrentText(QStringLiteral("A-"));
    f.TextBoxNotes->setPlainText(QStringLiteral("one\ntwo"));
    QVERIFY(f.ChangeFlag);
    click(f.ButtonOK);
    // The form is closed by now; the result stays readable as long as the form object exists.
    const std::optional<AssignmentResult> r = f.result();
    QVERIFY(r);
    // The class is given twice, by its row in the list and by its name.
    QCOMPARE(r->ComboClassNameList, 1);
    QCOMPARE(r->ClassName, QStringLiteral("History"));
    QCOMPARE(r->tempAssignmentDate, QDate(2026, 3, 20));
    QCOMPARE(r->ComboTypeList, QStringLiteral("Report"));
    QCOMPARE(r->ComboGrade, QStringLiteral("A-"));
    QCOMPARE(r->ComboWeight, QStringLiteral("20"));
    QCOMPARE(r->ComboRemindMe, QStringLiteral("3 Days"));
    QCOMPARE(r->TextBoxNotes, QStringLiteral("one\r\ntwo"));
    QCOMPARE(r->sessions, p.sessions);
    QVERIFY(!r->DeleteFlag);
    QVERIFY(!f.CancelledFlag);
}

// The wording depends on whether the assignment is new, and it names the type currently chosen,
// which the test sets to Quiz.
void TestFrmAssignment::cancelAsksOnlyAfterAnEdit_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QString>("question");
    QTest::newRow("new, Cancel") << false << false << "Cancel this Quiz?";
    QTest::newRow("edit, Cancel") << true << false << "Cancel all changes to this Quiz?";
    QTest::newRow("edit, close box") << true << true << "Cancel all changes to this Quiz?";
}

// Runs the same cancel on two forms: an untouched one, which closes at once, and an edited one,
// which asks and is answered first No, then Yes.
void TestFrmAssignment::cancelAsksOnlyAfterAnEdit()
{
    QFETCH(bool, editing);
    QFETCH(bool, closeBox);
    QFETCH(QString, question);
    AssignmentParams p = editing ? editParams() : newParams();
    auto cancel = [closeBox](frmAssignment &f) {
        // Form_QueryUnload(true) takes the close box's path, which asks. A plain close() takes the
        // other path and does not; see programEndClosesWithoutAQuestion().
        if (closeBox)
            f.Form_QueryUnload(true);
        else
            click(f.ButtonCancel);
    };
    {
        frmAssignment f(p);
        f.show();
        cancel(f);
        QCOMPARE(messages().count(), 0);
        QVERIFY(f.CancelledFlag);
        QVERIFY(!f.isVisible());
    }
    frmAssignment f(p);
    f.show();
    // For a new assignment this is the edit, from Assignment to Quiz. A stored one is a Quiz
    // already, so nothing changes and the description below has to be edited instead.
    f.ComboTypeList->setCurrentText(QStringLiteral("Quiz"));
    if (editing)
        f.TextBoxDescription->setText(QStringLiteral("Chapter 5"));
    messages().queueAnswers({MessageAnswer::No});
    cancel(f);
    QCOMPARE(messages().count(), 1);
    QCOMPARE(messages().last().text, question);
    QCOMPARE(messages().last().buttons, MessageButtons::YesNo);
    QVERIFY(f.isVisible());
    // After a No both flags must be down again, so that the next cancel asks once more.
    QVERIFY(!f.CancelledFlag && !f.CloseOK);
    messages().queueAnswers({MessageAnswer::Yes});
    cancel(f);
    QVERIFY(f.CancelledFlag);
    QVERIFY(!f.isVisible());
    QVERIFY(!f.result());
}

// close() on an edited form must not wait for an answer: it closes, counts as cancelled and drops
// the edit without a result.
void TestFrmAssignment::programEndClosesWithoutAQuestion()
{
    frmAssignment f(editParams());
    f.show();
    f.TextBoxDescription->setText(QStringLiteral("Changed"));
    QVERIFY(f.close());
    QCOMPARE(messages().count(), 0);
    QVERIFY(f.CancelledFlag);
    QVERIFY(!f.result());
}

// Opening and closing the lower part changes the view, not the assignment. Cancel without a
// question at the end confirms that.
void TestFrmAssignment::showHideIsNoEdit()
{
    frmAssignment f(newParams());
    f.show();
    QTest::mouseClick(f.LabelViewSessions, Qt::LeftButton);
    QVERIFY(f.isExpanded());
    QCOMPARE(f.size(), frmAssignment::expandedSize());
    QVERIFY(f.ComboGrade->isVisible());
    QCOMPARE(f.LabelViewSessions->text(), QStringLiteral("Hide Study Sessions"));
    QTest::mouseClick(f.LabelViewSessions, Qt::LeftButton);
    QVERIFY(!f.isExpanded());
    QVERIFY(!f.ChangeFlag);
    click(f.ButtonCancel);
    QCOMPARE(messages().count(), 0);
}

// The questions column is the number of messages expected. With sessions a Yes leads to a second
// question, and a No at either one ends the matter.
void TestFrmAssignment::deleteAsksOnceOrTwice_data()
{
    QTest::addColumn<bool>("sessions");
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("deleted");
    using A = MessageAnswer;
    QTest::newRow("no sessions, Yes") << false << QList<A>{A::Yes} << 1 << true;
    QTest::newRow("no sessions, No") << false << QList<A>{A::No} << 1 << false;
    QTest::newRow("sessions, Yes Yes") << true << QList<A>{A::Yes, A::Yes} << 2 << true;
    QTest::newRow("sessions, Yes No") << true << QList<A>{A::Yes, A::No} << 2 << false;
    QTest::newRow("sessions, No") << true << QList<A>{A::No} << 1 << false;
}

// Follows the Delete button through its questions. A confirmed delete closes the form and yields a
// result, as OK does; a refused one leaves the form open with its data intact.
void TestFrmAssignment::deleteAsksOnceOrTwice()
{
    QFETCH(bool, sessions);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(int, questions);
    QFETCH(bool, deleted);
    AssignmentParams p = editParams();
    if (sessions) {
        withSessions(p);
        // Done is set only together with sessions. Without them the constructor would show a
        // notice of its own, and the count of questions below would be one too high.
        p.tempAssignmentDone = QStringLiteral("True");
    }
    frmAssignment f(p);
    f.show();
    for (MessageAnswer a : answers)
        messages().queueAnswers({a});
    click(f.ButtonDelete);
    QCOMPARE(messages().count(), questions);
    QCOMPARE(messages().shown.first().text, QStringLiteral("Are you sure you want to Delete this Quiz?"));
    if (questions == 2)
        QCOMPARE(messages().last().text,
                 QStringLiteral("Are you really sure? Your Study Sessions for this Quiz will also be deleted."));
    QCOMPARE(f.DeleteFlag, deleted);
    QCOMPARE(f.isVisible(), !deleted);
    if (!deleted) {
        QCOMPARE(f.TextBoxDescription->text(), QStringLiteral("Chapter 4"));
        QCOMPARE(f.tempStudySessions.count(), sessions ? 2 : 0);
        return;
    }
    const std::optional<AssignmentResult> r = f.result();
    QVERIFY(r);
    // The result of a delete is a blanked record: this mark as its description, Done off although
    // it was ticked, no sessions and no notes. It does not count as cancelled.
    QCOMPARE(r->TextBoxDescription, QStringLiteral("DELETED RECORD"));
    QVERIFY(!r->CheckBoxDone);
    QVERIFY(r->sessions.isEmpty());
    QVERIFY(r->TextBoxNotes.isEmpty());
    QVERIFY(r->DeleteFlag);
    QVERIFY(!f.CancelledFlag);
}

// A new session goes in at row 0, so the lists read newest first. The four arrays and the list box
// run in step: one index is one session.
void TestFrmAssignment::sessionsAddAtTheTopUpTo99()
{
    frmAssignment f(newParams());
    f.show();
    f.LabelViewSessions_Click();
    f.ComboSessionLength->setCurrentText(QStringLiteral("00 : 15"));
    click(f.ButtonSessionAdd);
    f.ComboSessionLength->setCurrentText(QStringLiteral("01 : 00"));
    click(f.ButtonSessionAdd);
    QVERIFY(f.ChangeFlag);
    QCOMPARE(f.tempStudySessions.tempStudySessionLengthArray, QStringList({"01 : 00", "00 : 15"}));
    // A session not yet stored has record number 0, unlike the 12 and 11 of stored ones.
    QCOMPARE(f.tempStudySessions.tempStudySessionRecordNoArray, QList<int>({0, 0}));
    QCOMPARE(f.tempStudySessions.tempStudySessionLinkIDArray, QList<int>({0, 0}));
    QCOMPARE(f.tempStudySessions.tempStudySessionDateArray, QStringList({"2026/03/10", "2026/03/10"}));
    QCOMPARE(f.ListBoxStudySessions->item(0)->text(), QStringLiteral("01 : 00    Tuesday, Mar 10, 2026"));
    QCOMPARE(f.LabelStudySessions->text(), QStringLiteral("Study Sessions: 02"));

    // Two sessions are in, so 97 more make 99. The handler is called directly, without a mouse
    // click each time.
    for (int i = 2; i < 99; ++i)
        f.ButtonSessionAdd_Click();
    QCOMPARE(f.LabelStudySessions->text(), QStringLiteral("Study Sessions: 99"));
    // The 99th is still accepted, and studying far beyond the 30-minute estimate draws no message
    // while adding; that objection waits for OK.
    QCOMPARE(messages().count(), 0);
    click(f.ButtonSessionAdd);
    QCOMPARE(messages().count(), 1);
    QCOMPARE(messages().last().text, QStringLiteral("99 Study Sessions is the limit for one assignment."));
    // The hundredth is refused before it reaches either the arrays or the list box.
    QCOMPARE(f.tempStudySessions.count(), 99);
    QCOMPARE(f.ListBoxStudySessions->count(), 99);
}

// Asks about row 1, first answered No, which must leave sessions and ChangeFlag alone, then again
// to let the delete through.
void TestFrmAssignment::sessionDeleteAsksAndRecounts()
{
    AssignmentParams p = editParams();
    withSessions(p);
    frmAssignment f(p);
    f.show();
    QVERIFY(!f.ButtonSessionDelete->isEnabled());
    f.ListBoxStudySessions->setCurrentRow(1);
    QVERIFY(f.ButtonSessionDelete->isEnabled());
    messages().queueAnswers({MessageAnswer::No});
    click(f.ButtonSessionDelete);
    QCOMPARE(messages().last().text, QStringLiteral("Are you sure you want to Delete this Study Session?"));
    QCOMPARE(f.tempStudySessions.count(), 2);
    QVERIFY(!f.ChangeFlag);

    // No answer is queued now, and the delete is expected to go ahead on the recorder's own
    // answer.
    click(f.ButtonSessionDelete);
    // Row 1 was record 11, so record 12 has to be the one left.
    QCOMPARE(f.tempStudySessions.tempStudySessionRecordNoArray, QList<int>({12}));
    QCOMPARE(f.ListBoxStudySessions->count(), 1);
    QVERIFY(!f.ButtonSessionDelete->isEnabled());
    QCOMPARE(f.LabelStudySessions->text(), QStringLiteral("Study Sessions: 01"));
    QCOMPARE(f.TextBoxTotalTime->text(), QStringLiteral("00 : 45"));
    // 120 minutes less the remaining 45 gives 75, "01 : 15".
    QCOMPARE(f.TextBoxTimeLeft->text(), QStringLiteral("01 : 15"));
    QVERIFY(f.ChangeFlag);
}

void TestFrmAssignment::clickOnAnySessionRowEnablesDelete()
{
    AssignmentParams p = editParams();
    withSessions(p);
    frmAssignment f(p);
    f.show();
    QListWidget *list = f.ListBoxStudySessions;
    auto clickRow = [list](int row) {
        // visualItemRect() is in the viewport's coordinates, so the click goes to the viewport and
        // not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    clickRow(0);
    QVERIFY(f.ButtonSessionDelete->isEnabled());
    click(f.ButtonSessionDelete);
    QCOMPARE(list->count(), 1);
    QVERIFY(!f.ButtonSessionDelete->isEnabled());
    // The remaining row is already the current one: a click still enables Delete.
    QCOMPARE(list->currentRow(), 0);
    // The current row does not change with this click, so enabling Delete can't depend on a change
    // of row alone.
    clickRow(0);
    QVERIFY(f.ButtonSessionDelete->isEnabled());
    click(f.ButtonSessionDelete);
    QCOMPARE(list->count(), 0);
    QCOMPARE(f.LabelStudySessions->text(), QStringLiteral("Study Sessions: 00"));
}

// Ticks Done, tries both session buttons, then unticks it. The buttons stay enabled while Done is
// ticked and answer with a notice instead of being greyed out.
void TestFrmAssignment::doneLocksTheSessions()
{
    AssignmentParams p = editParams();
    withSessions(p);
    frmAssignment f(p);
    f.show();
    QTest::mouseClick(f.CheckBoxDone, Qt::LeftButton);
    QVERIFY(f.CheckBoxDone->isChecked());
    QCOMPARE(backOf(f.LabelDoneBG), named("Green"));
    QCOMPARE(f.TextBoxTimeLeft->text(), QStringLiteral("00 : 00"));
    QVERIFY(f.ChangeFlag);
    // Delete needs a selected row to be enabled, and click() insists on an enabled button.
    f.ListBoxStudySessions->setCurrentRow(0);
    for (QPushButton *b : {f.ButtonSessionAdd, f.ButtonSessionDelete}) {
        messages().clear();
        click(b);
        QCOMPARE(messages().count(), 1);
        QCOMPARE(messages().last().text, QStringLiteral("Uncheck 'Done' to Add or Delete Study Sessions."));
        QCOMPARE(f.tempStudySessions.count(), 2);
    }
    QTest::mouseClick(f.CheckBoxDone, Qt::LeftButton);
    QCOMPARE(backOf(f.LabelDoneBG), named("Sienna"));
    // Unticking works the time out afresh, 120 - 75 = 45 minutes, in place of the zero that Done
    // had set.
    QCOMPARE(f.TextBoxTimeLeft->text(), QStringLiteral("00 : 45"));

    // A new assignment cannot be done before it has a session.
    frmAssignment g(newParams());
    g.show();
    g.LabelViewSessions_Click();
    messages().clear();
    QTest::mouseClick(g.CheckBoxDone, Qt::LeftButton);
    QVERIFY(!g.CheckBoxDone->isChecked());
    QCOMPARE(messages().last().text, QStringLiteral("Add a Study Session before checking 'Done'."));
}

// Picks a due date and then a session date with the one picker the two boxes share, so
// CalendarTarget() tells which of them it serves.
void TestFrmAssignment::datePicksSetTheDates()
{
    frmAssignment f(newParams());
    f.show();
    f.LabelViewSessions_Click();
    // Lets events run until the flag has dropped, for at most two seconds, before the picker is
    // opened. The same wait is needed after a pick, when isShown() is already false.
    QVERIFY(QTest::qWaitFor([&] { return !f.datePicker->CalendarOpenFlag(); }, 2000));
    // The boxes stand where the design puts them: the due date at 240, 360,
    // 2895 twips wide, its picker just below; the session date at 3120, 5280,
    // 2775 wide, its picker above, overlapping the box's top by 15 twips.
    QCOMPARE(f.TextboxDateDue->geometry(), QRect(240 / 15, 360 / 15, 2895 / 15, 315 / 15));
    // At 15 twips to the pixel this is x 208, y 352, width 185, height 21.
    QCOMPARE(f.TextboxSessionDate->geometry(), QRect(3120 / 15, 5280 / 15, 2775 / 15, 315 / 15));
    QTest::mouseClick(f.picButtonDateDue, Qt::LeftButton);
    QVERIFY(f.datePicker->isShown());
    // 675 is the due date box's top plus its height, 360 + 315, so the picker starts at pixel 45,
    // right below the box.
    QCOMPARE(f.datePicker->picCalendar->pos(), QPoint(240 / 15, 675 / 15));
    QCOMPARE(f.datePicker->PickerDate(), QDate(2026, 3, 18));
    // Tomorrow is counted from the clock's today, 10 March, and not from the 18 March the picker
    // opened on, hence the 11th.
    f.datePicker->LabelTomorrow_Click();
    QCOMPARE(f.tempAssignmentDate, QDate(2026, 3, 11));
    QCOMPARE(f.TextboxDateDue->text(), datetext::longDate(QDate(2026, 3, 11)));
    QVERIFY(f.ChangeFlag);

    QVERIFY(!f.datePicker->isShown());

    // The session date box drops the picker above itself; a session added
    // after a pick carries the picked date, and so does the next one.
    QVERIFY(QTest::qWaitFor([&] { return !f.datePicker->CalendarOpenFlag(); }, 2000));
    QTest::mouseClick(f.TextboxSessionDate, Qt::LeftButton);
    QVERIFY(f.datePicker->isShown());
    QCOMPARE(f.datePicker->CalendarTarget(), f.TextboxSessionDate);
    QCOMPARE(f.datePicker->picCalendar->pos(), QPoint(3120 / 15, 2775 / 15));
    // Read before the click, as the expected value: the index is the same cell that
    // LabelCalDate_Click(0) picks.
    const QDate picked = f.datePicker->calDates()[0]; // the first cell: a day before the month
    f.datePicker->LabelCalDate_Click(0);
    QCOMPARE(f.tempStudySessionDate, picked);
    click(f.ButtonSessionAdd);
    // Added without another pick: the session date must stay as picked and not fall back to today.
    click(f.ButtonSessionAdd);
    QCOMPARE(f.tempStudySessions.tempStudySessionDateArray,
             QStringList({datetext::format(picked), datetext::format(picked)}));
}

// fillShared() puts given values into an open new form. Unlike loading in the constructor, this
// counts as an edit.
void TestFrmAssignment::sharedFileFillsTheEditor()
{
    frmAssignment f(newParams());
    f.show();
    f.fillShared(QStringLiteral("History"), QStringLiteral("Essay"), QDate(2026, 4, 2), QStringLiteral("Report"),
                 QStringLiteral("Hard"), QStringLiteral("04 : 00"), QStringLiteral("30"), QStringLiteral("a\nb"));
    QCOMPARE(f.ComboClassNameList->currentText(), QStringLiteral("History"));
    QCOMPARE(f.TextBoxDescription->text(), QStringLiteral("Essay"));
    QCOMPARE(f.tempAssignmentDate, QDate(2026, 4, 2));
    QCOMPARE(f.ComboTypeList->currentText(), QStringLiteral("Report"));
    QCOMPARE(f.ComboDifficulty->currentText(), QStringLiteral("Hard"));
    QCOMPARE(f.ComboEstTime->currentText(), QStringLiteral("04 : 00"));
    // Time left follows the new estimate; with no sessions it is the whole four hours.
    QCOMPARE(f.TextBoxTimeLeft->text(), QStringLiteral("04 : 00"));
    QCOMPARE(f.ComboWeight->currentText(), QStringLiteral("30"));
    QCOMPARE(f.TextBoxNotes->toPlainText(), QStringLiteral("a\nb"));
    // fillShared() takes no grade, so the blank entry stays.
    QCOMPARE(f.ComboGrade->currentText(), QStringLiteral(" "));
    QVERIFY(f.ChangeFlag);

    // A class this term lacks selects nothing; the rest as before.
    frmAssignment g(newParams());
    g.show();
    g.fillShared(QStringLiteral("Latin"), QStringLiteral("Essay"), QDate(2026, 3, 18), QStringLiteral("Test"),
                 QStringLiteral("Easy"), QStringLiteral("00 : 30"), QStringLiteral("5"), QString());
    // The row stays at -1, so OK would still ask for a class.
    QCOMPARE(g.ComboClassNameList->currentIndex(), -1);
    QCOMPARE(g.ComboTypeList->currentText(), QStringLiteral("Test"));
}

// The test class has Q_OBJECT and is defined in a .cpp, so the moc output has to be included in
// this same source, after the class and outside the namespace.
BRINDLECOVE_TEST_MAIN(TestFrmAssignment)

} // namespace tst_frm_assignment
#include "tst_frm_assignment.moc"
