/*
 * Drives a real frmCourseSchedule through mouse events, key events and direct calls, then checks
 * its widgets, its public fields, the messages it shows and the result it hands back. Around each
 * test, init() puts a recording message service and a clock fixed at 15 January 2007 in place
 * before it builds the form, and cleanup() takes them down in reverse order. A typical test builds
 * its input with termParams(), passes it through show() to Form_Activate() and works the term or
 * class buttons. Class edits land in the form's class arrays on OK Class and reach the caller
 * through result() once OK has closed the form. Questions get the answers queued beforehand, and a
 * yes when none is queued.
 */
#include "calendar_box.h"
#include "date_box.h"
#include "frm_course_schedule.h"
#include "look/color_literal.h"
#include "look/drawing_surface.h"
#include "named_colors.h"
#include "popup_date_picker.h"
#include "test_main.h"
#include "test_support.h"
#include "values/date_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tst_frm_course_schedule {

using namespace termschedule;

namespace {

const QString kInfoTitle = QStringLiteral("Brindlecove");

// Builds the activation input for a term from 1 February to 31 May 2007. Class ids count up from 3
// in the order given, so "Math" and "Art" get 3 and 4, well below the NextClassID of 20 that the
// first added class receives. The name "DELETED RECORD" makes an entry that stands for a deleted
// class.
CourseScheduleParams termParams(TermEditMode mode, std::initializer_list<const char *> classNames = {})
{
    CourseScheduleParams p;
    p.EditMode = mode;
    p.tempTermName = QStringLiteral("Spring 2007");
    p.tempTermStart = QDate(2007, 2, 1);
    p.tempTermEnd = QDate(2007, 5, 31);
    int id = 3;
    // The notes carry CR LF, while the notes box is expected to show a single line feed;
    // editShowing() relies on this difference.
    for (const char *name : classNames)
        p.classes.append(id++, QString::fromLatin1(name), QStringLiteral("Navy"), QStringLiteral("Khaki"),
                         QStringLiteral("line 1\r\nline 2"));
    p.NextClassID = 20;
    // Both names count as taken in the duplicate check, including the edited term's own name,
    // which okRules() expects to pass in Edit mode.
    p.tempPreviousTermNamesArray = {QStringLiteral("Fall 2006"), QStringLiteral("Spring 2007")};
    // A new term has no earlier name. NewBasedOn carries "Spring 2007" just as Edit does, yet
    // okRules() expects that name to be refused there, so the exemption for a term's own name
    // cannot rest on this field alone.
    p.ThisTermsPreviousName = mode == TermEditMode::New ? QString() : QStringLiteral("Spring 2007");
    return p;
}

} // namespace

class TestFrmCourseSchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }
    void init()
    {
        messages = std::make_unique<RecordingMessageService>();
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2007, 1, 15), QTime(9, 0)));
        form = std::make_unique<frmCourseSchedule>();
    }
    void cleanup()
    {
        form.reset();
        clock.reset();
        messages.reset();
    }

    void controlsStandWhereTheTableSays();
    void newTermShowing();
    void editShowing();
    void okRules_data();
    void okRules();
    void nameBoxesTakeTheStoredWidths();
    void addClassWithColours();
    void duplicateClassIsRefused_data();
    void duplicateClassIsRefused();
    void classTextTheFileCannotHoldIsRefused_data();
    void classTextTheFileCannotHoldIsRefused();
    void renameAsksFirst();
    void deleteClass_data();
    void deleteClass();
    void editClassNeedsASelectedRow();
    void gridPressesOutsideTheCellsAreIgnored();
    void previewToggleKeepsTheChosenColour();
    void cancelAsksOnlyAfterChanges();
    void deleteTerm();
    void pickedDatesCountAsChanges();

private:
    // Form_Activate() fills the controls before the form becomes visible. It may run again on the
    // same form, which must then drop the state of the earlier showing;
    // editClassNeedsASelectedRow() depends on that.
    void show(const CourseScheduleParams &p)
    {
        form->Form_Activate(p);
        form->show();
    }
    // A disabled button swallows the click without a sign, so the check turns a wrong enabled
    // state into a failure that names the button. QVERIFY2 returns only from this helper: the
    // calling test is marked as failed but runs on.
    void click(QPushButton *button)
    {
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void addClass(const QString &name)
    {
        click(form->ButtonAddClass);
        form->TextBoxClassName->setText(name);
        click(form->ButtonOKClass);
    }

    // Declared in the order init() fills them. Members are destroyed in reverse, so a form still
    // alive at the end goes before the clock and the message service.
    std::unique_ptr<RecordingMessageService> messages;
    std::unique_ptr<ScopedFixedClock> clock;
    std::unique_ptr<frmCourseSchedule> form;
};

// Checks each row of the form's placement table against the live widget of that object name. A
// control that is renamed without its row fails at the lookup, and one that a layout or a later
// call has moved fails at the geometry.
void TestFrmCourseSchedule::controlsStandWhereTheTableSays()
{
    for (const Placement &p : frmCourseSchedule::placements()) {
        const auto *w = form->findChild<QWidget *>(QString::fromLatin1(p.objectName));
        QVERIFY2(w, p.objectName);
        QCOMPARE(w->geometry(), placementRect(p));
    }
}

// The name and dates passed in are ignored for a new term. The form proposes its own from the
// fixed clock: it starts on 15 January 2007 and ends 70 days later, on 26 March, under the name
// "Winter 2007".
void TestFrmCourseSchedule::newTermShowing()
{
    show(termParams(TermEditMode::New));
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlecove - New Term"));
    QCOMPARE(form->TextBoxTermName->text(), QStringLiteral("Winter 2007"));
    QCOMPARE(form->TextboxTermStart->text(), datetext::longDate(QDate(2007, 1, 15)));
    QCOMPARE(form->TextboxTermEnd->text(), datetext::longDate(QDate(2007, 3, 26)));
    QVERIFY(!form->ChangeFlag);
    // The form counts as cancelled from the start, and result() stays empty until a button such as
    // OK has closed it with an outcome. Closing it in another way therefore needs no extra step to
    // give no result.
    QVERIFY(form->CancelledFlag);
    QVERIFY(!form->ButtonDelete->isEnabled());
    QVERIFY(!form->TextBoxClassName->isEnabled() && !form->picColorGrid->isEnabled());
    QVERIFY(!form->ButtonEditClass->isEnabled());
    QVERIFY(!form->result());

    // The proposed values must pass the OK rules untouched and without a message.
    click(form->ButtonOK);
    QVERIFY(form->isHidden());
    const std::optional<CourseScheduleResult> r = form->result();
    QVERIFY(r);
    QCOMPARE(r->TermName, QStringLiteral("Winter 2007"));
    QCOMPARE(r->tempTermStart, QDate(2007, 1, 15));
    QCOMPARE(r->tempTermEnd, QDate(2007, 3, 26));
    QVERIFY(!r->DeleteFlag);
    QCOMPARE(messages->count(), 0);
}

// The deleted entry in the middle makes list rows and array positions differ, which a term without
// deleted classes would not reveal.
void TestFrmCourseSchedule::editShowing()
{
    show(termParams(TermEditMode::Edit, {"Math", "DELETED RECORD", "History"}));
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlecove - Edit Term"));
    QCOMPARE(form->TextBoxTermName->text(), QStringLiteral("Spring 2007"));
    QCOMPARE(form->TextboxTermStart->text(), datetext::longDate(QDate(2007, 2, 1)));
    QVERIFY(form->ButtonDelete->isEnabled());
    QCOMPARE(form->ComboBoxClassList->count(), 2);
    QCOMPARE(form->ComboBoxClassList->itemText(1), QStringLiteral("History"));
    // Maps list rows to positions in the class arrays. Row 1 shows "History", which sits at
    // position 2 because "DELETED RECORD" keeps position 1. Using the row itself as the position
    // would open the deleted entry.
    QCOMPARE(form->IndexClassIDArray, QList<int>({0, 2}));
    QCOMPARE(form->ComboBoxClassList->currentIndex(), 0);

    click(form->ButtonEditClass);
    QCOMPARE(form->TextBoxClassName->text(), QStringLiteral("Math"));
    QCOMPARE(form->TextBoxNotes->toPlainText(), QStringLiteral("line 1\nline 2"));
    // The name box previews the class colours: the palette's Text role takes the foreground and
    // Base the background. The arrays hold colour names, so the table has to turn them into values
    // first.
    QCOMPARE(form->TextBoxClassName->palette().color(QPalette::Text), colorFromValue(NamedColorTable::foreColorValue("Navy")));
    QCOMPARE(form->TextBoxClassName->palette().color(QPalette::Base), colorFromValue(NamedColorTable::backColorValue("Khaki")));
    QVERIFY(form->ButtonDeleteClass->isEnabled());
    // While the class editor is open, the term's buttons and the class list are locked. The class
    // has to be settled first, so OK cannot close the form over a half-edited one.
    QVERIFY(!form->ButtonOK->isEnabled() && !form->ButtonCancel->isEnabled() &&
            !form->ButtonDelete->isEnabled());
    QVERIFY(!form->ComboBoxClassList->isEnabled() && !form->ButtonAddClass->isEnabled());
}

// Each row gives a mode, a term name, the length of the term in days and the expected message,
// where an empty message means that OK accepts the term. The mode travels as an int and is cast
// back in okRules().
void TestFrmCourseSchedule::okRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("message");

    const int fresh = int(TermEditMode::New);
    // Both the dates and the name are wrong here, and the date message wins, which fixes the order
    // of the checks.
    QTest::newRow("end equal to start, no name") << fresh << "" << 0 << kEndBeforeStart;
    // One day is the shortest term accepted; 0 days is refused in the row above.
    QTest::newRow("end a day after start") << fresh << "Fall 2007" << 1 << "";
    QTest::newRow("blank name") << fresh << "  " << 70 << kEnterTermName;
    QTest::newRow("taken name") << fresh << "Fall 2006" << 70 << kDuplicateTerm;
    QTest::newRow("taken name and a trailing blank") << fresh << "Fall 2006 " << 70 << kDuplicateTerm;
    // The mark for deleted records is reserved, and using it as a term name gives the same message
    // as a duplicate.
    QTest::newRow("deleted mark") << fresh << "DELETED RECORD" << 70 << kDuplicateTerm;
    QTest::newRow("based on, copied name")
        << int(TermEditMode::NewBasedOn) << "Spring 2007" << 70 << kDuplicateTerm;
    QTest::newRow("edit, own name") << int(TermEditMode::Edit) << "Spring 2007" << 70 << "";
    QTest::newRow("a name Terms.txt cannot hold") << fresh << "\u65E5\u672C" << 70
                                                  << "These characters can't be saved: \u65E5 \u672C";
}

void TestFrmCourseSchedule::okRules()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(int, days);
    QFETCH(QString, message);
    show(termParams(TermEditMode(mode)));
    form->TextBoxTermName->setText(name);
    // Sets the end date directly rather than through the picker. It counts from the form's own
    // start, which is 15 January for a new term and 1 February when editing, so the same number of
    // days works in each mode.
    form->tempTermEnd = form->tempTermStart.addDays(days);

    click(form->ButtonOK);
    if (message.isEmpty()) {
        QCOMPARE(messages->count(), 0);
        QVERIFY(form->result());
        return;
    }
    // A refusal shows exactly one message, keeps the form open without a result and leaves the
    // typed name as it was, so the user can correct it.
    QCOMPARE(messages->count(), 1);
    QCOMPARE(messages->last().title, kInfoTitle);
    QCOMPARE(messages->last().text, message);
    QCOMPARE(messages->last().icon, MessageIcon::Information);
    QCOMPARE(messages->last().buttons, MessageButtons::Ok);
    QVERIFY(form->isVisible());
    QVERIFY(!form->result());
    QCOMPARE(form->TextBoxTermName->text(), name);
}

// Term names stop at 35 characters, class names at 25 and notes at 500. The notes limit counts a
// line break as two characters, although the box holds it as one.
void TestFrmCourseSchedule::nameBoxesTakeTheStoredWidths()
{
    show(termParams(TermEditMode::New));
    form->TextBoxTermName->clear();
    QTest::keyClicks(form->TextBoxTermName, QString(40, QLatin1Char('t')));
    QCOMPARE(form->TextBoxTermName->text().size(), 35);
    // Typing into the middle of the full box changes nothing.
    form->TextBoxTermName->setCursorPosition(5);
    QTest::keyClicks(form->TextBoxTermName, QStringLiteral("XY"));
    QCOMPARE(form->TextBoxTermName->text(), QString(35, QLatin1Char('t')));
    QCOMPARE(form->TextBoxTermName->cursorPosition(), 5);
    click(form->ButtonAddClass);
    QTest::keyClicks(form->TextBoxClassName, QString(30, QLatin1Char('c')));
    QCOMPARE(form->TextBoxClassName->text().size(), 25);
    form->TextBoxNotes->setFocus();
    pasteText(form->TextBoxNotes, QString(300, QLatin1Char('n')) + QStringLiteral("\n") +
              QString(300, QLatin1Char('m')));
    // 300 + CR LF + 198 characters fill the 500 the file keeps.
    QCOMPARE(form->TextBoxNotes->toPlainText().size(), 499);
    // Typing or pasting into the middle of the full box takes nothing off
    // its end and leaves the cursor where the typing stopped.
    const QString full = form->TextBoxNotes->toPlainText();
    QTextCursor c = form->TextBoxNotes->textCursor();
    c.setPosition(100);
    form->TextBoxNotes->setTextCursor(c);
    QTest::keyClicks(form->TextBoxNotes, QStringLiteral("xyz"));
    pasteText(form->TextBoxNotes, QStringLiteral("pasted"));
    QCOMPARE(form->TextBoxNotes->toPlainText(), full);
    QCOMPARE(form->TextBoxNotes->textCursor().position(), 100);
}

// Follows one added class from the editor to the result: it takes id 20 from NextClassID, gets a
// name, notes and both colours, and ends up last in each class array.
void TestFrmCourseSchedule::addClassWithColours()
{
    show(termParams(TermEditMode::Edit, {"Math"}));
    click(form->ButtonAddClass);
    QVERIFY(form->TextBoxClassName->isEnabled() && form->picColorGrid->isEnabled());
    QVERIFY(!form->ButtonDeleteClass->isEnabled());
    QCOMPARE(form->SelectedClassID, 20);
    QTest::keyClicks(form->TextBoxClassName, QStringLiteral("Art"));
    form->TextBoxNotes->setPlainText(QStringLiteral("Room 9\nEasel"));
    // setPlainText() leaves the cursor at the start, so without this move the typed text would
    // land before "Room 9".
    form->TextBoxNotes->moveCursor(QTextCursor::End);
    // The escape takes exactly four hex digits, so this types a no-break space followed by the
    // letters A3.
    typeText(form->TextBoxNotes, QStringLiteral("\u00A0A3"));
    // Text colour 2 by a press in the second cell, then background colour 15.
    QTest::mousePress(form->picColorGrid, Qt::LeftButton, {}, QPoint(15, 5));
    QVERIFY(form->ChangeFlag);
    // Grid presses set the text colour until this option is chosen; from then on they set the
    // background.
    QTest::mouseClick(form->OptionBackColor, Qt::LeftButton);
    // The handler takes x and y in units where a cell is 150 wide and high. Here x 10 is the first
    // column and y 151 the second row; with 14 cells to a row that is colour 14 + 1 = 15.
    form->picColorGrid_MouseDown(10, 151);
    QCOMPARE(form->EditorForeColorName, NamedColorTable::ColorNames(2));
    QCOMPARE(form->EditorBackColorName, NamedColorTable::ColorNames(15));
    QCOMPARE(form->TextBoxClassName->palette().color(QPalette::Base),
             colorFromValue(NamedColorTable::backColorValue(NamedColorTable::ColorNames(15))));

    click(form->ButtonOKClass);
    QCOMPARE(form->ComboBoxClassList->count(), 2);
    QCOMPARE(form->ComboBoxClassList->currentText(), QStringLiteral("Art"));
    QVERIFY(!form->TextBoxClassName->isEnabled());
    QCOMPARE(form->TextBoxClassName->text(), QString());
    // Accepting the class uses up id 20 and moves the counter on to 21, which the result must
    // carry along so that the next class does not get the same id.
    QCOMPARE(form->NextClassID, 21);

    click(form->ButtonOK);
    const std::optional<CourseScheduleResult> r = form->result();
    QVERIFY(r);
    QCOMPARE(r->classes.tempClassIDArray, QList<int>({3, 20}));
    QCOMPARE(r->classes.tempClassNameArray.last(), QStringLiteral("Art"));
    // Line feeds go back to CR LF, and the no-break space must survive.
    // QPlainTextEdit::toPlainText() would turn it into an ordinary space, so the notes cannot be
    // collected with that call alone.
    QCOMPARE(r->classes.tempClassNotesArray.last(), QStringLiteral("Room 9\r\nEasel\u00A0A3"));
    QCOMPARE(r->classes.tempClassForeColorArray.last(), NamedColorTable::ColorNames(2));
    QCOMPARE(r->classes.tempClassBackColorArray.last(), NamedColorTable::ColorNames(15));
    QCOMPARE(r->NextClassID, 21);
}

// The comparison ignores case and surrounding blanks. The mark of a deleted class is refused as
// well, in whatever case, since a class of that name would look like a deleted one.
void TestFrmCourseSchedule::duplicateClassIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("other case") << "math";
    QTest::newRow("blanks around") << " Math ";
    QTest::newRow("deleted class's mark") << "Deleted Record";
}

void TestFrmCourseSchedule::duplicateClassIsRefused()
{
    QFETCH(QString, name);
    show(termParams(TermEditMode::New, {"Math"}));
    click(form->ButtonAddClass);
    form->TextBoxClassName->setText(name);
    click(form->ButtonOKClass);
    QCOMPARE(messages->count(), 1);
    QCOMPARE(messages->last().text, kDuplicateClass);
    QCOMPARE(form->TextBoxClassName->text(), QString()); // the original name of an added class
    QVERIFY(form->ButtonOKClass->isEnabled());           // the class editor stays open
    QCOMPARE(form->ComboBoxClassList->count(), 1);
    QVERIFY(!form->ChangeFlag);
}

// The rows also fix the order of the checks. The first has unusable characters in both fields, but
// the message and the focus belong to the name. In the last two, the notes are refused before the
// change from "Math" to "Algebra" leads to a question.
void TestFrmCourseSchedule::classTextTheFileCannotHoldIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("a name") << "\u65E5\u672C" << "\u2615" << "These characters can't be saved: \u65E5 \u672C"
                            << "TextBoxClassName";
    QTest::newRow("a name, before the duplicate") << "Math \u2615" << "" << "These characters can't be saved: \u2615"
                                                  << "TextBoxClassName";
    // A line break has no visible character to quote, so the message names it in brackets, and CR
    // LF counts as one. In notes a line break is allowed and is not reported.
    QTest::newRow("a name with a line break, from a record")
        << "Bio\r\nLab" << "" << "These characters can't be saved: [line break]" << "TextBoxClassName";
    QTest::newRow("notes, before the rename question")
        << "Algebra" << "Room \u2116 9\n\u2615" << "These characters can't be saved: \u2116 \u2615" << "TextBoxNotes";
    // Longer notes than Classes.txt holds come only from the program (a
    // record whose lone CRs become line breaks); they are never cut.
    QTest::newRow("notes longer than the record, before the rename question")
        << "Algebra" << QString(499, QLatin1Char('n')) + QLatin1Char('\n')
        << "These notes are too long to be saved: they take 501 characters, and at most 500 can be saved (a line "
           "break takes two). Please shorten them."
        << "TextBoxNotes";
}

void TestFrmCourseSchedule::classTextTheFileCannotHoldIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    show(termParams(TermEditMode::Edit, {"Math"}));
    click(form->ButtonEditClass);
    form->TextBoxClassName->clear();
    // A control character comes only from a record: the box takes no typed one.
    if (std::ranges::any_of(name, [](QChar c) { return c.unicode() < 0x20; }))
        form->TextBoxClassName->setText(name);
    else
        typeText(form->TextBoxClassName, name);
    form->TextBoxNotes->setPlainText(notes);
    click(form->ButtonOKClass);
    QCOMPARE(messages->count(), 1);
    QCOMPARE(messages->last().text, message);
    // The class editor stays open with the text as typed.
    QVERIFY(form->ButtonOKClass->isEnabled());
    QCOMPARE(form->TextBoxClassName->text(), name);
    QCOMPARE(form->TextBoxNotes->toPlainText(), notes);
    QCOMPARE(form->focusWidget() ? form->focusWidget()->objectName() : QString(), focus);
    // A refusal must come before anything is stored: the class array still holds the old name.
    QCOMPARE(form->classes.tempClassNameArray, QStringList{QStringLiteral("Math")});
}

// Renaming a class needs a yes; changing its colours or notes does not.
void TestFrmCourseSchedule::renameAsksFirst()
{
    show(termParams(TermEditMode::Edit, {"Math"}));
    click(form->ButtonEditClass);
    form->TextBoxClassName->setText(QStringLiteral("Algebra"));
    messages->queueAnswers({MessageAnswer::No});
    click(form->ButtonOKClass);
    QCOMPARE(messages->last().text, renameClassQuestion(QStringLiteral("Math"), QStringLiteral("Algebra")));
    QCOMPARE(messages->last().buttons, MessageButtons::YesNo);
    // A no puts the old name back into the box and keeps the editor open, so the new name has to
    // be entered again below.
    QCOMPARE(form->TextBoxClassName->text(), QStringLiteral("Math"));
    QVERIFY(form->ButtonOKClass->isEnabled());

    form->TextBoxClassName->setText(QStringLiteral("Algebra"));
    click(form->ButtonOKClass); // Yes
    QCOMPARE(form->ComboBoxClassList->currentText(), QStringLiteral("Algebra"));
    // A rename keeps id 3, so whatever refers to the class by its id still finds it.
    QCOMPARE(form->classes.tempClassIDArray, QList<int>({3}));
    QVERIFY(form->ChangeFlag);

    // Colours and notes alone ask nothing.
    messages->clear();
    click(form->ButtonEditClass);
    form->picColorGrid_MouseDown(151, 10);
    click(form->ButtonOKClass);
    QCOMPARE(messages->count(), 0);
    QCOMPARE(form->classes.tempClassForeColorArray.first(), NamedColorTable::ColorNames(2));
}

// Deleting a class from a stored term takes a second question that names the class; in a new term
// one question is enough.
void TestFrmCourseSchedule::deleteClass_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("questions");
    QTest::newRow("new term: once") << int(TermEditMode::New) << 1;
    QTest::newRow("stored term: twice") << int(TermEditMode::Edit) << 2;
}

void TestFrmCourseSchedule::deleteClass()
{
    QFETCH(int, mode);
    QFETCH(int, questions);
    show(termParams(TermEditMode(mode), {"Math", "Art"}));
    form->ComboBoxClassList->setCurrentIndex(1);
    click(form->ButtonEditClass);
    click(form->ButtonDeleteClass);
    QCOMPARE(messages->count(), questions);
    QCOMPARE(messages->shown.first().text, kDeleteClass);
    if (questions == 2)
        QCOMPARE(messages->last().text, deleteClassQuestion(QStringLiteral("Art")));
    // Deletion overwrites the name with the mark instead of removing the entry, so the positions
    // of the other classes do not shift. Only the list loses a row.
    QCOMPARE(form->classes.tempClassNameArray, QStringList({"Math", "DELETED RECORD"}));
    QCOMPARE(form->ComboBoxClassList->count(), 1);
    QVERIFY(!form->ChangeFlag);

    // Nothing else changed: Cancel closes without asking.
    messages->clear();
    click(form->ButtonCancel);
    QVERIFY(form->isHidden());
    QCOMPARE(messages->count(), 0);
    QVERIFY(!form->result());
}

// The same form is shown three times, for terms with one, no and two classes. A row remembered
// from the first showing must neither enable Edit Class for the empty list nor pick the wrong
// class in the third.
void TestFrmCourseSchedule::editClassNeedsASelectedRow()
{
    // Edit a class, so that the list remembers a row across showings.
    show(termParams(TermEditMode::Edit, {"Math"}));
    click(form->ButtonEditClass);
    click(form->ButtonOKClass);
    click(form->ButtonCancel);

    // A term without classes: nothing to edit.
    show(termParams(TermEditMode::Edit));
    QCOMPARE(form->ComboBoxClassList->currentIndex(), -1);
    QVERIFY(!form->ButtonEditClass->isEnabled());
    click(form->ButtonCancel);

    // The next term's first class is selected, and Edit Class edits it.
    show(termParams(TermEditMode::Edit, {"Art", "Gym"}));
    QCOMPARE(form->ComboBoxClassList->currentIndex(), 0);
    click(form->ButtonEditClass);
    QCOMPARE(form->TextBoxClassName->text(), QStringLiteral("Art"));
}

void TestFrmCourseSchedule::gridPressesOutsideTheCellsAreIgnored()
{
    show(termParams(TermEditMode::New));
    click(form->ButtonAddClass);
    // The grid is 14 cells of 150 wide and 10 high, so it ends at 2100 and 1500. Each press lies
    // one unit beyond one edge while its other coordinate is valid, and the text colour of the
    // added class stays "Black".
    form->picColorGrid_MouseDown(2101, 10);
    form->picColorGrid_MouseDown(10, 1501);
    QCOMPARE(form->EditorForeColorName, QStringLiteral("Black"));
    QVERIFY(!form->ChangeFlag);

    // The swatches lie in their cells, in table order.
    const DrawingSurface *grid = form->picColorGrid;
    // These points are cell centres. The first is half of 150. The last is 13 * 150 + 75 = 2025
    // across and 9 * 150 + 75 = 1425 down, the 14th cell of the 10th row, which is colour 140. The
    // third point, at x 150, is on the black line between the first two cells.
    QCOMPARE(grid->pixelAt(75, 75), colorFromValue(NamedColorTable::foreColorValue(NamedColorTable::ColorNames(1))));
    QCOMPARE(grid->pixelAt(2025, 1425), colorFromValue(NamedColorTable::foreColorValue(NamedColorTable::ColorNames(140))));
    QCOMPARE(grid->pixelAt(150, 75), QColor(Qt::black));
}

// The accent button switches the text of the name box between white, labelled "W", and black,
// labelled "B". This is a preview only: the colour name that will be stored stays the one picked
// in the grid.
void TestFrmCourseSchedule::previewToggleKeepsTheChosenColour()
{
    show(termParams(TermEditMode::New));
    click(form->ButtonAddClass);
    form->picColorGrid_MouseDown(10, 10);
    QCOMPARE(form->ButtonAccentColor->text(), QStringLiteral("B"));
    click(form->ButtonAccentColor);
    QCOMPARE(form->ButtonAccentColor->text(), QStringLiteral("W"));
    QCOMPARE(form->TextBoxClassName->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(form->EditorForeColorName, NamedColorTable::ColorNames(1));
    click(form->ButtonAccentColor);
    QCOMPARE(form->ButtonAccentColor->text(), QStringLiteral("B"));
    QCOMPARE(form->TextBoxClassName->palette().color(QPalette::Text), QColor(Qt::black));
}

void TestFrmCourseSchedule::cancelAsksOnlyAfterChanges()
{
    show(termParams(TermEditMode::NewBasedOn, {"Math"}));
    // A term based on another one counts as changed from the start, so Cancel asks even though
    // nothing has been touched.
    QVERIFY(form->ChangeFlag);
    messages->queueAnswers({MessageAnswer::No});
    click(form->ButtonCancel);
    QCOMPARE(messages->last().text, kCancelChanges);
    QVERIFY(form->isVisible());

    // Escape takes the same path as the Cancel button, including the question. No answer is queued
    // this time, so the service says yes.
    QTest::keyClick(form.get(), Qt::Key_Escape); // Yes
    QVERIFY(form->isHidden());
    QVERIFY(!form->result());

    // Typing a term name is no change.
    messages->clear();
    show(termParams(TermEditMode::Edit));
    QTest::keyClicks(form->TextBoxTermName, QStringLiteral(" x"));
    form->close();
    QCOMPARE(messages->count(), 0);
}

void TestFrmCourseSchedule::deleteTerm()
{
    show(termParams(TermEditMode::Edit, {"Math"}));
    // The second question alone can stop the deletion: yes, then no, leaves the form open. Without
    // queued answers both get a yes, and the form closes with a result whose DeleteFlag is set.
    messages->queueAnswers({MessageAnswer::Yes, MessageAnswer::No});
    click(form->ButtonDelete);
    QCOMPARE(messages->count(), 2);
    QVERIFY(form->isVisible());

    messages->clear();
    click(form->ButtonDelete);
    QCOMPARE(messages->count(), 2);
    QCOMPARE(messages->shown.first().text, kDeleteTerm);
    QCOMPARE(messages->last().text, kDeleteTermSure);
    QVERIFY(form->isHidden());
    const std::optional<CourseScheduleResult> r = form->result();
    QVERIFY(r && r->DeleteFlag);
}

void TestFrmCourseSchedule::pickedDatesCountAsChanges()
{
    show(termParams(TermEditMode::Edit));
    PopupDatePicker *picker = form->datePicker;
    QVERIFY(!picker->isShown());
    // Keeps the event loop running until the picker's flag is down, for at most two seconds,
    // before the first press on the date button.
    QVERIFY(QTest::qWaitFor([picker] { return !picker->CalendarOpenFlag(); }, 2000));

    QTest::mousePress(form->picButtonEnd, Qt::LeftButton);
    QVERIFY(picker->isShown());
    QCOMPARE(picker->PickerDate(), QDate(2007, 5, 31));
    // Positions in the form's units are divided by 15 to get pixels, which gives (248, 85).
    QCOMPARE(picker->picCalendar->pos(), QPoint(3720 / 15, 1275 / 15)); // just below the end date
    // Turning the page from May to June is only browsing, so ChangeFlag has to stay down until a
    // day is clicked.
    QTest::mousePress(picker->picCalendar->LabelCalMonthUp, Qt::LeftButton);
    QTest::mouseRelease(picker->picCalendar->LabelCalMonthUp, Qt::LeftButton);
    QVERIFY(!form->ChangeFlag);
    // 1 June 2007 falls on label 5, so 16 June is label 5 + 15 = 20.
    QTest::mouseClick(picker->picCalendar->LabelCalDate[20], Qt::LeftButton); // 16 June 2007
    QVERIFY(!picker->isShown());
    QVERIFY(form->ChangeFlag);
    QCOMPARE(form->tempTermEnd, QDate(2007, 6, 16));
    QCOMPARE(form->TextboxTermEnd->text(), datetext::longDate(QDate(2007, 6, 16)));
    // Both dates share one picker, so the start date must be untouched after a pick for the end.
    QCOMPARE(form->tempTermStart, QDate(2007, 2, 1));

    click(form->ButtonOK);
    const std::optional<CourseScheduleResult> r = form->result();
    QVERIFY(r);
    QCOMPARE(r->tempTermEnd, QDate(2007, 6, 16));
}

BRINDLECOVE_TEST_MAIN(TestFrmCourseSchedule)

} // namespace tst_frm_course_schedule
#include "tst_frm_course_schedule.moc"
