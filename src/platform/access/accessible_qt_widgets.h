#pragma once

#include <QAccessibleWidget>

#include <functional>

class QLineEdit;
class QObject;
class QString;

// What a screen reader gets of Qt's own buttons, line edits, menus and
// drop-down lists: what Qt gives (role, name, states, actions, text), with
// two mends.
//
// - A press acts only where a click would (presses.h): on a window that a
//   modal dialog blocks, a button's press does nothing, and its menu bar,
//   menus and menu items, and its combo boxes' drop-down lists and their
//   items, read as unavailable and take no press either
//   (accessible_menus.h, accessible_drop_down.h).
// - A line edit answers every text question (character, word, sentence,
//   line, paragraph, the whole text; at, before and after an offset) at
//   every offset from 0 to its length, at once (text_items.h). Qt's own
//   answer for a word or a sentence at the very end of the text never
//   returns (a fault of Qt 6.4.2 and of Qt 6.8.2 alike). A many-line box
//   answers its words as a line edit does (accessible_text_edit.h).
//
// Part of the program's accessibility factory: nullptr for any other object.
QAccessibleInterface *qtWidgetsAccessible(const QString &className, QObject *object);

// What a reader hears as the focus moves between line edits, for every line
// edit of the program. A reader says a box entered by a key with its
// selected text, and says again any change of the selection it is told of;
// a change it is told of in a box it has left it says as "unselected". So
// the selection a box makes as it is entered by a key (its whole text) and
// the one it drops as it is left are made without telling: the reader reads
// them as it comes to the box. Installed once, on the application.
void installQuietSelectionOnFocus();

// What a reader hears as the focus enters one of Qt's item views (a list
// of study sessions) by a key or by code: the view, then its current item.
// Qt tells the view's own focus after its focus handler, in which the view
// makes its first item current when none is, and that item's focus comes
// first, unheard; with an item current already it tells none (so Qt 6.4.2
// and 6.8.2 both: a reader says "List with 1 item" and no item). The current
// item's focus is told once the view's own is (tellFocusedChild), as the
// program's own lists and calendars tell theirs; a Qt that told it itself
// would tell the reader's own object again, which a reader does not say
// twice. A click's item is Qt's to tell. A combo box's drop-down list tells
// its item at every opening: opened again, its popup window gives it back
// the focus it kept. Installed once, on the application.
void installCurrentItemOnFocus();

// Runs `fill`, a change of `widget` while its window is not shown yet (a
// dialog filled as it is about to open: a box's text, its caret), without a
// word to a reader: the reader reads the window as it opens. Told, a box's
// new text reaches a reader that is between two windows (Orca, as one dialog
// opens where another closed), and one that finds the box has the focus by
// then says it as typed: before the window's title, and again with the box.
// In a shown window `fill` is told as any change is.
void fillUntold(QWidget *widget, const std::function<void()> &fill);

// Whether the factory above answers (the default). Off, Qt's own interfaces
// answer again: only for comparing ours with Qt's. Takes effect for objects
// a reader has not asked about yet.
void setOwnQtWidgetInterfaces(bool on);

// The interface the factory gives a line edit, for a line edit that needs
// more (a description, a state): derive from it, so that every question
// keeps its answer.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleLineEdit(QLineEdit *edit);

    void *interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    // Its children, but a part read after it (a date box's button).
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Its text: what the box shows (a password box's bullets). A question
    // at offset -2 is asked at the caret.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // A reader's edits.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

protected:
    QLineEdit *lineEdit() const;

private:
    QString around(int offset, QAccessible::TextBoundaryType type, int direction, int *startOffset,
                   int *endOffset) const;
    void replaceAsTyped(int startOffset, int endOffset, const QString &text);
};
