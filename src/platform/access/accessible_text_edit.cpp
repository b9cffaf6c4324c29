#include "access/accessible_text_edit.h"

#include "access/reader_tree.h"
#include "access/text_items.h"
#include "input/presses.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

class AccessibleTextEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleTextEdit(QPlainTextEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->toPlainText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        replaceAsTyped(0, characterCount(), text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (isShownOff(edit()))
            s.disabled = true;
        if (edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        s.selectableText = true;
        s.multiLine = true;
        return s;
    }

    // QAccessibleTextInterface: offsets are the document's positions, where
    // each line break counts one.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = edit()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        edit()->setTextCursor(range(startOffset, endOffset));
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override { edit()->setTextCursor(range(position, position)); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return range(startOffset, endOffset).selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override
    {
        return around(offset, boundaryType, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override
    {
        return around(offset, boundaryType, 1, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        return around(offset, boundaryType, 0, startOffset, endOffset);
    }
    int characterCount() const override { return std::max(0, edit()->document()->characterCount() - 1); }

    // Where a character is drawn: from the caret's rectangle there, which
    // the box gives as it lays out and scrolls its lines.
    QRect characterRect(int offset) const override
    {
        const QString ch = text(offset, offset + 1);
        if (ch.isEmpty() || offset < 0)
            return QRect();
        const QRect caret = edit()->cursorRect(range(offset, offset));
        const QFontMetrics fm(edit()->font());
        QRect r(caret.center().x(), caret.y(), ch == QLatin1String("\n") ? 0 : fm.horizontalAdvance(ch),
                caret.height());
        r.moveTo(edit()->viewport()->mapToGlobal(r.topLeft()));
        return r;
    }
    // The character drawn at a point: the box gives the caret place
    // nearest to it, after the character where the point is past its
    // middle.
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint at = edit()->viewport()->mapFromGlobal(point);
        if (!edit()->viewport()->rect().contains(at))
            return -1;
        const int nearest = edit()->cursorForPosition(at).position();
        return nearest > 0 && characterRect(nearest - 1).contains(point) ? nearest - 1 : nearest;
    }
    // The box scrolls, a line at a time, until the end and then the start
    // of the range are in view; the caret stays where it is.
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        QScrollBar *bar = edit()->verticalScrollBar();
        const int height = edit()->viewport()->height();
        for (int at : {endIndex, startIndex}) {
            for (int line = bar->minimum(); line <= bar->maximum(); ++line) {
                const QRect caret = edit()->cursorRect(range(at, at));
                if (caret.top() < 0 && bar->value() > bar->minimum())
                    bar->setValue(bar->value() - 1);
                else if (caret.bottom() >= height && bar->value() < bar->maximum())
                    bar->setValue(bar->value() + 1);
                else
                    break;
            }
        }
    }
    // One look for all its text: a run for each line break's paragraph,
    // with no attributes. A reader that reads a line as the runs it is
    // made of (Orca does) reads each whole.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        if (offset == -2)
            offset = cursorPosition();
        const QTextBlock block = edit()->document()->findBlock(offset);
        if (offset < 0 || offset > characterCount() || !block.isValid()) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        *startOffset = block.position();
        *endOffset = std::min(block.position() + block.length(), characterCount());
        return QString();
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { replaceAsTyped(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceAsTyped(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        replaceAsTyped(startOffset, endOffset, text);
    }

private:
    QPlainTextEdit *edit() const { return static_cast<QPlainTextEdit *>(widget()); }

    // A cursor over `from` to `to`, each kept within the text.
    QTextCursor range(int from, int to) const
    {
        const int length = characterCount();
        QTextCursor cursor(edit()->document());
        cursor.setPosition(std::clamp(from, 0, length));
        cursor.setPosition(std::clamp(to, 0, length), QTextCursor::KeepAnchor);
        return cursor;
    }

    // A word from the text as a one-line box's; every other item as the
    // box lays it out (its lines as they wrap), as Qt answers.
    QString around(int offset, QAccessible::TextBoundaryType type, int direction, int *startOffset,
                   int *endOffset) const
    {
        if (offset == -2)
            offset = cursorPosition();
        if (type == QAccessible::WordBoundary)
            return textAround(text(0, characterCount()), type, offset, direction, startOffset, endOffset);
        QTextCursor cursor = range(offset, offset);
        QPair<int, int> item = QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
        if (direction != 0) {
            cursor.setPosition(std::clamp(direction < 0 ? item.first - 1 : item.second, 0, characterCount()));
            item = QAccessible::qAccessibleTextBoundaryHelper(cursor, type);
        }
        *startOffset = item.first;
        *endOffset = item.second;
        return text(item.first, item.second);
    }

    // A reader's edit is typing: the range is replaced as text an input
    // method commits, so the box's limits measure it before it goes in, and
    // it is one undo step of the box's own.
    void replaceAsTyped(int startOffset, int endOffset, const QString &text)
    {
        QPlainTextEdit *box = edit();
        if (box->isReadOnly() || !pressMayAct(box))
            return;
        const int start = std::clamp(startOffset, 0, characterCount());
        box->setTextCursor(range(start, std::max(start, endOffset)));
        if (text.isEmpty()) {
            QTextCursor cursor = box->textCursor();
            cursor.removeSelectedText();
            return;
        }
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QCoreApplication::sendEvent(box, &typed);
    }
};

} // namespace

QAccessibleInterface *textEditAccessible(QObject *object)
{
    auto *edit = qobject_cast<QPlainTextEdit *>(object);
    return edit ? new AccessibleTextEdit(edit) : nullptr;
}
