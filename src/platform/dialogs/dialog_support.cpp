#include "dialogs/dialog_support.h"

#include "input/typing_limits.h"
#include "values/codec1252.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

namespace {

std::optional<FieldProblem> problemNaming(const QString &field, const QString &message)
{
    if (message.isNull())
        return std::nullopt;
    return FieldProblem{field, message};
}

// The options of one group, one of which is chosen: Tab stops at the chosen
// one only (the first while none is), as in the desktop's own dialogs, and
// the arrows move among them; a click still takes the focus to any of them.
// Up and Left go to the option before, Down and Right to the one after, in
// the order the group reads (top to bottom, left to right), however its
// options stand: Qt's own arrows look only in the arrow's direction, so in
// a row of options Up and Down did nothing, and in a column Left and Right.
// An option moved to is chosen when the one left was, as Qt does.
class ChosenOptionTabStop : public QObject
{
public:
    static void keep(QRadioButton *option)
    {
        QObject *group = option->group() ? static_cast<QObject *>(option->group()) : option->parentWidget();
        if (!group || (!option->group() && !option->autoExclusive()))
            return;
        ChosenOptionTabStop *stop = nullptr;
        for (QObject *child : group->children()) {
            if (child->objectName() == QLatin1String(kName))
                stop = dynamic_cast<ChosenOptionTabStop *>(child);
        }
        if (!stop)
            stop = new ChosenOptionTabStop(group);
        stop->update();
    }

private:
    static constexpr const char *kName = "chosenOptionTabStop";

    explicit ChosenOptionTabStop(QObject *group) : QObject(group) { setObjectName(QLatin1String(kName)); }

    QList<QRadioButton *> options() const
    {
        QList<QRadioButton *> found;
        if (auto *buttons = qobject_cast<QButtonGroup *>(parent())) {
            for (QAbstractButton *b : buttons->buttons()) {
                if (auto *r = qobject_cast<QRadioButton *>(b))
                    found << r;
            }
            return found;
        }
        for (QRadioButton *r : parent()->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (r->autoExclusive() && !r->group())
                found << r;
        }
        return found;
    }

    void update()
    {
        const QList<QRadioButton *> all = options();
        for (QRadioButton *r : all) {
            if (!m_watched.contains(r)) {
                m_watched << r;
                connect(r, &QAbstractButton::toggled, this, &ChosenOptionTabStop::update);
                r->installEventFilter(this);
            }
        }
        QRadioButton *chosen = all.isEmpty() ? nullptr : all.first();
        for (QRadioButton *r : all) {
            if (r->isChecked()) {
                chosen = r;
                break;
            }
        }
        for (QRadioButton *r : all)
            r->setFocusPolicy(r == chosen ? Qt::StrongFocus : Qt::ClickFocus);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            return false;
        }
        auto *from = qobject_cast<QRadioButton *>(watched);
        if (!from || !from->hasFocus())
            return false;
        if (from->isRightToLeft() && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right))
            step = -step;
        const QList<QRadioButton *> order = inReadingOrder(from->window());
        const qsizetype at = order.indexOf(from);
        const qsizetype to = at + step;
        if (at < 0 || to < 0 || to >= order.size())
            return false; // at an end: as Qt's own arrows
        QRadioButton *target = order.at(to);
        if (from->isChecked())
            target->click();
        target->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }

    // The options an arrow can reach (shown and enabled), as the group reads.
    QList<QRadioButton *> inReadingOrder(QWidget *window) const
    {
        QList<QRadioButton *> order;
        for (QRadioButton *r : options()) {
            if (r->window() == window && r->isVisibleTo(window) && r->isEnabled())
                order << r;
        }
        const auto top = [window](const QRadioButton *r) { return r->mapTo(window, QPoint(0, 0)).y(); };
        const auto left = [window](const QRadioButton *r) { return r->mapTo(window, QPoint(0, 0)).x(); };
        std::stable_sort(order.begin(), order.end(),
                         [&](const QRadioButton *a, const QRadioButton *b) { return top(a) < top(b); });
        // Rows: an option that starts above the foot of the row's first one
        // stands in that row. Each row reads left to right.
        auto rowStart = order.begin();
        while (rowStart != order.end()) {
            const int foot = top(*rowStart) + (*rowStart)->height();
            auto rowEnd = std::find_if(rowStart, order.end(), [&](const QRadioButton *r) { return top(r) >= foot; });
            std::stable_sort(rowStart, rowEnd,
                             [&](const QRadioButton *a, const QRadioButton *b) { return left(a) < left(b); });
            rowStart = rowEnd;
        }
        return order;
    }

    QList<QRadioButton *> m_watched;
};

} // namespace

std::optional<FieldProblem> unstorableText(const QString &field, const QString &text)
{
    return problemNaming(field, codec1252::unstorableMessage(text));
}

std::optional<FieldProblem> unstorableLine(const QString &field, const QString &text)
{
    return problemNaming(field, codec1252::unstorableLineMessage(text));
}

void reportProblem(QWidget *form, const FieldProblem &problem, MessageIcon icon)
{
    showMessage(kProgramTitle, problem.message, icon, MessageButtons::Ok);
    if (QWidget *field = form->findChild<QWidget *>(problem.field))
        field->setFocus(Qt::OtherFocusReason);
}

void setHelpTopics(QWidget *form, std::span<const ControlHelpTopic> topics)
{
    for (const ControlHelpTopic &h : topics) {
        QWidget *control = form->findChild<QWidget *>(QString::fromLatin1(h.objectName));
        Q_ASSERT_X(control, "setHelpTopics", h.objectName);
        if (control)
            control->setProperty("helpContextId", h.topic);
    }
}

std::optional<FieldProblem> notesBeyondWidth(const QString &field, const QString &stored, int storedWidth)
{
    if (stored.size() <= storedWidth)
        return std::nullopt;
    return FieldProblem{field,
                        QStringLiteral("These notes are too long to be saved: they take %1 characters, and "
                                       "at most %2 can be saved (a line break takes two). Please shorten "
                                       "them.")
                            .arg(stored.size())
                            .arg(storedWidth)};
}

void setTabChain(const QList<QWidget *> &controls)
{
    // Each control's own parts that Tab stops at (a date box's calendar
    // button, a calendar's arrows) follow it, unless the chain places them;
    // parts in a window of their own (a combo box's drop-down list) do not.
    QList<QWidget *> chain;
    for (QWidget *control : controls) {
        chain << control;
        for (QWidget *part : control->findChildren<QWidget *>()) {
            if (part->window() == control->window() && !part->focusProxy() && (part->focusPolicy() & Qt::TabFocus)
                && !controls.contains(part) && !chain.contains(part))
                chain << part;
        }
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
    for (QWidget *w : std::as_const(chain)) {
        if (auto *option = qobject_cast<QRadioButton *>(w))
            ChosenOptionTabStop::keep(option);
    }
}
