// Labels and pictures that a click acts on, for the keyboard and a screen
// reader; names from captions; and the focus coming back after a dialog.

#include "access/accessible_controls.h"
#include "accessible_events.h"
#include "dialogs/focus_return.h"
#include "input/focus_mark.h"
#include "test_main.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace tst_key_click {

// The tests that need widgets build their own window on the stack, so none leans on what another
// left behind; what they share is the accessibility factory put in place first. A slot ending in
// _data fills the table for its namesake, which Qt Test then runs once per row.
class TestKeyClick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. Qt keeps the interface it makes for an object, so the
    // factory has to be in place before a test first queries one.
    void initTestCase() { QAccessible::installFactory(controlsAccessible); }

    void aClickableLabelLooksAsBefore_data();
    void aClickableLabelLooksAsBefore();
    void keysAndAReaderDoWhatTheClickDoes_data();
    void keysAndAReaderDoWhatTheClickDoes();
    void aClickTakesNoFocusAndShowsNoRing();
    void captionsAsNames_data();
    void captionsAsNames();
    void fieldsAreNamedByTheirLabels();
    void focusComesBackToTheWindowBeneath_data();
    void focusComesBackToTheWindowBeneath();
};

namespace {

struct LabelLook
{
    QString text;
    Qt::Alignment align;
    bool sunkenPanel;
    bool wordWrap;
    bool underline;
};

// Given to both labels of a pair, so that the only difference left between them is the attach()
// call. The panel flag also picks the font and the wrap flag the size: the "00:00" row gets a
// sunken panel, 13 pixel bold text and 120 by 22, the wrapped row 11 pixel plain text and 160 by
// 60.
void applyLook(QLabel *label, const LabelLook &look)
{
    label->setText(look.text);
    label->setAlignment(look.align);
    if (look.sunkenPanel) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
    }
    label->setWordWrap(look.wordWrap);
    QFont f = label->font();
    f.setPixelSize(look.sunkenPanel ? 13 : 11);
    f.setBold(look.sunkenPanel);
    f.setUnderline(look.underline);
    label->setFont(f);
    label->resize(look.wordWrap ? 160 : 120, look.wordWrap ? 60 : 22);
}

} // namespace

} // namespace tst_key_click
// The macro specialises a Qt template, so it must stand at global scope, after the complete type
// and before the type is used as a test column. That is why the namespace is closed and opened
// again around it.
Q_DECLARE_METATYPE(tst_key_click::LabelLook)
namespace tst_key_click {

void TestKeyClick::aClickableLabelLooksAsBefore_data()
{
    QTest::addColumn<LabelLook>("look");
    QTest::newRow("timer: centred in a sunken panel") << LabelLook{"00:00", Qt::AlignCenter, true, false, false};
    QTest::newRow("link: left, underlined") << LabelLook{"Show Study Sessions", Qt::AlignLeft | Qt::AlignVCenter, false,
                                                        false, true};
    QTest::newRow("description: wrapped, top left")
        << LabelLook{"For questions, orders and upgrades, visit the website at example.org", Qt::AlignLeft | Qt::AlignTop,
                     false, true, false};
    QTest::newRow("right, in a panel") << LabelLook{"Right", Qt::AlignRight | Qt::AlignBottom, true, false, false};
}

void TestKeyClick::aClickableLabelLooksAsBefore()
{
    QFETCH(LabelLook, look);
    QWidget top;
    auto *plain = new QLabel(&top);
    auto *clickable = new QLabel(&top);
    applyLook(plain, look);
    applyLook(clickable, look);
    // Attached after the look is set, so a change that attach() made to the frame, font or
    // alignment would show in the comparison below.
    KeyClick::attach(clickable, [] {});
    QCOMPARE(clickable->focusPolicy(), Qt::TabFocus);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    // The two labels lie on top of each other, as no layout places them. That does no harm: grab()
    // renders each widget by itself instead of reading the screen.
    QCOMPARE(clickable->grab().toImage(), plain->grab().toImage());
}

// The last column is the number of presses the key alone must cause. Keypad Enter comes with
// KeypadModifier, so a modifier as such must not rule a key out, while Shift must.
void TestKeyClick::keysAndAReaderDoWhatTheClickDoes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("shift+space does nothing") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << 0;
    QTest::newRow("a letter does nothing") << int(Qt::Key_S) << 0 << 0;
}

void TestKeyClick::keysAndAReaderDoWhatTheClickDoes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    QWidget top;
    auto *layout = new QVBoxLayout(&top);
    auto *before = new QPushButton(QStringLiteral("Before"), &top);
    auto *link = new QLabel(QStringLiteral("Show Recurring Events"), &top);
    layout->addWidget(before);
    layout->addWidget(link);
    int pressed = 0;
    AccessibleEvents events;
    KeyClick::attach(link, [&pressed] { ++pressed; });
    top.show();
    QVERIFY(QTest::qWaitForWindowActive(&top));
    before->setFocus();
    // Focus arrives by a real Tab key, not by setFocus(), because the mark checked next belongs to
    // keyboard use. The link follows the button in the tab order, having been created after it.
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);
    QVERIFY(KeyClick::of(link)->focusMark().isShown());
    QTest::keyClick(link, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pressed, presses);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(link);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Show Recurring Events"));
    QVERIFY(iface->state().focusable);
    // The reader's press adds one to whatever the key did: with Space the count goes from 1 to 2,
    // with the letter S from 0 to 1.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(pressed, presses + 1); // once the reader's call has returned
    link->setEnabled(false);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The action takes effect only after the call returns, so comparing at once would pass even
    // with a press still on its way. The wait runs the event loop to let a late one arrive.
    QTest::qWait(20);
    QCOMPARE(pressed, presses + 1);
}

void TestKeyClick::aClickTakesNoFocusAndShowsNoRing()
{
    QWidget top;
    auto *layout = new QVBoxLayout(&top);
    auto *box = new QLineEdit(&top);
    auto *link = new QLabel(QStringLiteral("Show Study Sessions"), &top);
    layout->addWidget(box);
    layout->addWidget(link);
    KeyClick::attach(link, [] {});
    top.show();
    // An exposed window is not enough here: focusWidget() is null unless a window of the program
    // is active.
    QVERIFY(QTest::qWaitForWindowActive(&top));
    box->setFocus();
    QTest::mouseClick(link, Qt::LeftButton);
    // TabFocus leaves out focus by click, so the line edit keeps the focus.
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(!KeyClick::of(link)->focusMark().isShown());
}

// Only a colon at the end is dropped, so "Study Sessions: 03" stays whole. A single "&" marks a
// mnemonic and goes, while "&&" stands for one shown ampersand, as in a QLabel.
void TestKeyClick::captionsAsNames_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("colon") << "Total Assignments:" << "Total Assignments";
    QTest::newRow("mnemonic") << "&List:" << "List";
    QTest::newRow("a shown ampersand") << "Tasks && Events" << "Tasks & Events";
    QTest::newRow("blanks around") << " Classes Fall 2026 " << "Classes Fall 2026";
    QTest::newRow("a colon inside stays") << "Study Sessions: 03" << "Study Sessions: 03";
    QTest::newRow("plain") << "Due Date" << "Due Date";
}

void TestKeyClick::captionsAsNames()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(captionName(caption), name);
}

void TestKeyClick::fieldsAreNamedByTheirLabels()
{
    QWidget top;
    auto *label = new QLabel(QStringLiteral("Time Left:"), &top);
    auto *box = new QLineEdit(&top);
    nameByLabel(box, label);
    QCOMPARE(label->buddy(), box);
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), QStringLiteral("Time Left"));
    // The caption changes with the mode: so does the name.
    label->setText(QStringLiteral("Study Time:"));
    // Called again after the text changed, on a pair already joined: a repeated call must replace
    // the old name.
    nameByLabel(box, label);
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), QStringLiteral("Study Time"));
    // A caption with an "&" gets no buddy, which would underline a letter.
    auto *other = new QLabel(QStringLiteral("Tasks && Events"), &top);
    auto *second = new QLineEdit(&top);
    nameByLabel(second, other);
    QCOMPARE(other->buddy(), nullptr);
    // Without a buddy the field cannot take its name from the label, so the name is read from the
    // field's own property.
    QCOMPARE(second->accessibleName(), QStringLiteral("Tasks & Events"));
}

void TestKeyClick::focusComesBackToTheWindowBeneath_data()
{
    QTest::addColumn<bool>("hiddenMeanwhile");
    QTest::newRow("the window is still there") << false;
    QTest::newRow("the window was hidden meanwhile") << true;
}

void TestKeyClick::focusComesBackToTheWindowBeneath()
{
    QFETCH(bool, hiddenMeanwhile);
    QWidget beneath;
    auto *layout = new QVBoxLayout(&beneath);
    auto *first = new QPushButton(QStringLiteral("First"), &beneath);
    auto *second = new QPushButton(QStringLiteral("Second"), &beneath);
    layout->addWidget(first);
    layout->addWidget(second);
    beneath.show();
    beneath.activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return beneath.isActiveWindow(); }));
    // The second button is used because focus landing on the first one by default would otherwise
    // pass for a focus brought back.
    second->setFocus(Qt::TabFocusReason);
    {
        // Made while the window beneath is still active, and declared before the dialog. Locals
        // are destroyed in reverse order, so the dialog is gone by the time this object's
        // destructor runs at the closing brace.
        FocusReturn back;
        QCOMPARE(back.window(), &beneath);
        QDialog dialog(&beneath);
        auto *inside = new QPushButton(QStringLiteral("OK"), &dialog);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
        inside->setFocus();
        dialog.hide(); // no window is active now, as after a box closes
        QTRY_COMPARE(QApplication::activeWindow(), nullptr);
        if (hiddenMeanwhile)
            beneath.hide();
    }
    if (hiddenMeanwhile) {
        // Nothing is expected to happen, so there is no condition to poll for; the pause gives a
        // wrong activation time to show itself.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), nullptr);
        return;
    }
    // The window system activates a window in its own time, hence the polling. The focus widget is
    // compared only afterwards, since it depends on the active window.
    QTRY_COMPARE(QApplication::activeWindow(), &beneath);
    QCOMPARE(QApplication::focusWidget(), second);
}

BRINDLECOVE_TEST_MAIN(TestKeyClick)

} // namespace tst_key_click
#include "tst_key_click.moc"
