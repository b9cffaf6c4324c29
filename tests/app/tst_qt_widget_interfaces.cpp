// What a screen reader gets of Qt's own buttons and line edits through the
// program's factory: everything Qt's own interfaces give, and text answers
// for every question at every offset of every kind of box, at once. Qt's own
// line edit never answers a word or a sentence at the end of its text, so
// the questions are asked in a child process with a time limit: the suite
// cannot hang.

#include "access/accessible_qt_widgets.h"
#include "accessibility.h"
#include "date_box.h"
#include "input/typing_limits.h"
#include "popup_date_picker.h"
#include "test_main.h"
#include "tile_button.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextStream>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace tst_qt_widget_interfaces {

namespace {

// Compares what the program's accessible interfaces answer with what Qt's own do: two widgets are
// set up alike, interfaces() gets one interface of each sort, and readOf() and textAnswer() turn
// the answers into strings to compare. Where the program differs on purpose, the expected answers
// are written out. Questions that might never return run in a child: runChild() starts this same
// program with one of the two arguments below, and runWithOurInterfaces() then calls
// askEveryOffset() or askQtsOwnAtTheEnd() in place of the tests. The switch
// setOwnQtWidgetInterfaces() must be set before a widget is first asked for its interface.
const char *const kAskEveryOffset = "--ask-every-offset";
const char *const kAskQtsOwn = "--ask-qts-own-at-the-end";

// The boundary kinds a reader can ask by. Both the child's sweep and the comparisons with Qt's
// answers loop over this list, so a kind left out here would go untested in both.
const QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// Texts with edges for the word and sentence rules: none at all, a single character, blanks in
// front, doubled and at the end, marks inside and after words, and letters beyond ASCII. They hold
// no line break, as they also go into one-line boxes.
const QStringList kTexts = {QString(),
                            QStringLiteral("Quiz test"),
                            QStringLiteral("Math lecture"),
                            QStringLiteral("Read pages 40-60. Then rest!  Done? "),
                            QStringLiteral("  spaced   out  "),
                            QStringLiteral("x"),
                            QStringLiteral("caf\u00e9 na\u00efve \u00fcber-long-word."),
                            QStringLiteral("Wednesday, 23 December 2026")};

// The kinds of box on a dialog: plain, password, read-only, a date box, and
// the box of an editable list.
struct Boxes
{
    // Parent of the widgets made below, directly or through the list box, so they go when it goes;
    // the pointers in `boxes` are good only as long as this struct lives.
    QDialog dialog;
    QList<QLineEdit *> boxes;

    Boxes()
    {
        auto *plain = new QLineEdit(&dialog);
        auto *password = new QLineEdit(&dialog);
        password->setEchoMode(QLineEdit::Password);
        auto *readOnly = new QLineEdit(&dialog);
        readOnly->setReadOnly(true);
        auto *picker = new PopupDatePicker(&dialog);
        auto *date = new DateBox(*picker, &dialog);
        date->setNames(QStringLiteral("TextboxDate"), QStringLiteral("picButtonDate"));
        date->setDate(QDate(2026, 12, 23));
        // The list must be made editable before its lineEdit() is asked for: until then it has
        // none and would give a null pointer.
        auto *combo = new QComboBox(&dialog);
        combo->setEditable(true);
        boxes = {plain, password, readOnly, date, combo->lineEdit()};
    }
};

// What an interface answers, as text to compare.
QString textAnswer(QAccessibleTextInterface *t, int offset, QAccessible::TextBoundaryType b, int direction)
{
    // -9 is no offset an interface would answer with, so ends that were never written show up as
    // "-9 -9" and are not mistaken for the "-1 -1" that means no such text.
    int start = -9, end = -9;
    // The direction is -1 for the piece before the offset, 1 for the piece after it and 0 for the
    // piece at it. The result reads like "5 9 [test]": start, end (one past the last character)
    // and the text, in brackets so that blanks at its ends can be seen.
    const QString text = direction < 0   ? t->textBeforeOffset(offset, b, &start, &end)
                         : direction > 0 ? t->textAfterOffset(offset, b, &start, &end)
                                         : t->textAtOffset(offset, b, &start, &end);
    return QStringLiteral("%1 %2 [%3]").arg(start).arg(end).arg(text);
}

// The child's work: every question at every offset of every box and text.
int askEveryOffset()
{
    Boxes b;
    b.dialog.show();
    int asked = 0;
    for (QLineEdit *box : std::as_const(b.boxes)) {
        for (const QString &text : kTexts) {
            box->setText(text);
            // Asked for again after each change of text, so nothing is held over from the text
            // before.
            QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(box)->textInterface();
            // Exit code 2 tells the parent that a box had no text interface, as distinct from a
            // question that never came back.
            if (!t)
                return 2;
            const int length = t->characterCount();
            for (QAccessible::TextBoundaryType boundary : kBoundaries) {
                // In IAccessible2, -2 stands for the caret and -1 for the end of the text. With
                // the 9 characters of "Quiz test" this makes 12 offsets, from -2 to 9, and with 3
                // directions and 6 boundaries 216 questions.
                for (int offset = -2; offset <= length; ++offset) {
                    for (int direction : {-1, 0, 1}) {
                        // The answer is dropped on purpose: what counts here is that the call
                        // returns. Whether the answers are right is checked by the tests that run
                        // in the parent.
                        textAnswer(t, offset, boundary, direction);
                        ++asked;
                    }
                }
            }
        }
    }
    // The parent looks for this line, so an exit code of 0 that was reached some other way does
    // not pass for a finished sweep.
    QTextStream(stdout) << "asked " << asked << Qt::endl;
    return 0;
}

// The child's work with Qt's own interface: the word at the end.
int askQtsOwnAtTheEnd()
{
    // Switched before the box is made: Qt keeps the interface it first created for an object, so a
    // later switch would not change whose interface this box has.
    setOwnQtWidgetInterfaces(false);
    QLineEdit box;
    box.setText(QStringLiteral("Quiz test"));
    box.show();
    QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&box)->textInterface();
    // Offset 9 is the length of "Quiz test", one past its last character. The line is printed only
    // if Qt's interface comes back with an answer.
    QTextStream(stdout) << textAnswer(t, 9, QAccessible::WordBoundary, 0) << Qt::endl;
    return 0;
}

// Runs this test program as a child with `argument`; false when it did not
// finish within `ms` (it is killed then).
bool runChild(const QString &argument, int ms, QByteArray *out, int *exitCode)
{
    // `out` and `exitCode` are written only when true is returned. A child that crashed still
    // counts as finished, but its exit code is given as -1, so it cannot be taken for a success.
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(testmain::selfArguments({argument}));
    child.start();
    if (!child.waitForStarted())
        return false;
    if (!child.waitForFinished(ms)) {
        // After the kill the process is waited for, so that the QProcess is not destroyed while
        // its child is still running.
        child.kill();
        child.waitForFinished();
        return false;
    }
    *out = child.readAllStandardOutput();
    *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return true;
}

// Qt's own interface for `qts`, ours for `ours`: two widgets set up alike.
std::pair<QAccessibleInterface *, QAccessibleInterface *> interfaces(QWidget *qts, QWidget *ours)
{
    // Asked with the switch off, the first widget gets Qt's interface and keeps it after the
    // switch goes back on for the second. Neither widget may have been asked for an interface
    // before, or it would still have the one it got then. The interfaces belong to Qt and last as
    // long as their widgets, so callers must not delete them.
    setOwnQtWidgetInterfaces(false);
    QAccessibleInterface *q = QAccessible::queryAccessibleInterface(qts);
    setOwnQtWidgetInterfaces(true);
    return {q, QAccessible::queryAccessibleInterface(ours)};
}

// The states, but the focus: the two widgets compared cannot both have it.
QString stateText(QAccessible::State s)
{
    // `s` is a copy, so clearing the flag leaves the interface's own answer alone.
    s.focused = false;
    QString bits;
    // The state is a set of bit fields. Reading it byte by byte takes in every flag without naming
    // any, so a flag that a newer Qt adds is compared as well.
    const auto *raw = reinterpret_cast<const unsigned char *>(&s);
    // Each byte becomes eight binary digits, a 5 for example "00000101", so a failed comparison
    // shows which bit differs.
    for (size_t i = 0; i < sizeof s; ++i)
        bits += QString::number(raw[i], 2).rightJustified(8, QLatin1Char('0'));
    return bits;
}

// Everything a reader reads of an interface but its text answers.
QStringList readOf(QAccessibleInterface *iface)
{
    QStringList read;
    // The order matters to two callers: dropDownListsReadAsQtsOwn() replaces the third entry, the
    // child count, and notesBoxesReadAsQtsOwn() takes off the last one, the attributes. Of the
    // place only x and width are read, so that two boxes standing one above the other can still
    // read alike.
    read << QString::number(iface->role()) << stateText(iface->state())
         << QString::number(iface->childCount()) << QString::number(iface->rect().x())
         << QString::number(iface->rect().width());
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                QAccessible::Help, QAccessible::Accelerator})
        read << iface->text(t);
    // Actions are listed with their keys, in the form name=keys, so a missing action, another
    // order or another key all show as a difference.
    if (QAccessibleActionInterface *a = iface->actionInterface()) {
        for (const QString &action : a->actionNames())
            read << action + QLatin1Char('=') + a->keyBindingsForAction(action).join(QLatin1Char(','));
    }
    // Only whether there is such an interface is compared, as 0 or 1; the pointers themselves
    // differ between two widgets.
    read << QString::number(iface->interface_cast(QAccessible::TextInterface) != nullptr)
         << QString::number(iface->interface_cast(QAccessible::EditableTextInterface) != nullptr)
         << QString::number(iface->interface_cast(QAccessible::ValueInterface) != nullptr);
    // In a chain of << the left side is evaluated first (since C++17), so the ends of the
    // selection are already text when attributes() writes over `s` and `e` at the end of the
    // chain. Without a selection they may stay at the 0 they start with.
    if (QAccessibleTextInterface *t = iface->textInterface()) {
        int s = 0, e = 0;
        t->selection(0, &s, &e);
        read << QString::number(t->characterCount()) << QString::number(t->cursorPosition())
             << QString::number(t->selectionCount()) << QStringLiteral("%1-%2").arg(s).arg(e)
             << t->text(0, t->characterCount()) << t->attributes(1, &s, &e);
    }
    return read;
}

} // namespace

// Only the first two tests are shielded by a child process. The others ask in this process, so
// none of them may ask Qt's own line edit for the word or the sentence at the end of its text: the
// call would not return and the suite would hang.
class TestQtWidgetInterfaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyQuestionAtEveryOffsetIsAnswered();
    void qtsOwnLineEditNeverAnswersAtTheEnd();

    void lineEditsReadAsQtsOwn_data();
    void lineEditsReadAsQtsOwn();
    void theEndOfTheTextIsAnsweredAsTextEditsDo();
    void aWordRunsToTheNextWordsStart_data();
    void aWordRunsToTheNextWordsStart();
    void notesBoxesReadAsQtsOwn_data();
    void notesBoxesReadAsQtsOwn();
    void aReaderScrollsANotesBoxToText();
    void selectedTextIsReadWhole();
    void attributeRunsCoverTheWholeText();
    void characterPlacesFollowTheText();
    void editsByAReaderChangeTheBox_data();
    void editsByAReaderChangeTheBox();
    void editsByAReaderObeyTheBoxsLimits();

    void buttonsReadAsQtsOwn_data();
    void buttonsReadAsQtsOwn();
    void buttonPressActsOnAFreeWindowOnly();

    void dropDownListsReadAsQtsOwn_data();
    void dropDownListsReadAsQtsOwn();
};

void TestQtWidgetInterfaces::everyQuestionAtEveryOffsetIsAnswered()
{
    QByteArray out;
    int exitCode = 0;
    // One minute is for the whole sweep, not for a single question; one question that never
    // returns uses it up and gives false.
    QVERIFY2(runChild(QString::fromLatin1(kAskEveryOffset), 60000, &out, &exitCode),
             "a text question did not return");
    QCOMPARE(exitCode, 0);
    QVERIFY2(out.startsWith("asked "), out.constData());
}

void TestQtWidgetInterfaces::qtsOwnLineEditNeverAnswersAtTheEnd()
{
    // What the program's interface is for: Qt's own spins on this question.
    // Should a Qt release answer it, this says so.
    QByteArray out;
    int exitCode = 0;
    // The passing result is the one where time runs out, so this test takes the full three seconds
    // each time it passes.
    const bool finished = runChild(QString::fromLatin1(kAskQtsOwn), 3000, &out, &exitCode);
    QVERIFY2(!finished, qPrintable(QStringLiteral("Qt's own line edit answered: ") + QString::fromUtf8(out)));
}

void TestQtWidgetInterfaces::lineEditsReadAsQtsOwn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const char *kinds[] = {"plain", "password", "read-only", "selected", "named", "placeholder", "date"};
    // Seven kinds with eight texts give 56 rows. The number of a kind is its place in `kinds`, and
    // lineEditsReadAsQtsOwn() tests for these numbers, so the two must be changed together.
    for (int k = 0; k < 7; ++k) {
        for (const QString &text : kTexts)
            QTest::addRow("%s, \"%s\"", kinds[k], qPrintable(text)) << k << text;
    }
}

void TestQtWidgetInterfaces::lineEditsReadAsQtsOwn()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QDialog dialog;
    PopupDatePicker picker(&dialog);
    // Both boxes come from the same steps, so a difference in what is read can only come from
    // their interfaces.
    auto make = [&]() -> QLineEdit * {
        QLineEdit *box = kind == 6 ? new DateBox(picker, &dialog) : new QLineEdit(&dialog);
        box->setText(text);
        if (kind == 1)
            box->setEchoMode(QLineEdit::Password);
        if (kind == 2)
            box->setReadOnly(true);
        if (kind == 3)
            box->setSelection(1, 4);
        if (kind == 4)
            box->setAccessibleName(QStringLiteral("Description"));
        if (kind == 5)
            box->setPlaceholderText(QStringLiteral("Type here"));
        // The caret goes to offset 2, or to the end of a shorter text: 0 for the empty one and 1
        // for "x".
        box->setCursorPosition(qMin(2, int(text.size())));
        return box;
    };
    QLineEdit *qtsBox = make();
    QLineEdit *ourBox = make();
    // Both boxes get the same place, one on top of the other, because readOf() compares their x
    // and width.
    qtsBox->setGeometry(10, 10, 150, 22);
    ourBox->setGeometry(10, 10, 150, 22);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // As the box was left once shown (a date box goes back to its start
    // when it takes the focus).
    for (QLineEdit *box : {qtsBox, ourBox}) {
        // The caret is set before the selection, since setCursorPosition() drops a selection; the
        // other way round kind 3 would be compared with nothing selected. In "Quiz test" the
        // selection is the four characters from offset 1, "uiz ".
        box->setCursorPosition(qMin(2, int(text.size())));
        if (kind == 3)
            box->setSelection(1, 4);
    }
    const auto [qts, ours] = interfaces(qtsBox, ourBox);
    // Guards the comparison below: one interface compared with itself would agree whatever it
    // said.
    QVERIFY(qts != ours);
    QCOMPARE(readOf(ours), readOf(qts));

    // Every answer Qt's gives (all but a word or a sentence at the end).
    QAccessibleTextInterface *q = qts->textInterface();
    QAccessibleTextInterface *o = ours->textInterface();
    const int length = q->characterCount();
    for (QAccessible::TextBoundaryType boundary : kBoundaries) {
        for (int offset = -2; offset <= length; ++offset) {
            for (int direction : {-1, 0, 1}) {
                // Leaves out just the two questions Qt's line edit does not return from. For "Quiz
                // test" these are the word and the sentence at offset 9; the pieces before and
                // after offset 9 are still compared, and so is the empty text, whose end is also
                // its start.
                const bool spins =
                    direction == 0 && offset == length && length > 0 &&
                    (boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary);
                if (spins)
                    continue;
                QCOMPARE(textAnswer(o, offset, boundary, direction),
                         textAnswer(q, offset, boundary, direction));
            }
        }
    }
}

void TestQtWidgetInterfaces::theEndOfTheTextIsAnsweredAsTextEditsDo()
{
    QLineEdit box;
    box.setText(QStringLiteral("Quiz test"));
    box.show();
    QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&box)->textInterface();
    // The word and the sentence that end at the caret.
    QCOMPARE(textAnswer(t, 9, QAccessible::WordBoundary, 0), QStringLiteral("5 9 [test]"));
    // The text has no full stop, so the sentence is the whole of it and gives the same answer as
    // the line.
    QCOMPARE(textAnswer(t, 9, QAccessible::SentenceBoundary, 0), QStringLiteral("0 9 [Quiz test]"));
    QCOMPARE(textAnswer(t, 9, QAccessible::LineBoundary, 0), QStringLiteral("0 9 [Quiz test]"));
    QCOMPARE(textAnswer(t, 9, QAccessible::WordBoundary, -1), QStringLiteral("5 9 [test]"));
    // Nothing follows the end, and no character stands at it: both are answered with -1 -1 and an
    // empty text, not with the last piece again.
    QCOMPARE(textAnswer(t, 9, QAccessible::WordBoundary, 1), QStringLiteral("-1 -1 []"));
    QCOMPARE(textAnswer(t, 9, QAccessible::CharBoundary, 0), QStringLiteral("-1 -1 []"));
    // The caret's offset (-2) at the end.
    box.setCursorPosition(9);
    // Asked through the caret, the question must get the same answer as at offset 9 itself, since
    // that is where the caret now stands.
    QCOMPARE(textAnswer(t, -2, QAccessible::WordBoundary, 0), QStringLiteral("5 9 [test]"));

    // A date: the year whole.
    QDialog dialog;
    PopupDatePicker picker(&dialog);
    DateBox date(picker, &dialog);
    date.setDate(QDate(2026, 12, 23));
    QAccessibleTextInterface *d = QAccessible::queryAccessibleInterface(&date)->textInterface();
    const int length = d->characterCount();
    // Only the ending of the date is pinned here. The next check relies on it: the last word can
    // be the year only if the text ends with the year.
    QVERIFY(d->text(0, length).endsWith(QLatin1String("2026")));
    // The end is compared without its offsets, which depend on how long the written date is; the
    // line below builds its expected answer from that length.
    QVERIFY(textAnswer(d, length, QAccessible::WordBoundary, 0).endsWith(QLatin1String("[2026]")));
    QCOMPARE(textAnswer(d, length, QAccessible::LineBoundary, 0),
             QStringLiteral("0 %1 [%2]").arg(length).arg(date.text()));
}

void TestQtWidgetInterfaces::aWordRunsToTheNextWordsStart_data()
{
    // A reader asks over AT-SPI for the word that starts at or before an
    // offset and runs to the next word's start; Ctrl+Right lands on that
    // start, and Orca says the word moved over from the answers. A one-line
    // box and a notes box answer alike.
    QTest::addColumn<bool>("notes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("answer");
    // In "Quiz test" the first word is 0 to 5 with its blank and the second 5 to 9. An end is one
    // past the last character, so each word ends where the next one starts.
    const QString quiz = QStringLiteral("Quiz test");
    // Two blanks, "spaced" from 2 to 8, three blanks, "out" from 11 to 14, two blanks: 16
    // characters. Blanks belong to the word before them; the two in front have none and form a
    // piece of their own, 0 to 2.
    const QString spaced = QStringLiteral("  spaced   out  ");
    // "60" starts at 14, the full stop is at 16 and "Then" starts at 18. The stop starts no word
    // of its own, so asking at 16 gives "60. " from 14 to 18.
    const QString marks = QStringLiteral("Read pages 40-60. Then");
    // The rows in this loop are made once for each sort of box with the same expected answer,
    // which holds the two to the same rule.
    for (const bool notes : {false, true}) {
        const char *box = notes ? "notes box" : "one-line box";
        QTest::addRow("%s, at the first word", box) << notes << quiz << 0 << 0 << QStringLiteral("0 5 [Quiz ]");
        QTest::addRow("%s, on the blank after it", box) << notes << quiz << 4 << 0 << QStringLiteral("0 5 [Quiz ]");
        QTest::addRow("%s, at the next word's start", box) << notes << quiz << 5 << 0 << QStringLiteral("5 9 [test]");
        QTest::addRow("%s, before the next word", box) << notes << quiz << 5 << -1 << QStringLiteral("0 5 [Quiz ]");
        QTest::addRow("%s, after the first word", box) << notes << quiz << 2 << 1 << QStringLiteral("5 9 [test]");
        QTest::addRow("%s, at the end", box) << notes << quiz << 9 << 0 << QStringLiteral("5 9 [test]");
        QTest::addRow("%s, blanks before the first word", box)
            << notes << spaced << 1 << 0 << QStringLiteral("0 2 [  ]");
        QTest::addRow("%s, a word with its blanks", box)
            << notes << spaced << 8 << 0 << QStringLiteral("2 11 [spaced   ]");
        QTest::addRow("%s, the last word with its blanks", box)
            << notes << spaced << 16 << 0 << QStringLiteral("11 16 [out  ]");
        QTest::addRow("%s, a mark after a word", box) << notes << marks << 16 << 0 << QStringLiteral("14 18 [60. ]");
    }
    // Over a line break: the word runs to the next line's first word.
    const QString lines = QStringLiteral("one two\nthree\n\nfour");
    // "two" is 4 to 7 and its line break is at 7, so the word ends at 8. "three" starts at 8 and
    // takes both breaks after it, up to "four" at 15. Only a notes box can hold such a text, hence
    // no one-line rows.
    QTest::newRow("notes box, the last word of a line") << true << lines << 4 << 0 << QStringLiteral("4 8 [two\n]");
    QTest::newRow("notes box, the next line's first word") << true << lines << 6 << 1 << QStringLiteral("8 15 [three\n\n]");
    QTest::newRow("notes box, after an empty line") << true << lines << 15 << 0 << QStringLiteral("15 19 [four]");
}

void TestQtWidgetInterfaces::aWordRunsToTheNextWordsStart()
{
    QFETCH(bool, notes);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, direction);
    QFETCH(QString, answer);
    QLineEdit line;
    NotesBox many(255);
    QWidget *box = notes ? static_cast<QWidget *>(&many) : &line;
    // The ?: is used for its effect alone: it fills the box under test, and the other one stays
    // empty and hidden.
    notes ? many.setPlainText(text) : line.setText(text);
    box->show();
    QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(box)->textInterface();
    QVERIFY(t);
    QCOMPARE(textAnswer(t, offset, QAccessible::WordBoundary, direction), answer);
}

void TestQtWidgetInterfaces::notesBoxesReadAsQtsOwn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("selected");
    for (const QString &text : kTexts)
        QTest::addRow("\"%s\"", qPrintable(text)) << text << false << false;
    const QString lines = QStringLiteral("First line of notes\nsecond\n\nand a last line long enough to wrap in "
                                         "the box, over and over again, to the end.");
    // The text has an empty line and a last paragraph wider than the box, so lines as drawn and
    // paragraphs as written are not the same pieces and both rules are put to the test.
    QTest::newRow("lines, one wrapped") << lines << false << false;
    QTest::newRow("lines, selected") << lines << false << true;
    QTest::newRow("lines, read-only") << lines << true << false;
}

// A notes box reads as Qt's own, in all but its words (a one-line box's)
// and its look (one run a paragraph, no attributes, as a one-line box).
void TestQtWidgetInterfaces::notesBoxesReadAsQtsOwn()
{
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(bool, selected);
    QDialog dialog;
    NotesBox *qtsBox = new NotesBox(255, &dialog);
    NotesBox *ourBox = new NotesBox(255, &dialog);
    for (NotesBox *box : {qtsBox, ourBox}) {
        // The comparison counts as 0 or 1, so Qt's box stands at y = 10 and ours at y = 130, below
        // the first one's end at 110. Both are fully in view in the dialog, which is 260 high.
        box->setGeometry(10, 10 + (box == ourBox) * 120, 160, 100);
        box->setPlainText(text);
        box->setReadOnly(readOnly);
    }
    dialog.resize(200, 260);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (NotesBox *box : {qtsBox, ourBox}) {
        QTextCursor cursor = box->textCursor();
        // The first setPosition() places caret and anchor at 2; the second moves the caret alone.
        // In the text of several lines the selection runs from 2 to 24 and so crosses the break at
        // offset 19.
        cursor.setPosition(qMin(2, int(text.size())));
        if (selected)
            cursor.setPosition(qMin(24, int(text.size())), QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }
    const auto [qts, ours] = interfaces(qtsBox, ourBox);
    QVERIFY(qts != ours);
    QStringList qtsRead = readOf(qts);
    QStringList ourRead = readOf(ours);
    // The last entry is the attributes at offset 1. Ours must be empty; Qt's is dropped, as the
    // two are meant to differ there.
    QCOMPARE(ourRead.takeLast(), QString());
    qtsRead.removeLast();
    // Its place aside, which differs.
    QCOMPARE(ourRead, qtsRead);

    QAccessibleTextInterface *q = qts->textInterface();
    QAccessibleTextInterface *o = ours->textInterface();
    const int length = q->characterCount();
    for (QAccessible::TextBoundaryType boundary : kBoundaries) {
        // Words are left out because a notes box follows the one-line box's rule for them, which
        // aWordRunsToTheNextWordsStart() checks.
        if (boundary == QAccessible::WordBoundary)
            continue;
        for (int offset = 0; offset <= length; ++offset) {
            for (int direction : {-1, 0, 1}) {
                QCOMPARE(textAnswer(o, offset, boundary, direction), textAnswer(q, offset, boundary, direction));
            }
        }
    }
    // Where each character is drawn, relative to its box, and back.
    const QPoint qtsAt = qtsBox->mapToGlobal(QPoint(0, 0));
    const QPoint ourAt = ourBox->mapToGlobal(QPoint(0, 0));
    for (int offset = 0; offset < length; ++offset) {
        // The rectangle is asked for before the line break is passed over, so that the question is
        // at least put for a break too, though its answer is not compared.
        const QRect r = o->characterRect(offset);
        if (text.at(offset) == QLatin1Char('\n'))
            continue;
        // The answers are in screen coordinates and the boxes stand 120 pixels apart, so each is
        // moved back by the corner of its own box before the two are compared.
        QCOMPARE(r.translated(-ourAt), q->characterRect(offset).translated(-qtsAt));
        QCOMPARE(o->offsetAtPoint(r.center()), offset);
    }
    // Its look: runs that cover the whole text.
    int covered = 0;
    // Walks the runs as a reader does, the next one from where the last ended. The step is at
    // least one character, so the loop ends whatever the interface answers. An empty text takes no
    // step and is covered with 0.
    for (int offset = 0; offset < length;) {
        int start = -1, end = -1;
        QCOMPARE(o->attributes(offset, &start, &end), QString());
        QVERIFY2(start <= offset && end > offset, qPrintable(QStringLiteral("%1: %2-%3").arg(offset).arg(start).arg(end)));
        covered = std::max(covered, end);
        offset = std::max(end, offset + 1);
    }
    QCOMPARE(covered, length);
}

void TestQtWidgetInterfaces::aReaderScrollsANotesBoxToText()
{
    // The forty lines come to 310 characters with their breaks, so the box needs a limit well
    // above the 255 used in the other tests.
    NotesBox box(2000);
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    box.setPlainText(lines.join(QLatin1Char('\n')));
    box.resize(160, 80);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&box)->textInterface();
    const int last = t->characterCount() - 1;
    // The visible part of the text in screen coordinates, the ones characterRect() answers in.
    const QRect inside(box.viewport()->mapToGlobal(QPoint(0, 0)), box.viewport()->size());
    // The last line must be out of sight at first, or finding it in view after the scrolling would
    // prove nothing.
    QVERIFY(!inside.contains(t->characterRect(last).center()));
    t->scrollToSubstring(last - 6, last);
    QVERIFY(inside.contains(t->characterRect(last).center()));
    QVERIFY(inside.contains(t->characterRect(last - 6).center()));
    // Back to the first line; the caret has not moved.
    t->scrollToSubstring(0, 4);
    QVERIFY(inside.contains(t->characterRect(0).center()));
    // setPlainText() left the caret at 0. Scrolling for a reader must not move it, as the next
    // typed character would then land somewhere else.
    QCOMPARE(box.textCursor().position(), 0);
}

void TestQtWidgetInterfaces::selectedTextIsReadWhole()
{
    QLineEdit box;
    box.setText(QStringLiteral("Math lecture"));
    box.show();
    box.selectAll();
    QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&box)->textInterface();
    int start = -1, end = -1;
    QCOMPARE(t->selectionCount(), 1);
    t->selection(0, &start, &end);
    QCOMPARE(start, 0);
    // "Math lecture" has 12 characters; the end is one past the last, so text(start, end) can be
    // called with the answer as it is.
    QCOMPARE(end, 12);
    QCOMPARE(t->text(start, end), QStringLiteral("Math lecture"));
    QCOMPARE(t->cursorPosition(), 12);
    // selectAll() leaves the caret at the end, so a reader asking for the caret's line asks at
    // offset 12, past the last character, and must still get the line.
    QCOMPARE(textAnswer(t, t->cursorPosition(), QAccessible::LineBoundary, 0),
             QStringLiteral("0 12 [Math lecture]"));
    // Selected backwards: the same text.
    box.setCursorPosition(12);
    box.cursorBackward(true, 12);
    // The caret is now at 0 and the anchor at 12, the reverse of selectAll(); the text read from
    // the answer must not depend on that.
    t->selection(0, &start, &end);
    QCOMPARE(t->text(start, end), QStringLiteral("Math lecture"));
}

void TestQtWidgetInterfaces::attributeRunsCoverTheWholeText()
{
    // Orca speaks a line or a selection as the attribute runs it is made
    // of: from the first offset, each run from where the last one ended.
    // Runs that end where they start lost the last character ("Math
    // lectur", "December 16, 202").
    for (const QString &text : {QStringLiteral("Math lecture"), QStringLiteral("Wednesday, December 16, 2026"),
                                QStringLiteral("x")}) {
        QLineEdit box;
        box.setText(text);
        QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&box)->textInterface();
        int covered = 0;
        for (int offset = 0; offset < t->characterCount();) {
            int start = -1, end = -1;
            // An empty string says there are no attributes to tell of, yet the run must still have
            // its ends, because a reader goes by those.
            QCOMPARE(t->attributes(offset, &start, &end), QString());
            // For "x" the only good answer is 0 to 1. A run from 0 to 0 fails here, since its end
            // is not past the offset asked about.
            QVERIFY2(start <= offset && end > offset, qPrintable(QStringLiteral("%1: %2-%3").arg(offset).arg(start).arg(end)));
            covered = std::max(covered, end);
            offset = std::max(end, offset + 1);
        }
        QCOMPARE(t->text(0, covered), text);
    }
}

void TestQtWidgetInterfaces::characterPlacesFollowTheText()
{
    QLineEdit box;
    box.setText(QStringLiteral("Read pages 40-60"));
    // Wide enough for the 16 characters, so the box does not scroll and each of them can be
    // expected inside it.
    box.resize(200, 24);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&box)->textInterface();
    const QRect inside(box.mapToGlobal(QPoint(0, 0)), box.size());
    int lastX = -1;
    for (int i = 0; i < t->characterCount(); ++i) {
        const QRect r = t->characterRect(i);
        QVERIFY2(inside.contains(r.center()), qPrintable(QString::number(i)));
        // Each character must start further right than the one before. Answers that gave the same
        // rectangle for two characters would fail here.
        QVERIFY(r.x() > lastX);
        lastX = r.x();
        // The point of a character is its offset.
        QCOMPARE(t->offsetAtPoint(QPoint(r.x() + 1, r.center().y())), i);
    }
    // The offset after the last character is a place for the caret but has no character, so its
    // rectangle is empty.
    QCOMPARE(t->characterRect(t->characterCount()), QRect());
}

void TestQtWidgetInterfaces::editsByAReaderChangeTheBox_data()
{
    QTest::addColumn<bool>("notes");
    QTest::newRow("one-line box") << false;
    QTest::newRow("notes box") << true;
}

void TestQtWidgetInterfaces::editsByAReaderChangeTheBox()
{
    QFETCH(bool, notes);
    QLineEdit line;
    NotesBox many(255);
    QWidget *box = notes ? static_cast<QWidget *>(&many) : &line;
    // Reads the text back from the widget itself and not through the interface, so that an
    // interface that only claimed to have made an edit would be found out.
    const auto shown = [&] { return notes ? many.toPlainText() : line.text(); };
    notes ? many.setPlainText(QStringLiteral("Quiz test")) : line.setText(QStringLiteral("Quiz test"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QAccessibleEditableTextInterface *e = iface->editableTextInterface();
    QVERIFY(e);
    // "zes" goes in after the four characters of "Quiz", which gives "Quizzes test".
    e->insertText(4, QStringLiteral("zes"));
    QCOMPARE(shown(), QStringLiteral("Quizzes test"));
    // Ends are one past the last character: 0 to 7 is "Quizzes", and 4 to 9 in "Exam test" is the
    // blank with "test".
    e->replaceText(0, 7, QStringLiteral("Exam"));
    QCOMPARE(shown(), QStringLiteral("Exam test"));
    e->deleteText(4, 9);
    QCOMPARE(shown(), QStringLiteral("Exam"));
    iface->setText(QAccessible::Value, QStringLiteral("Essay"));
    QCOMPARE(shown(), QStringLiteral("Essay"));
    // The first argument is the number of the selection, of which these boxes have one. In "Essay"
    // 1 to 3 is "ss".
    iface->textInterface()->setSelection(0, 1, 3);
    QCOMPARE(notes ? many.textCursor().selectedText() : line.selectedText(), QStringLiteral("ss"));
    iface->textInterface()->setCursorPosition(2);
    QCOMPARE(iface->textInterface()->cursorPosition(), 2);
    QCOMPARE(notes ? many.textCursor().position() : line.cursorPosition(), 2);
    // Each edit is an undo step of the box's own, as typing is.
    QVERIFY(QMetaObject::invokeMethod(box, "undo"));
    // One step back from "Essay" is "Exam", the text that setting the value replaced. Selecting
    // and moving the caret came in between but are no steps. undo() is called by name because
    // `box` is a plain QWidget pointer, and QWidget has no such method.
    QCOMPARE(shown(), QStringLiteral("Exam"));
}

void TestQtWidgetInterfaces::editsByAReaderObeyTheBoxsLimits()
{
    // A box that takes eight characters keeps what fits of a reader's
    // insertion, as of a paste, and as one line.
    QLineEdit limited;
    limitTyping(&limited, 8);
    limited.setText(QStringLiteral("Quiz"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&limited);
    // Four of the eight characters are taken, so four more fit: the blank, "on" and the line
    // break, which a one-line box turns into a blank. The result ends in that blank.
    iface->editableTextInterface()->insertText(4, QStringLiteral(" on\nfractions"));
    QCOMPARE(limited.text(), QStringLiteral("Quiz on "));
    iface->setText(QAccessible::Value, QStringLiteral("A longer description"));
    // Setting the whole value is cut at the limit as well: "A longer" is exactly eight characters.
    // One undo then brings back the text from before.
    QCOMPARE(limited.text(), QStringLiteral("A longer"));
    limited.undo();
    QCOMPARE(limited.text(), QStringLiteral("Quiz on "));
    // A notes box of twenty characters as stored (a line break takes two).
    NotesBox notes(20);
    notes.setPlainText(QStringLiteral("Quiz"));
    QAccessibleInterface *many = QAccessible::queryAccessibleInterface(&notes);
    // "Quiz on" is 7 characters, the break counts as 2 and "fractions, " is 11, together 20;
    // "chapter 5" no longer fits.
    many->editableTextInterface()->insertText(4, QStringLiteral(" on\nfractions, chapter 5"));
    QCOMPARE(notes.toPlainText(), QStringLiteral("Quiz on\nfractions, "));
    // The cut insertion is a single undo step, so one undo leads straight back to "Quiz".
    notes.undo();
    QCOMPARE(notes.toPlainText(), QStringLiteral("Quiz"));
    notes.setReadOnly(true);
    // The interface was fetched while the box could still be typed in. An edit through it has to
    // look at the box as it is now, since a reader may hold it for long.
    many->editableTextInterface()->replaceText(0, 4, QStringLiteral("Essay"));
    many->setText(QAccessible::Value, QStringLiteral("Essay"));
    QCOMPARE(notes.toPlainText(), QStringLiteral("Quiz"));

    // A box that cannot be typed in takes no edit.
    QLineEdit readOnly;
    readOnly.setText(QStringLiteral("Wednesday, December 16, 2026"));
    readOnly.setReadOnly(true);
    QAccessibleInterface *date = QAccessible::queryAccessibleInterface(&readOnly);
    // A read-only box still has an editable text interface to call. The three ways of changing the
    // text must each leave it as it was.
    date->editableTextInterface()->replaceText(0, 9, QStringLiteral("Someday"));
    date->editableTextInterface()->deleteText(0, 5);
    date->setText(QAccessible::Value, QStringLiteral("2026/13/45"));
    QCOMPARE(readOnly.text(), QStringLiteral("Wednesday, December 16, 2026"));
}

void TestQtWidgetInterfaces::buttonsReadAsQtsOwn_data()
{
    QTest::addColumn<int>("kind");
    // The numbers are told apart in buttonsReadAsQtsOwn(): 0 to 6 are push buttons, 7 and 8 check
    // boxes, 9 a radio button and 10 a tile. A new row needs its branch there, or it becomes a
    // plain push button.
    QTest::newRow("push button") << 0;
    QTest::newRow("push button with a key") << 1;
    QTest::newRow("default push button") << 2;
    QTest::newRow("toggle push button, checked") << 3;
    QTest::newRow("push button with a menu") << 4;
    QTest::newRow("disabled push button") << 5;
    QTest::newRow("named push button") << 6;
    QTest::newRow("check box") << 7;
    QTest::newRow("check box, partly") << 8;
    QTest::newRow("radio button") << 9;
    QTest::newRow("tile button") << 10;
}

void TestQtWidgetInterfaces::buttonsReadAsQtsOwn()
{
    QFETCH(int, kind);
    // Each in a dialog of its own: a dialog has one default button, and a
    // group one choice.
    QDialog qtsDialog;
    QDialog ourDialog;
    // One menu serves both buttons of the row; neither button owns it.
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    auto make = [&](QDialog &dialog) -> QAbstractButton * {
        QAbstractButton *b = nullptr;
        if (kind == 7 || kind == 8) {
            auto *box = new QCheckBox(QStringLiteral("&Done"), &dialog);
            if (kind == 8) {
                box->setTristate(true);
                box->setCheckState(Qt::PartiallyChecked);
            }
            b = box;
        } else if (kind == 9) {
            b = new QRadioButton(QStringLiteral("Daily"), &dialog);
            b->setChecked(true);
        } else if (kind == 10) {
            b = new TileButton(QStringLiteral("New Assignment"), QImage(), &dialog);
        } else {
            // In a caption & marks the key and && is a plain ampersand, so this one reads "Save &
            // Close" with S as its key.
            auto *push =
                new QPushButton(kind == 1 ? QStringLiteral("&Save && Close") : QStringLiteral("OK"), &dialog);
            if (kind == 2)
                push->setDefault(true);
            if (kind == 3) {
                push->setCheckable(true);
                push->setChecked(true);
            }
            if (kind == 4)
                push->setMenu(&menu);
            if (kind == 5)
                push->setEnabled(false);
            if (kind == 6)
                push->setAccessibleName(QStringLiteral("Save the event"));
            // The shortcut set here replaces the one made from the caption. Kind 1 is given none,
            // which leaves the & in its caption as the only sign of a key; the other push buttons
            // have Ctrl+S.
            push->setShortcut(kind == 1 ? QKeySequence() : QKeySequence(QStringLiteral("Ctrl+S")));
            b = push;
        }
        b->setGeometry(10, 10, 120, 26);
        return b;
    };
    QAbstractButton *qtsButton = make(qtsDialog);
    QAbstractButton *ourButton = make(ourDialog);
    for (QDialog *dialog : {&qtsDialog, &ourDialog}) {
        // Both dialogs are asked for the same place on the screen, one over the other, so that the
        // buttons' screen rectangles can be compared.
        dialog->setGeometry(40, 40, 300, 120);
        dialog->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&qtsDialog));
    QVERIFY(QTest::qWaitForWindowExposed(&ourDialog));
    const auto [qts, ours] = interfaces(qtsButton, ourButton);
    QVERIFY(qts != ours);
    QCOMPARE(readOf(ours), readOf(qts));
    // readOf() leaves out y and height, so the whole rectangle is compared here.
    QCOMPARE(ours->rect(), qts->rect());
}

void TestQtWidgetInterfaces::buttonPressActsOnAFreeWindowOnly()
{
    QWidget window;
    auto *push = new QPushButton(QStringLiteral("Go"), &window);
    auto *box = new QCheckBox(QStringLiteral("Done"), &window);
    window.show();
    int clicks = 0;
    connect(push, &QPushButton::clicked, this, [&] { ++clicks; });
    // Both action interfaces are fetched while the window is free and used again while it is
    // blocked, as by a reader that holds on to them.
    QAccessibleActionInterface *press = QAccessible::queryAccessibleInterface(push)->actionInterface();
    QAccessibleActionInterface *toggle = QAccessible::queryAccessibleInterface(box)->actionInterface();
    {
        // The modal dialog blocks the window until the end of this scope, where its destructor
        // sets the window free again.
        QDialog blocker(&window);
        blocker.setWindowModality(Qt::ApplicationModal);
        blocker.show();
        press->doAction(QAccessibleActionInterface::pressAction());
        toggle->doAction(QAccessibleActionInterface::toggleAction());
        // A press may take effect only after doAction() has returned, so some time must pass
        // before it can be said that nothing happened.
        QTest::qWait(300);
        QCOMPARE(clicks, 0);
        QVERIFY(!box->isChecked());
    }
    // The same interfaces now act, which shows that it was the dialog that held the presses back
    // before. The click is waited for, as it may come later than the call.
    press->doAction(QAccessibleActionInterface::pressAction());
    toggle->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(clicks, 1);
    QVERIFY(box->isChecked());
}

void TestQtWidgetInterfaces::dropDownListsReadAsQtsOwn_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("named");
    // A current index of -1 means that no item is chosen. The rows cover the list open and closed,
    // each with and without a choice.
    QTest::newRow("closed, the first item chosen") << false << 0 << false;
    QTest::newRow("closed, none chosen") << false << -1 << false;
    QTest::newRow("open, the second item chosen") << true << 1 << false;
    QTest::newRow("open, none chosen, items named") << true << -1 << true;
}

void TestQtWidgetInterfaces::dropDownListsReadAsQtsOwn()
{
    QFETCH(bool, open);
    QFETCH(int, current);
    QFETCH(bool, named);
    // Two lists alike, each in a window of its own: only one list can be
    // open at a time, so each is read while it alone is open.
    const auto read = [&](bool own) {
        // Whose interface the list gets is settled when it is first asked
        // for, which opening it may do.
        setOwnQtWidgetInterfaces(own);
        // Turns the switch back on however the lambda is left, the early returns included;
        // otherwise the tests that follow would be given Qt's interfaces.
        const auto restore = qScopeGuard([] { setOwnQtWidgetInterfaces(true); });
        QDialog dialog;
        dialog.setGeometry(40, 40, 300, 120);
        auto *box = new QComboBox(&dialog);
        box->setGeometry(10, 10, 150, 24);
        box->addItems({QStringLiteral("Homework"), QStringLiteral("Quiz"), QStringLiteral("Test"),
                       QStringLiteral("Project")});
        // An item that cannot be chosen.
        box->setItemData(3, 0, Qt::UserRole - 1);
        // These roles hold what a reader is told in place of, or besides, the text shown: item 1
        // shows "Quiz" but is named "A quiz", and item 2 has a description.
        if (named) {
            box->setItemData(1, QStringLiteral("A quiz"), Qt::AccessibleTextRole);
            box->setItemData(2, QStringLiteral("Worth a third"), Qt::AccessibleDescriptionRole);
        }
        box->setCurrentIndex(current);
        dialog.show();
        QStringList seen;
        // A failure is written into the list instead of checked with QVERIFY, whose bare return
        // does not compile in a lambda that returns a value.
        if (!QTest::qWaitForWindowExposed(&dialog))
            return seen << QStringLiteral("not shown");
        if (open) {
            box->showPopup();
            // The open list is a window of its own, apart from the dialog, and is waited for
            // separately; places read before it is up would not be settled.
            if (!QTest::qWaitForWindowExposed(box->view()->window()))
                return seen << QStringLiteral("not open");
        }
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box->view());
        // Adds what readOf() leaves out. Here y and height can be compared, because the two
        // dialogs are shown one after the other at the same place.
        seen << readOf(list) << QString::number(list->rect().y()) << QString::number(list->rect().height())
             << QString::number(list->parent() ? list->parent()->role() : -1)
             << QString::number(list->window() != nullptr) << QString::number(list->tableInterface() != nullptr);
        if (QAccessibleTableInterface *table = list->tableInterface()) {
            seen << QStringLiteral("table %1x%2 selected %3 %4")
                        .arg(table->rowCount())
                        .arg(table->columnCount())
                        .arg(table->selectedCellCount())
                        .arg(table->selectedRowCount());
        }
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *item = list->child(i);
            // A missing item is noted and passed over, so it shows up as a difference between the
            // two lists instead of ending the run with a crash.
            if (!item) {
                seen << QStringLiteral("no item %1").arg(i);
                continue;
            }
            const QRect r = item->rect();
            // The focus is added by hand, since readOf() drops it: there, two widgets in one
            // window could not both have it, while here each list is read alone. The checks after
            // the place test the links between item and list in both directions, and that asking
            // for the same child twice gives the same object.
            seen << QStringLiteral("item %1").arg(i) << readOf(item) << QString::number(item->state().focused)
                 << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                 << QString::number(item->parent() == list) << QString::number(list->indexOfChild(item))
                 << QString::number(list->child(i) == item) << QString::number(item->window() != nullptr)
                 << QString::number(item->object() != nullptr);
            if (QAccessibleTableCellInterface *cell = item->tableCellInterface()) {
                // Here row and column must match, and table() must lead back to this same list and
                // not to a second interface for it.
                seen << QStringLiteral("cell %1,%2 %3 %4")
                            .arg(cell->rowIndex())
                            .arg(cell->columnIndex())
                            .arg(cell->isSelected())
                            .arg(cell->table() == list);
            }
        }
        if (open)
            box->hidePopup();
        return seen;
    };
    // The first dialog is gone before the second is made, so the two lists are never open
    // together.
    const QStringList qts = read(false);
    const QStringList ours = read(true);
    // Guards against two short lists that agree, such as "not shown" twice, which would pass
    // without anything having been compared.
    QVERIFY(qts.size() > 40);
    if (open) {
        QCOMPARE(ours, qts);
        return;
    }
    // Closed, the list counts no items for a reader; the rest reads as Qt's.
    QStringList expected = qts.first(qts.indexOf(QStringLiteral("item 0")));
    // The part before "item 0" is what is told of the list itself: its readOf() entries, place,
    // parent, window and table.
    QVERIFY(expected.size() > 5);
    // Entries 0 and 1 are the role and the state, so entry 2 is the child count. The table's line
    // is left as Qt gives it, rows included.
    expected[2] = QStringLiteral("0"); // its child count, readOf()
    QCOMPARE(ours, expected);
}

namespace {

int runWithOurInterfaces(int argc, char *argv[])
{
    // The application object comes first, since arguments() needs it, and the factory before any
    // widget is made, so that the first interface asked for already comes from the program.
    QApplication app(argc, argv);
    QAccessible::installFactory(brindlecoveAccessible);
    const QStringList args = QCoreApplication::arguments();
    // The child's arguments are dealt with before QTest::qExec(), which would refuse an option it
    // does not know. The returned value becomes the exit code that runChild() reports.
    if (args.contains(QString::fromLatin1(kAskEveryOffset)))
        return askEveryOffset();
    if (args.contains(QString::fromLatin1(kAskQtsOwn)))
        return askQtsOwnAtTheEnd();
    TestQtWidgetInterfaces test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

} // namespace

BRINDLECOVE_TEST_RUNNER(runWithOurInterfaces)

} // namespace tst_qt_widget_interfaces

#include "tst_qt_widget_interfaces.moc"
