/*
 * Drives two kinds of size-limited text box through scripted user input and checks what text
 * remains and what undo brings back. In the table tests a row names the kind of box, a starting
 * text and a list of short step texts; a fresh Box takes the text as a program would set it, plays
 * the steps through typingStep() and is compared with the expected text. Two more tests play
 * random steps from fixed seeds, one against the limit and one beside an unlimited Qt box. The
 * last test calls fittingStart() with no box at all. The clipboard outlives each box, so a bare
 * "paste" step depends on what was copied before it.
 */
#include "dialogs/dialog_support.h"
#include "input/typing_limits.h"
#include "test_main.h"
#include "test_support.h"
#include "typing_steps.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <memory>

namespace tst_typing_limits {

// The two typing limits, driven as a user drives them: keys (Undo and Redo
// included), pastes, drops and input-method commits. What does not fit is
// refused before it enters the box, so Undo and Redo only ever reach texts
// that fit.
namespace {

constexpr int kWidth = 20;
// Has to be exactly kWidth characters long: the rows treat it as a full box, and cut it with
// left(18) or left(19) to leave two or one free.
const QString kFull = QStringLiteral("ABCDEFGHIJKLMNOPQRST");

// A notes box (a line break takes two) or a one-line box with a typing
// limit, of kWidth characters, shown.
class Box
{
public:
    // Any kind other than "notes" gives the one-line box, so a misspelt kind in a table would
    // quietly test the wrong widget.
    explicit Box(const QString &kind)
    {
        if (kind == QLatin1String("notes")) {
            // The notes box takes its limit in its constructor, while the one-line box is a stock
            // QLineEdit that limitTyping() fits with one afterwards.
            m_notes = new NotesBox(kWidth);
            m_widget.reset(m_notes);
        } else {
            m_line = new QLineEdit;
            limitTyping(m_line, kWidth);
            m_widget.reset(m_line);
        }
        m_widget->resize(400, 200);
        m_widget->show();
    }

    QWidget *widget() const { return m_widget.get(); }
    bool isNotes() const { return m_notes; }

    // Sets the text as the program does, not as typing, so it may be longer than the limit;
    // several rows start from 25 characters in a box for 20.
    void setText(const QString &text)
    {
        if (m_notes)
            m_notes->setPlainText(text);
        else
            m_line->setText(text);
    }
    QString text() const { return m_notes ? typedNotes(m_notes) : m_line->text(); }
    // As the record would hold it.
    qsizetype storedLength() const { return m_notes ? storedNotesLength(text()) : text().size(); }

    // A step is a small command text: a name, then perhaps a repeat count as in "right*5", or
    // arguments after a colon as in "paste:12345".
    void run(const QString &step) { typingStep(m_widget.get(), step); }

private:
    // The sole owner of the widget. The two pointers below only give typed access to the same
    // object, and exactly one of them is set, which is how the other methods tell the kinds apart.
    std::unique_ptr<QWidget> m_widget;
    NotesBox *m_notes = nullptr;
    QLineEdit *m_line = nullptr;
};

} // namespace

class TestTypingLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    // Qt Test pairs each test with its table by name, the table's slot being the test's name plus
    // "_data", so the two must be renamed together.
    void insertionsKeepWhatFits_data();
    void insertionsKeepWhatFits();
    void undoNeverPassesTheLimit_data();
    void undoNeverPassesTheLimit();
    void contextMenuPasteKeepsWhatFits();
    void aPasteIsAnUndoStepOfItsOwn_data();
    void aPasteIsAnUndoStepOfItsOwn();
    void withRoomTheBoxesEditAsPlainBoxes_data();
    void withRoomTheBoxesEditAsPlainBoxes();
    void fittingStartNeverSplits_data();
    void fittingStartNeverSplits();
};

void TestTypingLimits::insertionsKeepWhatFits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");

    // Seventeen characters, so an insertion of "12345" after "ABC" keeps "123" and loses "45",
    // which gives with123.
    const QString part = QStringLiteral("ABCDEFGHIJKLMNOPQ"); // 3 free
    const QString with123 = QStringLiteral("ABC123DEFGHIJKLMNOPQ");
    for (const char *kind : {"notes", "line"}) {
        // Starts a row and already fills its "kind" column, so each use below streams only the
        // other three: before, steps, after. The kind in the row name keeps the names distinct
        // between the two passes of the loop.
        const auto row = [kind](const char *name) -> QTestData & { return QTest::addRow("%s: %s", kind, name) << QString::fromLatin1(kind); };
        // Refused typing must leave nothing in the undo history: with all of XYZ turned away,
        // neither the undos nor the redo may change the text.
        row("typing in a full box, undo twice, redo")
            << kFull << QStringList{"home", "right*5", "type:XYZ", "undo*2", "redo"} << kFull;
        row("typing at the end of a full box, undo twice")
            << kFull << QStringList{"end", "type:XYZ", "undo*2"} << kFull;
        // The three selected characters count as free room because the typing replaces them: x, y
        // and z fit, w does not.
        row("typing over a selection takes its room") << kFull << QStringList{"home", "sel*3", "type:xyzw"}
                                                      << QStringLiteral("xyzDEFGHIJKLMNOPQRST");
        // More undos and redos than there are steps, so both ends of the history are reached and
        // overrun.
        row("undo and redo move between texts that fit")
            << kFull << QStringList{"home", "sel*3", "type:xyzw", "undo*5", "redo*5"}
            << QStringLiteral("xyzDEFGHIJKLMNOPQRST");
        // Deleting A and B frees two places, so 1 and 2 go in and 345 is refused; six undos are
        // more than enough to get back to the full text.
        row("deleted room is typed into, undo gives the deleted back")
            << kFull << QStringList{"home", "del*2", "type:12345", "undo*6"} << kFull;
        row("a paste keeps what fits") << part << QStringList{"home", "right*3", "paste:12345"} << with123;
        row("a paste undone and redone") << part << QStringList{"home", "right*3", "paste:12345", "undo", "redo"}
                                         << with123;
        row("a paste into a full box, undone") << kFull << QStringList{"end", "paste:12345", "undo*2"} << kFull;
        row("a drop keeps what fits") << part << QStringList{"drop:3:12345"} << with123;
        row("a drop undone") << part << QStringList{"drop:3:12345", "undo"} << part;
        row("a drop into a full box") << kFull << QStringList{"drop:5:XYZ", "undo"} << kFull;
        row("an input-method commit keeps what fits") << part << QStringList{"home", "right*3", "im:12345"}
                                                      << with123;
        row("an input-method commit into a full box, undone")
            << kFull << QStringList{"home", "right*5", "im:XYZ", "undo*2", "redo"} << kFull;
        row("an input-method commit over a selection")
            << kFull << QStringList{"home", "sel*2", "im:123"} << QStringLiteral("12CDEFGHIJKLMNOPQRST");
        // The emoji is two UTF-16 units. After x only one unit is free, so the pair is left out
        // whole and the box ends at 19, not 20.
        row("never half a surrogate pair") << kFull.left(18) << QStringList{"end", "paste:x\U0001F600"}
                                           << QString(kFull.left(18) + QLatin1Char('x'));
        // From 25 characters, x is refused, the backspace leaves 24, and y is refused too, since
        // 24 is still above 20. Room made by deleting counts only once the text is below the
        // limit.
        row("a longer text set by the program can shrink but not grow")
            << QString(kFull + QStringLiteral("UVWXY")) << QStringList{"end", "type:x", "bs", "type:y"}
            << QString(kFull + QStringLiteral("UVWX"));
        // One key event can carry several characters. With 17 + 2 in the box only the a of "ab"
        // fits, and a single undo must then take away "XYa" together.
        row("a key cut to fit joins the typing before it, as typing does")
            << part << QStringList{"end", "type:XY", "key:ab", "undo"} << part;
        row("a key with a control character joins the typing before it")
            << QStringLiteral("ab") << QStringList{"end", "type:XY", "key:x\x01", "undo"} << QStringLiteral("ab");
        // Undo may go back above the limit here, because the 25 characters were the starting text
        // and not something typed.
        row("undo gives back the program's longer text")
            << QString(kFull + QStringLiteral("UVWXY")) << QStringList{"end", "bs", "type:y", "undo*3"}
            << QString(kFull + QStringLiteral("UVWXY"));
    }
    const auto notes = [](const char *name) -> QTestData & { return QTest::addRow("notes: %s", name) << QStringLiteral("notes"); };
    // At 19 only one place is free, so the break is refused whole; x then takes that place and y
    // finds none.
    notes("a line break takes two") << kFull.left(19) << QStringList{"end", "enter", "type:xy"}
                                    << QString(kFull.left(19) + QLatin1Char('x'));
    notes("a line break that fits") << kFull.left(18) << QStringList{"end", "enter", "type:x"}
                                    << QString(kFull.left(18) + QLatin1Char('\n'));
    // 17 + 1 for the a + 2 for the break makes 20, so b is cut. Were CR and LF two breaks, the
    // text would not come out as one line end.
    notes("a pasted CR LF is one line break") << part << QStringList{"end", "paste:a\r\nb"}
                                              << QString(part + QStringLiteral("a\n"));
    // The cut keeps a leading part and doesn't skip ahead: after a one place is left, the break
    // needs two, and b is dropped as well although it would fit alone.
    notes("a dropped line break that does not fit is left out")
        << kFull.left(18) << QStringList{"drop:18:a\nb"} << QString(kFull.left(18) + QLatin1Char('a'));
    // The numbers are the selection's start and end and the target, all counted in the text before
    // the drag. The word needs five places and only three are free, so the move works only if the
    // room it leaves behind is counted.
    notes("a drag inside a nearly full box moves the word whole")
        << QStringLiteral("alpha three omega") << QStringList{"drag:6:11:17"} << QStringLiteral("alpha  omegathree");
    notes("a drag inside is one undo step") << QStringLiteral("alpha three omega")
                                            << QStringList{"drag:6:11:17", "undo"} << QStringLiteral("alpha three omega");
    notes("a drag inside a full box, undone and redone")
        << kFull << QStringList{"drag:0:3:10", "undo", "redo"} << QStringLiteral("DEFGHIJABCKLMNOPQRST");
    notes("a drag towards the start of a full box")
        << kFull << QStringList{"drag:15:20:2"} << QStringLiteral("ABPQRSTCDEFGHIJKLMNO");
    // A move adds nothing, so it must lose nothing even when the text is already five characters
    // over the limit.
    notes("a drag inside a longer text set by the program keeps every character")
        << QString(kFull + QStringLiteral("UVWXY")) << QStringList{"drag:0:5:25"}
        << QStringLiteral("FGHIJKLMNOPQRSTUVWXYABCDE");
    notes("a no-break space dragged inside stays one")
        << QStringLiteral("ab\u00A0cd efgh") << QStringList{"drag:0:5:10"} << QStringLiteral(" efghab\u00A0cd");
    notes("a no-break space copied and pasted stays one")
        << QStringLiteral("ab\u00A0cd") << QStringList{"home", "sel*3", "copy", "end", "paste"} << QStringLiteral("ab\u00A0cdab\u00A0");
    notes("a line break dragged inside a full box moves whole")
        << QStringLiteral("ABCDEFGH\nIJKLMNOP") << QStringList{"drag:7:10:17"}
        << QStringLiteral("ABCDEFGJKLMNOPH\nI");
    notes("a word dragged to another line of nearly full notes")
        << QStringLiteral("alpha three\nomega") << QStringList{"drag:6:11:17", "undo", "redo"}
        << QStringLiteral("alpha \nomegathree");
    const auto line = [](const char *name) -> QTestData & { return QTest::addRow("line: %s", name) << QStringLiteral("line"); };
    line("a pasted line break and tab become blanks")
        << QString() << QStringList{"paste:Line1\r\nLine2\ttab"} << QStringLiteral("Line1 Line2 tab");
    // Three runs become three blanks: the two CR LF pairs before c, the three characters between c
    // and d, and the last line feed. The row after this one checks the resulting text, this one
    // that a single undo removes it.
    line("each run of control characters is one blank, undone")
        << QStringLiteral("ab") << QStringList{"end", "paste:\r\n\r\nc\x01\x7f\td\n", "undo"} << QStringLiteral("ab");
    line("a pasted run of control characters") << QStringLiteral("ab") << QStringList{"end", "paste:\r\n\r\nc\x01\x7f\td\n"}
                                                << QStringLiteral("ab c d ");
    line("a pasted C1 control") << QString() << QStringList{"paste:a\u0081\u009Db"} << QStringLiteral("a b");
    line("a dropped line break") << QStringLiteral("ab") << QStringList{"drop:1:x\ny"} << QStringLiteral("ax yb");
    line("an input-method commit with a line break")
        << QStringLiteral("ab") << QStringList{"end", "im:x\ry"} << QStringLiteral("abx y");
    line("a key that brings a control character") << QStringLiteral("ab") << QStringList{"end", "key:x\r"}
                                                  << QStringLiteral("abx ");
    // Folding comes before counting: CR LF turns into one blank, which takes one of the two free
    // places, so x fits and yz is cut.
    line("the blank for a line break counts towards the limit")
        << kFull.left(18) << QStringList{"end", "paste:\r\nxyz"} << QString(kFull.left(18) + QStringLiteral(" x"));
    // Shows that the one-line box has no dragging of its own text, which is why the drag rows
    // above are for notes only.
    line("a press and move on a selection drags nothing")
        << QStringLiteral("alpha three omega") << QStringList{"drag:6:11:17"} << QStringLiteral("alpha three omega");
    // In notes tabs and line breaks survive, and they also end a run: the two controls before the
    // tab become one blank, the two after the line break another.
    notes("pasted control characters but line breaks and tabs become blanks")
        << QString() << QStringList{"paste:a\x01\x0b\tb\r\n\x7f\u0081c"} << QStringLiteral("a \tb\n c");
    notes("a dropped form feed") << QStringLiteral("ab") << QStringList{"drop:1:x\fy"} << QStringLiteral("ax yb");
    notes("an input-method commit with an escape")
        << QStringLiteral("ab") << QStringList{"end", "im:x\x1by"} << QStringLiteral("abx y");
    // The text counts as 9 + 2 + 8 = 19. Selecting the break gives back two places, so with the
    // one already free all of xyz fits and the box is exactly full.
    notes("a selected line break typed over") << QStringLiteral("ABCDEFGHI\nJKLMNOPQ") << QStringList{"home", "right*9", "sel", "type:xyz"}
                                              << QStringLiteral("ABCDEFGHIxyzJKLMNOPQ");
}

void TestTypingLimits::insertionsKeepWhatFits()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);

    Box box(kind);
    box.setText(before);
    // A text set longer by the program raises the bar to its own length, so the box may keep it or
    // return to it but may not exceed it.
    const qsizetype limit = std::max<qsizetype>(kWidth, box.storedLength());
    for (const QString &step : steps) {
        box.run(step);
        // Checked after every step and not just at the end, since a later undo could hide a moment
        // when the box held too much.
        QVERIFY2(box.storedLength() <= limit, qPrintable(step + QStringLiteral(": ") + box.text()));
    }
    QCOMPARE(box.text(), after);
}

// Random sequences of every kind of step, from a fixed seed: after each step
// the box holds no more than the limit allows.
void TestTypingLimits::undoNeverPassesTheLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("notes") << QStringLiteral("notes");
    QTest::newRow("line") << QStringLiteral("line");
}

void TestTypingLimits::undoNeverPassesTheLimit()
{
    QFETCH(QString, kind);
    // "undo" stands twice to make it twice as likely, so that the history is walked often enough
    // to matter.
    const QStringList steps = {"home", "end", "right", "sel", "del", "bs", "undo", "undo", "redo", "type:ab",
                               "paste:12345", "paste:x\ny", "im:XYZ", "drop:3:PQR", "enter"};
    QRandomGenerator random(29);
    for (int round = 0; round < 60; ++round) {
        Box box(kind);
        // Every third round starts two characters over the limit; the others start with 0 to 20
        // characters, the + 1 being there because bounded() excludes its upper end.
        box.setText(round % 3 == 0 ? QString(kFull + QStringLiteral("UV")) : kFull.left(int(random.bounded(kWidth + 1))));
        const qsizetype limit = std::max<qsizetype>(kWidth, box.storedLength());
        QStringList done;
        for (int i = 0; i < 30; ++i) {
            const QString step = steps.at(random.bounded(int(steps.size())));
            if (step == QLatin1String("enter") && !box.isNotes())
                continue;
            box.run(step);
            done << step;
            // The message lists the steps that were really run, so a failing sequence can be
            // copied into a row of the table above.
            QVERIFY2(box.storedLength() <= limit, qPrintable(done.join(QLatin1Char(' ')) + QStringLiteral(" gave ")
                                                               + box.text()));
        }
    }
}

void TestTypingLimits::contextMenuPasteKeepsWhatFits()
{
    Box box(QStringLiteral("line"));
    box.setText(kFull.left(17));
    QGuiApplication::clipboard()->setText(QStringLiteral("12345"));
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), box.widget()->mapToGlobal(QPoint(5, 5)));
    // The menu is shown without blocking, so this call returns while it is still open and it can
    // be looked up among the top-level widgets.
    QCoreApplication::sendEvent(box.widget(), &e);
    QMenu *menu = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
            menu = m;
    QVERIFY(menu);
    QAction *paste = nullptr;
    // Matched by its beginning because Qt may add the shortcut after the label. The text is the
    // English one, so the test relies on an untranslated menu.
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QLatin1String("&Paste")))
            paste = a;
    QVERIFY(paste);
    // Triggered before the menu is closed, because the action belongs to the menu and may go away
    // with it.
    paste->trigger();
    menu->close();
    QCOMPARE(box.text(), QString(kFull.left(17) + QStringLiteral("123")));
}

// Every way to paste (Ctrl+V, Shift+Insert, the context menu, the middle
// button, Ctrl+Shift+Insert, a drop from elsewhere at the cursor) is one
// undo step, apart from the typing before it; in a one-line box, from the
// typing after it too.
void TestTypingLimits::aPasteIsAnUndoStepOfItsOwn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("steps"); // "R:TEXT" pastes TEXT the row's way
    QTest::addColumn<QString>("after");

    const QString part = kFull.left(17);
    for (const char *kind : {"line", "notes"}) {
        for (const char *route :
             {"paste", "insert-paste", "menu-paste", "middle-paste", "selection-paste", "drop-here"}) {
            const auto row = [kind, route](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s: %s", kind, route, name) << QString::fromLatin1(kind);
            };
            // Only the "R" is replaced and the colon stays, so with the route "menu-paste" the
            // step "R:PQ" becomes "menu-paste:PQ".
            const auto steps = [route](QStringList list) {
                for (QString &step : list)
                    if (step.startsWith(QLatin1String("R:")))
                        step.replace(0, 1, QString::fromLatin1(route));
                return list;
            };
            row("type, paste, undo gives the typed text") << QString() << steps({"type:XY", "R:PQ", "undo"}) << "XY";
            row("redone with Ctrl+Shift+Z") << QString() << steps({"type:XY", "R:PQ", "undo", "redo-z"}) << "XYPQ";
            row("redone with Ctrl+Y") << QString() << steps({"type:XY", "R:PQ", "undo", "redo"}) << "XYPQ";
            // The deletion and the paste must not merge: one undo takes away only the paste and
            // leaves the box empty, and the next row's second undo brings the word back.
            row("select all, delete, paste, undo gives the empty box")
                << "Mathematics" << steps({"all", "del", "R:PQ", "undo"}) << "";
            row("select all, delete, paste, undo twice gives the text back")
                << "Mathematics" << steps({"all", "del", "R:PQ", "undo*2"}) << "Mathematics";
            // 17 + 2 leaves one place, so only P goes in; the undo removes that P and keeps the
            // typed XY.
            row("a paste cut to fit, undone") << part << steps({"end", "type:XY", "R:PQRS", "undo"})
                                              << QString(part + QStringLiteral("XY"));
            row("a paste cut to fit, undone and redone") << part << steps({"end", "type:XY", "R:PQRS", "undo", "redo-z"})
                                                         << QString(part + QStringLiteral("XYP"));
            row("control characters folded") << QString() << steps({"type:XY", "R:P\x01\x02Q"}) << "XYP Q";
            row("control characters folded, undone") << QString() << steps({"type:XY", "R:P\x01\x02Q", "undo"}) << "XY";
            // The w typed afterwards shows where the cursor is: between the pasted PQ and the Y
            // that the cursor had been moved in front of.
            row("the cursor stands after the paste") << QString() << steps({"type:XY", "left", "R:PQ", "type:w"})
                                                     << "XPQwY";
            // qstrcmp() returns 0 for equal texts, so the negated form means "is a line box", and
            // the unnegated pair further down means "is neither of these routes".
            if (!qstrcmp(kind, "line"))
                row("typing after the paste is a step of its own")
                    << QString() << steps({"type:XY", "R:PQ", "type:ab", "undo"}) << "XYPQ";
            // A middle click and a drop put the text where the pointer is.
            if (qstrcmp(route, "middle-paste") && qstrcmp(route, "drop-here")) {
                // Taking away the selected "Math" and putting in PQ must count as one step, so a
                // single undo restores the whole word.
                row("a paste over a selection, undone") << "Mathematics" << steps({"home", "sel*4", "R:PQ", "undo"})
                                                        << "Mathematics";
                row("a paste over a selection, undone and redone")
                    << "Mathematics" << steps({"home", "sel*4", "R:PQ", "undo", "redo-z"}) << "PQematics";
                // (The menu offers no Paste with an empty clipboard.)
                if (!qstrcmp(kind, "line") && qstrcmp(route, "menu-paste")) {
                    row("an empty clipboard over a selection takes it away")
                        << "Mathematics" << steps({"home", "sel*4", "R:"}) << "ematics";
                    row("an empty clipboard over a selection, undone")
                        << "Mathematics" << steps({"home", "sel*4", "R:", "undo"}) << "Mathematics";
                }
            }
        }
    }
}

void TestTypingLimits::aPasteIsAnUndoStepOfItsOwn()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    if (std::ranges::any_of(steps, pastesSelection) && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("no selection clipboard on this platform: the X11 run pastes it");
    // Looks for the exact step "redo", which the rows use for Ctrl+Y; the "redo-z" rows don't
    // match and still run where Ctrl+Y is unbound.
    if (steps.contains(QLatin1String("redo"))
        && !QKeySequence::keyBindings(QKeySequence::Redo).contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        QSKIP("Ctrl+Y does not redo on this platform");

    Box box(kind);
    box.setText(before);
    for (const QString &step : steps) {
        box.run(step);
        // A check that fails inside a helper returns only from that helper, so the loop has to
        // stop itself or go on with a box in an unknown state.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(box.text(), after);
}

// With room for every insertion, a box with a limit edits as a plain Qt box
// does: random keys, pastes and undo and redo give the same text, cursor
// and selection after every step.
void TestTypingLimits::withRoomTheBoxesEditAsPlainBoxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("notes") << QStringLiteral("notes");
    QTest::newRow("line") << QStringLiteral("line");
}

void TestTypingLimits::withRoomTheBoxesEditAsPlainBoxes()
{
    QFETCH(QString, kind);
    QStringList steps = {"home", "end", "left", "right", "sel", "sel-left", "sel-word", "sel-word-left",
                         "sel-home", "sel-end", "word-left", "word-right", "all", "bs", "del", "ctrl-bs",
                         "ctrl-del", "cut", "copy", "paste", "undo", "undo", "redo", "redo-z", "type:ab",
                         "type:Z", "type: ", "paste:PQ", "insert-paste:IJ", "menu-paste:M N", "enter"};
    if (QGuiApplication::clipboard()->supportsSelection())
        steps << QStringLiteral("middle-paste:KL") << QStringLiteral("selection-paste:S T");
    // Far above the starting text of at most 16 characters, so that the limit is installed but is
    // not what decides the result.
    constexpr int kRoom = 10000;
    QRandomGenerator random(41);
    for (int round = 0; round < 40; ++round) {
        std::unique_ptr<QWidget> limited, plain;
        if (kind == QLatin1String("notes")) {
            limited = std::make_unique<NotesBox>(kRoom);
            plain = std::make_unique<QPlainTextEdit>();
        } else {
            auto *line = new QLineEdit;
            limitTyping(line, kRoom);
            limited.reset(line);
            plain = std::make_unique<QLineEdit>();
        }
        const QString start = round % 2 ? QStringLiteral("alpha beta gamma") : QString();
        // Puts everything the two boxes must agree on into one text. For notes the anchor is
        // included beside the position, so a selection made in the other direction counts as a
        // difference.
        const auto state = [](QWidget *w) {
            if (auto *line = qobject_cast<QLineEdit *>(w))
                return QStringLiteral("%1|%2|%3+%4")
                    .arg(line->text())
                    .arg(line->cursorPosition())
                    .arg(line->selectionStart())
                    .arg(line->selectionLength());
            const QTextCursor c = static_cast<QPlainTextEdit *>(w)->textCursor();
            return QStringLiteral("%1|%2|%3").arg(typedNotes(static_cast<QPlainTextEdit *>(w))).arg(c.position()).arg(c.anchor());
        };
        for (QWidget *w : {limited.get(), plain.get()}) {
            if (auto *line = qobject_cast<QLineEdit *>(w))
                line->setText(start);
            else
                static_cast<QPlainTextEdit *>(w)->setPlainText(start);
            w->show();
        }
        QStringList done;
        for (int i = 0; i < 25; ++i) {
            // Drawn once and given to both boxes; a separate draw for each would send them apart
            // at once.
            const QString step = steps.at(random.bounded(int(steps.size())));
            if (step == QLatin1String("enter") && kind == QLatin1String("line"))
                continue;
            done << step;
            typingStep(plain.get(), step);
            // Both boxes use the same clipboard. As they agreed before this step, a cut or copy
            // takes the same text in each, and a later bare "paste" gives both the same.
            typingStep(limited.get(), step);
            QVERIFY2(state(limited.get()) == state(plain.get()),
                     qPrintable(done.join(QLatin1Char(' ')) + QStringLiteral(": ") + state(limited.get())
                                + QStringLiteral(" where a plain box has ") + state(plain.get())));
        }
    }
}

void TestTypingLimits::fittingStartNeverSplits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("lineBreak");
    QTest::addColumn<QString>("fitting");
    QTest::newRow("all fits") << "abc" << 3 << 1 << "abc";
    QTest::newRow("the start fits") << "abcdef" << 4 << 1 << "abcd";
    QTest::newRow("no room") << "abc" << 0 << 1 << "";
    // The a uses one of the two places and the break needs two, so it is left out. The one-line
    // row below has the same text and room but counts the break as one, and keeps it.
    QTest::newRow("a line break takes two") << "a\nb" << 2 << 2 << "a";
    QTest::newRow("a line break that fits") << "a\nb" << 3 << 2 << "a\n";
    QTest::newRow("a one-line box counts it as one") << "a\nb" << 2 << 1 << "a\n";
    // Room is counted in UTF-16 units: after a one is left, the pair needs two, and the result
    // stops before it.
    QTest::newRow("half a surrogate pair") << QStringLiteral("a\U0001F600") << 2 << 1 << "a";
    QTest::newRow("a whole surrogate pair") << QStringLiteral("a\U0001F600b") << 3 << 1 << QStringLiteral("a\U0001F600");
}

void TestTypingLimits::fittingStartNeverSplits()
{
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(int, lineBreak);
    QFETCH(QString, fitting);
    QCOMPARE(fittingStart(text, room, lineBreak), fitting);
}

BRINDLECOVE_TEST_MAIN(TestTypingLimits)

} // namespace tst_typing_limits
#include "tst_typing_limits.moc"
