#pragma once

#include <QObject>

class QDialog;
class QWidget;

// The focus as a screen reader is told it: everything Qt and the program
// tell a reader passes through here (QAccessible's update handler), and two
// kinds of focus are kept from it.
//
// - A focus in a window that a modal dialog blocks: the control cannot take
//   a key, and a reader told so reads the window behind the dialog as
//   though the keys were there.
// - The focus a closing menu hands back is told once the command chosen has
//   run, as it then is. Qt gives the focus back to the window's control
//   before the command runs: a command that opens a dialog had the window
//   behind it read inside the dialog, and one that changes the control
//   (another mode in the list) had it read as it was. A focus told while
//   it waits waits after it, in order; one whose control no longer has the
//   focus, or is blocked by now, is not told.
// - A window that becomes active is told so once the turn of the event loop
//   that made it so has run, and the focus told meanwhile after it (a window
//   no longer active by then is not told). A window active again under a question that just
//   closed can be made so before the question's answer has been acted on
//   (the window system's answer reaches Qt while the question's own event
//   loop ends): a reader read the window with the study session count as it
//   was before the session was deleted. So no window is told active while a
//   dialog's answer waits to be acted on (ActiveToldAfterAnswer).
//
// - What the controls of a window that is not shown tell (a dialog's
//   filling before it shows) goes nowhere, and a window told active for
//   the first time since it was shown has its first control's name told
//   again right after that control's focus (Qt 6.8 on): a reader that
//   took the control as its place without saying it (Orca 48, handling the
//   key that opened the dialog once it was active) says it then, one that
//   said it passes over it, and no change from the filling, queued after
//   that key, has the control said again.
//
// Installed once, with the program's accessibility; a handler installed
// before it (a test's recorder) gets what it passes on, else the platform's
// bridge does.
void installFocusTold();

// Whether a reader is to find `window` active: Qt has it active, no modal
// dialog of another window blocks it, and the reader has been told so. A
// reader that looks for the active window itself (Orca 48, as it handles a
// key) would otherwise read a window made active while its activation
// waits, as the answer to a question has not yet left it, or the window
// beneath an open question, which Qt may count active with the question
// (its transient parent). The windows' own interfaces report their active
// state by this.
bool toldActive(const QWidget *window);

// Runs beside a modal dialog's exec(): from the moment the dialog hides (it
// was answered, whatever the way) until the code that ran it has returned to
// the event loop, no window is told active. Its loop can still turn after
// the answer, long enough on a slow machine for the window beneath to be
// made active and told so inside it; told after, the window is read as the
// answer left it. Made before exec(); once it is gone, the first turn of an
// event loop ends the hold, and that is after the caller has acted.
class ActiveToldAfterAnswer : public QObject
{
public:
    explicit ActiveToldAfterAnswer(QDialog &dialog);
    ~ActiveToldAfterAnswer() override;
    ActiveToldAfterAnswer(const ActiveToldAfterAnswer &) = delete;
    ActiveToldAfterAnswer &operator=(const ActiveToldAfterAnswer &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_holding = false;
};
