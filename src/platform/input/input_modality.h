#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Whether the student is using the keyboard or the mouse, for the whole
// program, as a browser's focus-visible: a key press (not a modifier alone)
// or a shortcut makes it the keyboard, a mouse press makes it the mouse. At
// start it is the keyboard, so the first window shows where the focus is.
//
// What follows from it, in one place for every window:
// - Focus marks show only while it is the keyboard: our rings (FocusMark)
//   and Qt's own focus frames, which its styles draw only in a window marked
//   Qt::WA_KeyboardFocusChange. A click anywhere hides them; a key brings
//   them back; a window that opens after a key shows its first control's
//   mark at once, one opened by a click shows none.
// - A window's first focus: a control that a click never gives the focus
//   (a painted button, a clickable label, the list: tab stops only) is never
//   the first focus either. When Qt would give the first focus of a window
//   that opens to such a control, it goes to the first control in the tab
//   order that a click would focus instead (a dialog's default button where
//   Qt would prefer it), or to the window itself where there is none, as it
//   did before those controls were tab stops.
// - The control that had the focus before the current one, for the help
//   buttons: a help button pressed by a key shows the help of that control.
//
// Installed on the application once, when the application starts.
class InputModality : public QObject
{
    Q_OBJECT

public:
    static InputModality &instance();

    // Whether the last input was a key.
    static bool keyboard();
    // Makes it the keyboard (a key moved something) or the mouse.
    void setKeyboard(bool keyboard);

    // The control that had the focus before the focus widget, in any window;
    // nullptr when it is gone.
    static QWidget *focusBefore();

    // The control that gets the focus when `window` opens with none, by the
    // rule above; nullptr when Qt's own choice stands.
    static QWidget *firstFocus(QWidget *window);

Q_SIGNALS:
    void changed(bool keyboard);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InputModality();
    void windowShown(QWidget *window);

    bool m_keyboard = true;
    QPointer<QWidget> m_before;
};

// What a window's help button ("?") does: pressed by the mouse, What's This
// mode, which waits for a click on a control; pressed by a key (or a screen
// reader), the help of the control that had the focus before the button, or
// the window's own help where that control is in no other place of the
// window, at once, as Shift+F1 shows a focused control's.
void askWhatsThis(QWidget *helpButton);
