#pragma once

#include "access/reader_tree.h"

#include <QAccessibleWidget>

#include <functional>

class QKeyEvent;

// Something a reader says at once, whatever it was saying, on `control`
// (which must have the focus for a reader before Qt 6.8 to say it). Qt 6.8
// tells it as an announcement (QAccessibleAnnouncementEvent: AT-SPI's
// object:announcement, which Orca 48 says as a message; Orca says no text
// inserted in a control that cannot be edited). Qt before 6.8 has no
// announcement: there it is told as text inserted in the control and
// selected, which a reader of its time (Orca 43) says at once, as it says a
// choice an editable combo box's line edit takes; the control's own
// interface must then give that text (ResultText, a combo box's choice).
#define BRINDLECOVE_READER_ANNOUNCEMENTS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))
void tellReader(QWidget *control, const QString &said);

// What a press did, for a reader, on the control pressed (the timer's state
// on Start, the day Today selects, the tip Next Tip brings): the control's
// accessible description, which a reader reads with its name, becomes
// `said`. From Qt 6.8 that change is the telling, as a rule: the bridge
// passes the new description with it, and a reader says a change of the
// focused control's description (Orca 48 does; told once more, it was said
// twice). But a reader reads a focused control afresh when its name changes
// (Start becoming Pause, Show becoming Hide), and takes the description it
// finds then as known, so a press that renamed the control also has `said`
// told by tellReader(); this needs installResultTelling(). Before Qt 6.8 the
// bridge passes the object where a reader wants the text, and no reader says
// the change: if the control has the focus, `said` is told by tellReader(),
// and the control's interface, one of the two below, gives `said` as its
// text while it has the focus. Nothing is told when `said` is what the
// description was.
void tellResult(QWidget *control, const QString &said);
// What a press did that is no lasting state of the control (a study session
// added, or deleted): told as tellResult() tells it, and taken from the
// control's description as the focus leaves it, so that it belongs to the
// moment of the press and a later visit does not say it again. Needs
// installResultTelling().
void tellMomentResult(QWidget *control, const QString &said);
// Keeps, for tellResult(), the name each control had when it took the focus,
// and ends the results of tellMomentResult(). Call it once, before the first
// window shows.
void installResultTelling();
// Makes `control` one that tellResult() speaks on before it first does: a
// reader keeps the kinds of answer it found an object to give when it first
// met it, so a control whose first result comes after a reader met it (Add,
// which says nothing until pressed) must offer its text from the first. Call
// it where the control is built.
void tellsResults(QWidget *control);
// What a press that shows or hides a part of its window did, told as
// tellResult() tells it: "`part` shown below" or "`part` hidden".
void tellShown(QWidget *control, const QString &part, bool shown);

// The text interface of a control that tellResult() spoke on, where
// tellReader() tells by inserted text: its description, read only, all of
// it selected while the control has the focus; nullptr from textOf() for a
// control it never spoke on, and where Qt tells announcements.
class ResultText : public QAccessibleTextInterface
{
public:
    explicit ResultText(QWidget *control) : m_control(control) {}

    // The interface to give for QAccessible::TextInterface, or nullptr.
    QAccessibleTextInterface *textOf();

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QString said() const;
    QWidget *m_control;
};

// What a screen reader gets of a control that a press acts on, as a click
// does: a push button (or `role`) with a press action, bound to Space. The
// press is queued (queuePress, presses.h): what it opens may be a modal
// dialog, and the reader's call must not wait for it to close; on a window
// that a modal dialog blocks it does nothing.
class AccessiblePressable : public QAccessibleWidget, public ResultText
{
public:
    AccessiblePressable(QWidget *widget, QAccessible::Role role, std::function<void()> press);

    void *interface_cast(QAccessible::InterfaceType t) override;
    QString text(int startOffset, int endOffset) const override { return ResultText::text(startOffset, endOffset); }

    // A tool tip that only says the name again is no description: a reader
    // would say the name twice.
    QString text(QAccessible::Text t) const override;
    // Unavailable also while it is shown off (setShownOff).
    QAccessible::State state() const override;
    // The dialog, for a part read after its parent (readAsNextSibling).
    QAccessibleInterface *parent() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    std::function<void()> m_press;
};

// Tells a reader that the focus is on child `child()` of `widget`'s
// interface (a calendar's selected day, a palette's current cell) once the
// focus reached the widget: Qt tells of the widget's own focus after its
// focus-in handler, which calls this, and the child's focus must come after
// it to be what the reader says. Nothing is told if the focus has moved on
// by then or `child()` is below 0.
void tellFocusedChild(QWidget *widget, std::function<int()> child);
