#include "access/accessible_qt_widgets.h"

#include "access/accessible_controls.h"
#include "access/accessible_drop_down.h"
#include "access/accessible_menus.h"
#include "access/accessible_surface.h"
#include "access/accessible_text_edit.h"
#include "access/focus_told.h"
#include "access/text_items.h"
#include "input/presses.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

bool g_own = true;

// --- Buttons -------------------------------------------------------------------

// A Qt button as Qt gives it to a reader, with a press that acts only where a
// click would.
class AccessibleButton : public QAccessibleWidget, public ResultText
{
public:
    explicit AccessibleButton(QAbstractButton *button) : QAccessibleWidget(button, QAccessible::Button), ResultText(button)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return textOf();
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(int startOffset, int endOffset) const override { return ResultText::text(startOffset, endOffset); }

    QAccessible::Role role() const override
    {
        if (auto *push = qobject_cast<QPushButton *>(button()); push && push->menu())
            return QAccessible::ButtonMenu;
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        switch (t) {
        case QAccessible::Accelerator:
            if (auto *push = qobject_cast<QPushButton *>(button()); push && push->isDefault())
                text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            if (text.isEmpty())
                text = captionKey(button()->text());
            break;
        case QAccessible::Name:
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutKeyMark(button()->text());
            break;
        default:
            break;
        }
        if (text.isEmpty())
            text = QAccessibleWidget::text(t);
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        QAbstractButton *b = button();
        if (isShownOff(b))
            s.disabled = true;
        if (b->isCheckable())
            s.checkable = true;
        if (b->isChecked())
            s.checked = true;
        if (auto *box = qobject_cast<QCheckBox *>(b); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        if (b->isDown())
            s.pressed = true;
        if (auto *push = qobject_cast<QPushButton *>(b)) {
            if (push->isDefault())
                s.defaultButton = true;
            if (push->menu())
                s.hasPopup = true;
        }
        return s;
    }

    QRect rect() const override
    {
        QAbstractButton *b = button();
        if (!b->isVisible())
            return QRect();
        // A box to tick or a choice is pressed on its indicator and caption,
        // not its whole width.
        const bool box = qobject_cast<QCheckBox *>(b);
        if (box || qobject_cast<QRadioButton *>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            opt.icon = b->icon();
            opt.iconSize = b->iconSize();
            if (b->isDown())
                opt.state |= QStyle::State_Sunken;
            if (auto *check = qobject_cast<QCheckBox *>(b);
                check && check->checkState() == Qt::PartiallyChecked)
                opt.state |= QStyle::State_NoChange;
            else
                opt.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
            const QRect r = b->style()->subElementRect(
                box ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &opt, b);
            return r.translated(b->mapToGlobal(QPoint(0, 0)));
        }
        return QAccessibleWidget::rect();
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            switch (role()) {
            case QAccessible::ButtonMenu:
                names << showMenuAction();
                break;
            case QAccessible::RadioButton:
                names << toggleAction();
                break;
            default:
                if (button()->isCheckable())
                    names << toggleAction();
                names << pressAction();
                break;
            }
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        QAbstractButton *b = button();
        if (actionName == pressAction() || actionName == showMenuAction()) {
            auto *push = qobject_cast<QPushButton *>(b);
            if (push && push->menu()) {
                if (pressMayAct(push))
                    push->showMenu();
                return;
            }
            // What a click opens may be modal: the reader's call returns
            // first.
            queuePress(b, [b] { b->animateClick(); });
        } else if (actionName == toggleAction()) {
            if (pressMayAct(b))
                b->toggle();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {button()->shortcut().toString()};
        return {};
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

// --- Dialogs ----------------------------------------------------------------------

// The children of a widget's interface as Qt lists them, with each part read
// after its parent (readAsNextSibling) moved there.
QList<QAccessibleInterface *> readerChildren(const QAccessibleWidget *iface)
{
    QList<QAccessibleInterface *> own;
    for (int i = 0, n = iface->QAccessibleWidget::childCount(); i < n; ++i)
        own << iface->QAccessibleWidget::child(i);
    return withSiblingParts(own);
}

// A window's state as Qt gives it, active only once a reader has been told
// it is (focus_told.h).
QAccessible::State withActiveAsTold(QAccessible::State state, const QWidget *window)
{
    state.active = state.active && toldActive(window);
    return state;
}

// A dialog as Qt gives it to a reader, which lists a date box's button
// right after the box; active as a reader was told (withActiveAsTold).
class AccessibleDialog : public QAccessibleWidget
{
public:
    explicit AccessibleDialog(QDialog *dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QAccessible::State state() const override { return withActiveAsTold(QAccessibleWidget::state(), widget()); }

    int childCount() const override { return int(readerChildren(this).size()); }
    QAccessibleInterface *child(int index) const override { return readerChildren(this).value(index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(readerChildren(this).indexOf(child));
    }
};

// --- Main windows -----------------------------------------------------------------

// A main window as Qt gives it to a reader, with the context menu shown
// over it (the list's) as its last child while it is shown, as its bar's
// menus are below its bar (contextMenusOver). It stays active while a menu
// is open, as Qt has it: a reader hears of its active state as a menu opens
// and closes, and a window that was never left is not said again. Active
// as a reader was told (withActiveAsTold).
class AccessibleMainWindow : public QAccessibleWidget
{
public:
    explicit AccessibleMainWindow(QMainWindow *window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::State state() const override { return withActiveAsTold(QAccessibleWidget::state(), widget()); }

    int childCount() const override { return QAccessibleWidget::childCount() + int(menus().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        const QList<QMenu *> shown = menus();
        return index - own < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index - own)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (auto *menu = child ? qobject_cast<QMenu *>(child->object()) : nullptr) {
            const qsizetype at = menus().indexOf(menu);
            if (at >= 0)
                return QAccessibleWidget::childCount() + int(at);
        }
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QList<QMenu *> menus() const { return contextMenusOver(widget()); }
};

} // namespace

// --- Line edits ------------------------------------------------------------------

AccessibleLineEdit::AccessibleLineEdit(QLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void *AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString AccessibleLineEdit::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Value)
        text = lineEdit()->displayText();
    if (text.isEmpty())
        text = QAccessibleWidget::text(t);
    if (text.isEmpty() && t == QAccessible::Description)
        text = lineEdit()->placeholderText();
    return text;
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    replaceAsTyped(0, characterCount(), text);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const QLineEdit *edit = lineEdit();
    if (isShownOff(edit))
        s.disabled = true;
    s.editable = true;
    if (edit->isReadOnly())
        s.readOnly = true;
    if (edit->echoMode() != QLineEdit::Normal)
        s.passwordEdit = true;
    s.selectableText = true;
    return s;
}

int AccessibleLineEdit::childCount() const
{
    return int(readerChildren(this).size());
}

QAccessibleInterface *AccessibleLineEdit::child(int index) const
{
    return readerChildren(this).value(index);
}

int AccessibleLineEdit::indexOfChild(const QAccessibleInterface *child) const
{
    return int(readerChildren(this).indexOf(child));
}

// --- Its text --------------------------------------------------------------------

void AccessibleLineEdit::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + int(lineEdit()->selectedText().size());
}

int AccessibleLineEdit::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    return lineEdit()->displayText().mid(startOffset, endOffset - startOffset);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    return around(offset, boundaryType, -1, startOffset, endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    return around(offset, boundaryType, 1, startOffset, endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return around(offset, boundaryType, 0, startOffset, endOffset);
}

int AccessibleLineEdit::characterCount() const
{
    return int(lineEdit()->displayText().size());
}

// Where a character is drawn: measured from the caret, which the box
// places, so that its scrolling and alignment count. The caret's line is
// the middle of the rectangle the box gives for it.
QRect AccessibleLineEdit::characterRect(int offset) const
{
    const QString ch = text(offset, offset + 1);
    if (ch.isEmpty())
        return QRect();
    const QLineEdit *edit = lineEdit();
    const QString shown = edit->displayText();
    const QFontMetrics fm(edit->font());
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = (caret.left() + caret.right() + 1) / 2 + fm.horizontalAdvance(shown.left(offset)) -
                  fm.horizontalAdvance(shown.left(edit->cursorPosition()));
    QRect r(x, caret.y(), fm.horizontalAdvance(ch), fm.height());
    r.moveTo(edit->mapToGlobal(r.topLeft()));
    return r;
}

int AccessibleLineEdit::offsetAtPoint(const QPoint &point) const
{
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex)
{
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int offset, int *startOffset, int *endOffset) const
{
    // A line edit has one look for all its text: one run with no
    // attributes. A reader that reads a line as the runs it is made of
    // (Orca does) would lose the last character to empty runs.
    const int length = characterCount();
    if (offset >= 0 && offset < length) {
        *startOffset = 0;
        *endOffset = length;
    } else {
        *startOffset = *endOffset = offset;
    }
    return QString();
}

// --- A reader's edits ------------------------------------------------------------

void AccessibleLineEdit::deleteText(int startOffset, int endOffset)
{
    replaceAsTyped(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString &text)
{
    replaceAsTyped(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString &text)
{
    replaceAsTyped(startOffset, endOffset, text);
}

// A reader's edit is typing: it replaces the range as text committed by an
// input method would, so the box's limits measure it before it goes in, and
// it is one undo step of the box's own. A box that cannot be typed in (read
// only, or in a window a dialog blocks) takes no edit.
void AccessibleLineEdit::replaceAsTyped(int startOffset, int endOffset, const QString &text)
{
    QLineEdit *edit = lineEdit();
    if (edit->isReadOnly() || !pressMayAct(edit))
        return;
    const int length = int(edit->text().size());
    const int start = std::clamp(startOffset, 0, length);
    const int end = std::clamp(endOffset, start, length);
    if (end > start)
        edit->setSelection(start, end - start);
    else
        edit->setCursorPosition(start);
    if (text.isEmpty()) {
        if (end > start)
            edit->del();
        return;
    }
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QCoreApplication::sendEvent(edit, &typed);
}

QLineEdit *AccessibleLineEdit::lineEdit() const
{
    return static_cast<QLineEdit *>(widget());
}

QString AccessibleLineEdit::around(int offset, QAccessible::TextBoundaryType type, int direction,
                                   int *startOffset, int *endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    return textAround(lineEdit()->displayText(), type, offset, direction, startOffset, endOffset);
}

namespace {

class QuietSelectionOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || !QAccessible::isActive())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (event->type() == QEvent::FocusIn) {
            // What Qt's own handler does on entry by a key, done here first,
            // quietly: a box whose own handler does something else (a date
            // box selects nothing) is left to it.
            const bool byKey = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                               reason == Qt::ShortcutFocusReason;
            if (byKey && edit->metaObject() == &QLineEdit::staticMetaObject && edit->inputMask().isEmpty() &&
                !edit->hasSelectedText() && !edit->text().isEmpty())
                quietly(edit, [edit] { edit->selectAll(); });
            return false;
        }
        // The box's own handler drops the selection (a move to another
        // window or to a menu keeps it); done here first, quietly.
        if (edit->hasSelectedText() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            quietly(edit, [edit] { edit->deselect(); });
        return false;
    }

private:
    // Changes the box's selection without a word to a reader: its line
    // control, which tells of the change (and asks for the repaint), is
    // kept silent meanwhile.
    template<typename Change> static void quietly(QLineEdit *edit, Change change)
    {
        QObject *control = nullptr;
        for (QObject *child : edit->children()) {
            if (child->inherits("QWidgetLineControl"))
                control = child;
        }
        if (!control)
            return;
        {
            const QSignalBlocker quiet(control);
            change();
        }
        edit->update();
    }
};

} // namespace

namespace {

class CurrentItemOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || !QAccessible::isActive())
            return false;
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A combo box's open list too: Qt tells the list's focus after its
        // current item's, and a reader says the list alone. Opened again, the
        // list gets back the focus its popup window kept, for a popup's
        // reason; a view that the focus comes back to as a popup closes
        // (a menu) says nothing new.
        const bool popupOpened = view && view->window()->windowType() == Qt::Popup;
        if (!view || reason == Qt::MouseFocusReason || (reason == Qt::PopupFocusReason && !popupOpened))
            return false;
        tellFocusedChild(view, [view]() -> int {
            const QModelIndex current = view->currentIndex();
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
            QAccessibleTableInterface *table = iface ? iface->tableInterface() : nullptr;
            if (!current.isValid() || !table)
                return -1;
            return iface->indexOfChild(table->cellAt(current.row(), current.column()));
        });
        return false;
    }
};

} // namespace

void installCurrentItemOnFocus()
{
    installOnApplication<CurrentItemOnFocus>();
}

void fillUntold(QWidget *widget, const std::function<void()> &fill)
{
    if (widget->window()->isVisible() || !QAccessible::isActive()) {
        fill();
        return;
    }
    // What the change tells goes nowhere.
    const QAccessible::UpdateHandler was = QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
    fill();
    QAccessible::installUpdateHandler(was);
}

void installQuietSelectionOnFocus()
{
    installOnApplication<QuietSelectionOnFocus>();
}

QAccessibleInterface *qtWidgetsAccessible(const QString &className, QObject *object)
{
    if (!g_own || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (QAccessibleInterface *menu = menusAccessible(object))
        return menu;
    if (!object->isWidgetType())
        return nullptr;
    if (QAccessibleInterface *list = dropDownAccessible(object))
        return list;
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return new AccessibleLineEdit(edit);
    if (QAccessibleInterface *edit = textEditAccessible(object))
        return edit;
    if (auto *window = qobject_cast<QMainWindow *>(object))
        return new AccessibleMainWindow(window);
    // A message box keeps Qt's interface, as an alert.
    if (auto *dialog = qobject_cast<QDialog *>(object); dialog && !qobject_cast<QMessageBox *>(object))
        return new AccessibleDialog(dialog);
    // Tool buttons keep Qt's interface, with its menu as a child.
    if (auto *button = qobject_cast<QAbstractButton *>(object); button && !object->inherits("QToolButton"))
        return new AccessibleButton(button);
    return nullptr;
}

void setOwnQtWidgetInterfaces(bool on)
{
    g_own = on;
}
