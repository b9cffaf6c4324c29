#include "access/accessible_controls.h"

#include "access/accessible_surface.h"
#include "access/reader_tree.h"
#include "input/focus_mark.h"
#include "input/presses.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialog>
#include <QFocusFrame>
#include <QItemSelectionModel>
#include <QPointer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLabel>

namespace {

const char *const kRoleProperty = "brindlecoveAccessibleRole";
const char *const kPartProperty = "brindlecoveAccessiblePart";

// --- Parts ------------------------------------------------------------------

// A widget that is a part of what its parent gives a reader: outside the
// tree (no parent lists it, and it claims none). Its own children keep it as
// their parent.
class AccessiblePart : public QAccessibleWidget
{
public:
    explicit AccessiblePart(QWidget *part) : QAccessibleWidget(part) {}

    QAccessibleInterface *parent() const override { return nullptr; }
};

bool isPart(const QWidget *widget)
{
    if (widget->property(kPartProperty).toBool() || qobject_cast<const QFocusFrame *>(widget))
        return true;
    if (widget->isWindow())
        return false;
    if (qobject_cast<const QAbstractItemView *>(widget->parentWidget()))
        return true;
    return widget->objectName() == QLatin1String("qt_menubar_ext_button");
}

// --- Clickable labels and pictures -----------------------------------------

class AccessibleKeyClick : public AccessiblePressable
{
public:
    AccessibleKeyClick(QWidget *w, QAccessible::Role role)
        : AccessiblePressable(w, role, [w] {
              if (KeyClick *click = KeyClick::of(w))
                  click->press();
          })
    {
    }

    using AccessiblePressable::text;
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (const KeyClick *click = KeyClick::of(widget())) {
                if (const QString spoken = click->spokenName(); !spoken.isEmpty())
                    return spoken;
            }
        }
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto *label = qobject_cast<const QLabel *>(widget()))
                return captionName(label->text());
        }
        return AccessiblePressable::text(t);
    }

    QAccessible::Role role() const override
    {
        const KeyClick *click = KeyClick::of(widget());
        return click && click->isSwitch() ? QAccessible::CheckBox : AccessiblePressable::role();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = AccessiblePressable::state();
        if (const KeyClick *click = KeyClick::of(widget()); click && click->isSwitch()) {
            s.checkable = true;
            s.checked = click->isOn();
        }
        return s;
    }
};

// --- Combo boxes named by their labels ----------------------------------------

// The selection of a combo box's drop-down list. A click reaches its items
// only while it is open, but a reader can select them at any time (an
// item's toggle action, the list's row selection): beneath a modal dialog,
// as a click cannot, no such change is made.
class DropDownSelection : public QItemSelectionModel
{
public:
    // Gives the list of `box` this selection, in place of Qt's.
    static void guard(QComboBox *box)
    {
        QAbstractItemView *list = box->view();
        if (!list || !list->model() || dynamic_cast<DropDownSelection *>(list->selectionModel()))
            return;
        QItemSelectionModel *was = list->selectionModel();
        auto *guarded = new DropDownSelection(box, list);
        if (was) {
            guarded->QItemSelectionModel::select(was->selection(), QItemSelectionModel::Select);
            guarded->QItemSelectionModel::setCurrentIndex(was->currentIndex(), QItemSelectionModel::NoUpdate);
        }
        list->setSelectionModel(guarded);
        // The box told of a highlighted item through Qt's selection.
        QObject::connect(guarded, &QItemSelectionModel::currentChanged, box, [box](const QModelIndex &current) {
            if (!current.isValid())
                return;
            Q_EMIT box->highlighted(current.row());
            Q_EMIT box->textHighlighted(box->itemText(current.row()));
        });
        delete was;
    }

    void select(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        if (mayChange())
            QItemSelectionModel::select(index, command);
    }
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (mayChange())
            QItemSelectionModel::select(selection, command);
    }

private:
    DropDownSelection(QComboBox *box, QAbstractItemView *list)
        : QItemSelectionModel(list->model(), list), m_box(box)
    {
    }
    bool mayChange() const { return !m_box || !isBlockedByModal(m_box); }

    QPointer<QComboBox> m_box;
};

const char *const kChoiceToldProperty = "brindlecoveChoiceTold";

// What a combo box shows; a list with nothing chosen, or with its blank
// choice (the grade box's "no grade"), says so, where a reader would say
// nothing, or the box's name again; a list with nothing in it says it is
// empty, as an empty list view does.
QString comboChoice(const QComboBox *box)
{
    if (!box->isEditable() && box->count() == 0)
        return emptyListDescription();
    if (!box->isEditable() && (box->currentIndex() < 0 || box->currentText().trimmed().isEmpty()))
        return noChoiceText();
    return box->currentText();
}

// A key that opens a combo box's list (QComboBox::keyPressEvent): Alt+Down,
// F4, and Space where the box is not edited.
bool opensList(const QComboBox *box, const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Down:
        return mods == Qt::AltModifier;
    case Qt::Key_F4:
        return mods == Qt::NoModifier;
    case Qt::Key_Space:
        return mods == Qt::NoModifier && !box->isEditable();
    default:
        return false;
    }
}

// A choice changed by a key on the closed box is told (tellReader()) as the
// box's new text: a reader says a name change and a selection change of a
// combo box nowhere (they come with every choice made in an open list too,
// which the reader says as the list's own focus moves), and Qt's bridge here
// has no selection to ask for the chosen item. A choice made in the open
// list is said by the list, and the box's focus says it again as the list
// closes; one made by code is no key's. A key that would open an empty list
// opens nothing (Qt shows no list without items): the box's text, that it
// is empty, is told then.
class ChoiceTeller : public QObject
{
public:
    explicit ChoiceTeller(QComboBox *box) : QObject(box), m_box(box)
    {
        box->installEventFilter(this);
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_inKey || m_box->isEditable())
                return;
            tellReader(m_box, comboChoice(m_box));
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The box's own key handler runs once this returns: the mark lasts
        // until the events queued by then.
        if (watched == m_box && event->type() == QEvent::KeyPress && !m_box->view()->isVisible() &&
            m_box->count() == 0 && !m_box->isEditable() && opensList(m_box, static_cast<QKeyEvent *>(event)))
            tellReader(m_box, comboChoice(m_box));
        if (watched == m_box && event->type() == QEvent::KeyPress && !m_box->view()->isVisible() && !m_inKey) {
            m_inKey = true;
            QMetaObject::invokeMethod(this, [this] { m_inKey = false; }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QComboBox *m_box;
    bool m_inKey = false;
};

void tellChoices(QComboBox *box)
{
    if (box->property(kChoiceToldProperty).toBool())
        return;
    box->setProperty(kChoiceToldProperty, true);
    new ChoiceTeller(box);
}

// Qt names a combo box by its choice on this platform, whatever its
// accessible name or label (Qt 6.4.2 and 6.8.2 alike), so a reader hears
// "None" three times where the task editor has three lists. Every combo box
// is named by its accessible name or its label, whenever it is asked (a
// reader may have asked before the name was set), and gives its choice as
// its value; the drop-down list stays its child, as Qt has it. While it has
// the focus its choice is its selected text, as the box shows it
// highlighted. Beneath a modal dialog it reads as unavailable, and neither
// opens nor lets its list's selection change.
class AccessibleNamedComboBox : public QAccessibleWidget,
                                public QAccessibleTextInterface
#if BRINDLECOVE_READER_ANNOUNCEMENTS
    ,
                                public QAccessibleAttributesInterface
#endif
{
public:
    explicit AccessibleNamedComboBox(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        DropDownSelection::guard(box);
        tellChoices(box);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The choice is also its text, where a reader over AT-SPI looks
        // for what a combo box shows.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
#if BRINDLECOVE_READER_ANNOUNCEMENTS
        if (t == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface *>(this);
#endif
        return QAccessibleWidget::interface_cast(t);
    }

#if BRINDLECOVE_READER_ANNOUNCEMENTS
    // QAccessibleAttributesInterface (Qt 6.8 on): the choice of a box that
    // is not edited as its "valuetext", which a reader (Orca 48) takes for
    // what a combo box shows before its list's selection, where it would
    // say the box's name again when nothing is chosen.
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        if (comboBox()->isEditable())
            return {};
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom || comboBox()->isEditable())
            return {};
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), choice()}});
    }
#endif

    // QAccessibleTextInterface: the choice, read only, selected while the
    // box has the focus.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && selectionCount() == 1)
            *endOffset = characterCount();
    }
    int selectionCount() const override { return comboBox()->hasFocus() && characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return choice().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(choice().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return choice();
        const QString own = QAccessibleWidget::text(t); // its accessible name, else its buddy's caption
        if (t == QAccessible::Name && own.isEmpty())
            return comboBox()->currentText(); // as Qt names one that has neither
        return own;
    }

    int childCount() const override { return comboBox()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(comboBox()->view());
        if (index == 1 && comboBox()->isEditable())
            return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == comboBox()->view())
            return 0;
        if (comboBox()->isEditable() && child->object() == comboBox()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Beneath a modal dialog it cannot be opened or chosen from.
        if (isBlockedByModal(comboBox()))
            s.disabled = true;
        s.expandable = true;
        s.expanded = comboBox()->view()->isVisible();
        s.editable = comboBox()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (!pressMayAct(comboBox()))
                return;
            if (comboBox()->view()->isVisible())
                comboBox()->hidePopup();
            else
                comboBox()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    QComboBox *comboBox() const { return static_cast<QComboBox *>(widget()); }
    QString choice() const { return comboChoice(comboBox()); }
};

} // namespace

// --- KeyClick -------------------------------------------------------------------

KeyClick::KeyClick(QWidget *target, std::function<void()> action)
    : QObject(target), m_target(target), m_action(std::move(action)), m_mark(new FocusMark(target))
{
    setObjectName(QStringLiteral("keyClick"));
    target->setFocusPolicy(Qt::TabFocus);
    target->installEventFilter(this);
}

KeyClick *KeyClick::attach(QWidget *target, std::function<void()> action)
{
    auto *click = new KeyClick(target, std::move(action));
    dropEarlierInterface(target);
    return click;
}

KeyClick *KeyClick::of(const QObject *target)
{
    return target ? target->findChild<KeyClick *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void KeyClick::toggled()
{
    if (!isSwitch() || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(m_target, changed);
    QAccessible::updateAccessibility(&event);
}

void KeyClick::press()
{
    if (m_target->isEnabled() && m_action)
        m_action();
}

namespace {

// A label that takes the focus lays its text out through a text document,
// which can place it a pixel apart from where a label that takes none draws
// it. A plain-text label made a tab stop is painted here as Qt paints one
// that is none, so that its pixels stay exactly what they were.
bool paintAsPlainLabel(QLabel *label)
{
    if (label->text().isEmpty() || Qt::mightBeRichText(label->text()) || label->textFormat() == Qt::RichText ||
        label->textFormat() == Qt::MarkdownText || !label->pixmap().isNull())
        return false;
    QPainter p(label);
    // What QLabel draws: its frame, then its text in its layout rectangle.
    QStyleOptionFrame frame;
    frame.initFrom(label);
    frame.frameShape = label->frameShape();
    frame.rect = label->frameRect();
    switch (label->frameShape()) {
    case QFrame::Box:
    case QFrame::HLine:
    case QFrame::VLine:
    case QFrame::StyledPanel:
    case QFrame::Panel:
        frame.lineWidth = label->lineWidth();
        frame.midLineWidth = label->midLineWidth();
        break;
    default:
        frame.lineWidth = label->frameWidth();
        break;
    }
    if (label->frameShadow() == QFrame::Sunken)
        frame.state |= QStyle::State_Sunken;
    else if (label->frameShadow() == QFrame::Raised)
        frame.state |= QStyle::State_Raised;
    label->style()->drawControl(QStyle::CE_ShapedFrame, &frame, &p, label);
    QRect r = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int m = label->indent();
    if (m < 0 && label->frameWidth())
        m = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (m > 0) {
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + m);
        if (align & Qt::AlignRight)
            r.setRight(r.right() - m);
        if (align & Qt::AlignTop)
            r.setTop(r.top() + m);
        if (align & Qt::AlignBottom)
            r.setBottom(r.bottom() - m);
    }
    int flags = int(align) | (label->layoutDirection() == Qt::RightToLeft ? Qt::TextForceRightToLeft
                                                                            : Qt::TextForceLeftToRight);
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    label->style()->drawItemText(&p, r, flags, label->palette(), label->isEnabled(), label->text(),
                                 label->foregroundRole());
    return true;
}

} // namespace

bool KeyClick::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && event->type() == QEvent::Paint) {
        if (auto *label = qobject_cast<QLabel *>(m_target))
            return paintAsPlainLabel(label);
    }
    if (watched == m_target && event->type() == QEvent::KeyPress) {
        if (isPressKey(static_cast<QKeyEvent *>(event))) {
            m_mark->keyMoved();
            press();
            return true;
        }
    }
    return false;
}

// --- Roles and names --------------------------------------------------------------

void setAccessiblePart(QWidget *part)
{
    part->setProperty(kPartProperty, true);
    dropEarlierInterface(part);
}

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    widget->setProperty(kRoleProperty, int(role));
    dropEarlierInterface(widget);
}

namespace {

// Chooses a one-choice list's current item as a key brings the focus in.
class CurrentChosenOnKeyFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *view = qobject_cast<QListView *>(watched);
        if (!view || event->type() != QEvent::FocusIn ||
            static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason ||
            view->selectionMode() != QAbstractItemView::SingleSelection || !view->model() ||
            !view->selectionModel())
            return false;
        QModelIndex current = view->currentIndex();
        if (!current.isValid())
            current = view->model()->index(0, view->modelColumn(), view->rootIndex());
        if (current.isValid() && !view->selectionModel()->isSelected(current))
            view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        return false;
    }
};

} // namespace

void chooseCurrentOnKeyFocus(QListView *view)
{
    view->installEventFilter(new CurrentChosenOnKeyFocus(view));
}

void sayWhenEmpty(QAbstractItemView *view)
{
    // A list's own model (a list widget's) tells of its reset while the
    // list is being destroyed, when it is a list no more: the cast says so.
    QObject *const list = view;
    const auto update = [list] {
        auto *shown = qobject_cast<QAbstractItemView *>(list);
        if (!shown)
            return;
        const QAbstractItemModel *model = shown->model();
        const QString said = model && model->rowCount(shown->rootIndex()) == 0 ? emptyListDescription() : QString();
        if (shown->accessibleDescription() != said)
            shown->setAccessibleDescription(said);
    };
    QAbstractItemModel *model = view->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(model, signal, view, update);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, update);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, update);
    update();
}

QString noChoiceText()
{
    return QStringLiteral("none chosen");
}

QString emptyListDescription()
{
    return QStringLiteral("Empty");
}

QString captionName(const QString &caption)
{
    QString name;
    name.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                name += QLatin1Char('&'), ++i; // "&&" is a shown "&"
            continue;
        }
        name += caption.at(i);
    }
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

void nameByLabel(QWidget *field, QLabel *label)
{
    if (!label->text().contains(QLatin1Char('&')))
        label->setBuddy(field);
    const QString name = captionName(label->text());
    if (field->accessibleName() != name)
        field->setAccessibleName(name);
}

QAccessibleInterface *controlsAccessible(const QString &className, QObject *object)
{
    if (!object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (isPart(widget))
        return new AccessiblePart(widget);
    const QVariant role = widget->property(kRoleProperty);
    if (KeyClick::of(widget))
        return new AccessibleKeyClick(widget, role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::Button);
    if (auto *box = qobject_cast<QComboBox *>(widget))
        return new AccessibleNamedComboBox(box);
    if (role.isValid())
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}
