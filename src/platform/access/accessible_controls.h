#pragma once

#include "access/reader_tree.h"

#include <QAccessible>
#include <QObject>
#include <QString>

#include <functional>

class FocusMark;
class QAbstractItemView;
class QListView;
class QLabel;
class QWidget;

// What the keyboard and a screen reader get of the program's own controls
// that are not Qt's buttons and boxes: labels and pictures that a click acts
// on, widgets that stand for a picture, a panel or a status bar, and the
// names of fields from their labels. The mouse works as before.

// A label or a picture that a click acts on ("Show Study Sessions", a help
// picture): a tab stop (never by a click, so a mouse user's focus stays where
// it was) that Space, Return and Enter, and a screen reader's press, act on
// as the click does. Its focus ring shows only once a key brought the focus.
// To a screen reader it is a push button named by its accessible name, or a
// label's text.
class KeyClick : public QObject
{
    Q_OBJECT

public:
    // Makes `target` such a control; `action` is what its click does.
    static KeyClick *attach(QWidget *target, std::function<void()> action);
    // The control `target` was made, or nullptr.
    static KeyClick *of(const QObject *target);

    QWidget *target() const { return m_target; }
    FocusMark &focusMark() const { return *m_mark; }
    // What a key or a reader's press does.
    void press();
    // What a screen reader gets as its name, asked each time it reads the
    // control: a text that changes all the time (a running clock) is said
    // when the reader comes to it, and only then, as no change is announced.
    void setSpokenName(std::function<QString()> name) { m_spokenName = std::move(name); }
    QString spokenName() const { return m_spokenName ? m_spokenName() : QString(); }
    // Makes the control a switch to a screen reader, as Qt gives a button
    // that can be checked: a check box, checked while `on()` holds. Each
    // change must be told (toggled()), which a reader says on the focused
    // control as it says a check box's.
    void setSwitch(std::function<bool()> on) { m_on = std::move(on); }
    bool isSwitch() const { return bool(m_on); }
    bool isOn() const { return m_on && m_on(); }
    // Tells a reader that the switch changed.
    void toggled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyClick(QWidget *target, std::function<void()> action);

    QWidget *m_target;
    std::function<void()> m_action;
    std::function<QString()> m_spokenName;
    std::function<bool()> m_on;
    FocusMark *m_mark;
};

// The role a screen reader gets for a widget that stands for something Qt
// cannot tell: a picture (QAccessible::Graphic), a panel that holds controls
// (Grouping), a status bar (StatusBar), a clickable label that reads as a
// label (StaticText). Its name is its accessible name. Set where the widget
// is built; what a reader got of it before is dropped.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

// Makes `part` a part of what its parent gives a reader (the labels a
// calendar paints its days on, the list's header pictures and scroll bar),
// not a node of its own: its parent's interface does not list it, so it
// claims no parent either, and no question about it reaches the parent. The
// same holds, without a call, for the focus rings (QFocusFrame, which Qt
// lists under no parent), the viewport and scroll-bar holders of an item
// view (which Qt's interface of the view does not list, and warns of when
// asked where they are) and the menu bar's overflow button. Set where the
// part is built; what a reader got of it before is dropped.
void setAccessiblePart(QWidget *part);

// A list that says it is empty: while `view`'s model has no rows, its
// accessible description is "Empty", which a reader says after its name.
void sayWhenEmpty(QAbstractItemView *view);
// A list of one choice whose current item is also its choice as a key
// brings the focus in, as an arrow would make it: Qt makes the first item
// current there without choosing it, so that the item showed no choice while
// Delete acted on it, and a reader said "not selected" at every visit.
void chooseCurrentOnKeyFocus(QListView *view);
// What an empty list says after its name: "Empty".
QString emptyListDescription();
// What a reader hears for a choice that shows nothing: a combo box with no
// choice or with its blank one, and that blank item in its open list.
QString noChoiceText();

// A caption as a name: without "&" and without a trailing ":".
QString captionName(const QString &caption);

// Names `field` by its caption `label`: the label becomes its buddy (unless
// the caption holds an "&", which a buddy would turn into an underline) and
// the field's accessible name is captionName() of the caption. Call it again
// wherever the caption or the label's field changes.
void nameByLabel(QWidget *field, QLabel *label);

// The interfaces of the widgets above, of the parts above, and of combo
// boxes:
// these are named by their accessible name or label (nameByLabel) and give
// their choice as their value; nullptr for any other object. Part of the program's accessibility factory.
QAccessibleInterface *controlsAccessible(const QString &className, QObject *object);
