// A drawing surface made a button: its keys, what a screen reader gets, and
// the focus ring that shows only once a key brought the focus.

#include "access/accessible_surface.h"
#include "accessible_events.h"
#include "input/focus_mark.h"
#include "look/drawing_surface.h"
#include "look/surface_button_accessible.h"
#include "test_main.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace tst_surface_button {

// Each test builds a Window of its own, so focus, the checked state and the last kind of input do
// not carry over through the widgets.
class TestSurfaceButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The factory has to be in place before a surface is first asked for its interface, because Qt
    // keeps the interface it made for an object and hands it out again.
    void initTestCase() { QAccessible::installFactory(surfaceButtonAccessible); }

    void keysPressTheButton_data();
    void keysPressTheButton();
    void readerGetsANamedCheckablePushButton();
    void ringShowsOnlyAfterAKey_data();
    void ringShowsOnlyAfterAKey();
    void ringIsNoAccessibleChild();

private:
    // A button and a surface in one window, in that tab order. They are the only two stops, and
    // the tab chain wraps round, so both Tab and Backtab lead from the button to the surface. The
    // children belong to top and go with it.
    struct Window
    {
        QWidget top;
        QPushButton *before = nullptr;
        DrawingSurface *surface = nullptr;
        Window()
        {
            auto *layout = new QVBoxLayout(&top);
            before = new QPushButton(QStringLiteral("Before"), &top);
            surface = new DrawingSurface(&top);
            surface->setMinimumSize(60, 30);
            surface->makeButton(QStringLiteral("Homework"));
            layout->addWidget(before);
            layout->addWidget(surface);
            top.show();
            top.activateWindow();
            // A widget has the keyboard focus only while its window is active, so the focus and
            // key steps of the tests depend on this wait.
            QVERIFY(QTest::qWaitForWindowActive(&top));
        }
    };
};

void TestSurfaceButton::keysPressTheButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("activations");
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << 1;
    // A real keypad sends its Enter with this modifier, which must not block the key as Ctrl does.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("ctrl+space does nothing") << int(Qt::Key_Space) << int(Qt::ControlModifier) << 0;
    QTest::newRow("a letter does nothing") << int(Qt::Key_A) << 0 << 0;
}

void TestSurfaceButton::keysPressTheButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, activations);
    Window w;
    // Keys and the mouse report through different signals. Watching both shows that neither input
    // sets off the other's signal as well.
    QSignalSpy activated(w.surface, &DrawingSurface::activated);
    QSignalSpy clicked(w.surface, &DrawingSurface::clicked);
    w.surface->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.surface, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(activated.count(), activations);
    QCOMPARE(clicked.count(), 0); // a click stays the mouse's
    // A mouse click is what it was: clicked, not activated.
    QTest::mouseClick(w.surface, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(activated.count(), activations);
}

void TestSurfaceButton::readerGetsANamedCheckablePushButton()
{
    Window w;
    AccessibleEvents events;
    QCOMPARE(QAccessible::queryAccessibleInterface(w.surface)->role(), QAccessible::Button);
    // The same surface changes its role from Button to RadioButton once it is checkable, so the
    // interface is asked for again.
    w.surface->setCheckable(true);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w.surface);
    QVERIFY(iface);
    // One of a set of which one is checked: a reader says its state only
    // of a radio button.
    QCOMPARE(iface->role(), QAccessible::RadioButton);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Homework"));
    QVERIFY(iface->state().focusable);
    QVERIFY(iface->state().checkable);
    QVERIFY(!iface->state().checked);

    w.surface->setChecked(true);
    QVERIFY(iface->state().checked);
    QCOMPARE(events.count(QAccessible::StateChanged, w.surface), 1);
    w.surface->setChecked(true); // no change, no event
    QCOMPARE(events.count(QAccessible::StateChanged, w.surface), 1);

    QSignalSpy activated(w.surface, &DrawingSurface::activated);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The activation arrives later, through the event loop: the count is still 0 right after the
    // call, and QTRY_COMPARE runs the loop until it becomes 1.
    QCOMPARE(activated.count(), 0); // the reader's call returns first
    QTRY_COMPARE(activated.count(), 1);
    w.surface->setEnabled(false);
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Since an activation comes late, an immediate check would pass even if the disabled surface
    // did react. The wait gives such a signal time to arrive.
    QTest::qWait(20);
    QCOMPARE(activated.count(), 1);

    // A surface that is no button is left to Qt.
    DrawingSurface plain;
    QAccessibleInterface *other = QAccessible::queryAccessibleInterface(&plain);
    QVERIFY(other);
    QVERIFY(other->role() != QAccessible::Button);
}

void TestSurfaceButton::ringShowsOnlyAfterAKey_data()
{
    // Holds one or more steps joined by +, carried out from left to right. A new step name also
    // needs a branch in the test, since an unknown one is passed over without a word.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ring");
    QTest::newRow("tab") << "tab" << true;
    QTest::newRow("backtab") << "backtab" << true;
    QTest::newRow("click") << "click" << false;
    QTest::newRow("program, after a click") << "mouse+program" << false;
    // Differs from the row before only in the last input. The focus reason is the same, so the
    // reason alone can't decide whether the ring shows.
    QTest::newRow("program, after a key") << "key+program" << true;
    QTest::newRow("program after a click, then a key") << "mouse+program+key" << true;
    QTest::newRow("tab, then a click") << "tab+click" << false;
    QTest::newRow("tab, then a click elsewhere") << "tab+clickelsewhere" << false;
    QTest::newRow("tab, then a click elsewhere, then a key") << "tab+clickelsewhere+key" << true;
    QTest::newRow("tab, then away") << "tab+away" << false;
}

// The ring shows while the surface has the focus and the last input was a
// key, as a browser's focus-visible: a click anywhere hides it.
void TestSurfaceButton::ringShowsOnlyAfterAKey()
{
    QFETCH(QString, how);
    QFETCH(bool, ring);
    Window w;
    // The focus starts on the button, so that the tab steps have somewhere to come from.
    w.before->setFocus();
    FocusMark &mark = w.surface->focusMark();
    // Lets both Tab and a click give the surface the focus.
    w.surface->setFocusPolicy(Qt::StrongFocus);
    const QStringList steps = how.split(QLatin1Char('+'));
    // "mouse" and "clickelsewhere" do the same thing, a click at the window's corner. "key" goes
    // to whichever widget has the focus, and a letter is used because it presses no button.
    for (const QString &step : steps) {
        if (step == QLatin1String("tab"))
            QTest::keyClick(w.before, Qt::Key_Tab);
        else if (step == QLatin1String("backtab"))
            QTest::keyClick(w.before, Qt::Key_Backtab);
        else if (step == QLatin1String("click"))
            QTest::mouseClick(w.surface, Qt::LeftButton);
        else if (step == QLatin1String("clickelsewhere") || step == QLatin1String("mouse"))
            QTest::mouseClick(&w.top, Qt::LeftButton, {}, QPoint(1, 1));
        else if (step == QLatin1String("program"))
            w.surface->setFocus(Qt::OtherFocusReason);
        else if (step == QLatin1String("key"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        else if (step == QLatin1String("away"))
            w.before->setFocus(Qt::TabFocusReason);
    }
    // Keeps a hidden ring from passing for the wrong reason. After "tab+clickelsewhere" the
    // surface must still have the focus, so it is the click that hid the ring and not a loss of
    // focus.
    QVERIFY(w.surface->hasFocus() || how == QLatin1String("click") || how.endsWith(QLatin1String("away")));
    QCOMPARE(mark.isShown(), ring);
    // The drawing itself never changes for the ring.
    QCOMPARE(w.surface->pixelAt(0, 0), QColor(Qt::white));
}

void TestSurfaceButton::ringIsNoAccessibleChild()
{
    Window w;
    w.surface->setFocus(Qt::TabFocusReason);
    // The ring must be showing before the children are counted, or the count would prove nothing
    // about it.
    QVERIFY(w.surface->focusMark().isShown());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w.surface);
    QCOMPARE(iface->childCount(), 0);
}

BRINDLECOVE_TEST_MAIN(TestSurfaceButton)

} // namespace tst_surface_button
#include "tst_surface_button.moc"
