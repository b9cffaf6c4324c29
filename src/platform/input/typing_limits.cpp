#include "input/typing_limits.h"

#include "values/codec1252.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextBlock>

#include <algorithm>

namespace {

// The text a key press puts into a text box, by the rule Qt's boxes follow;
// a null text for a key that inserts nothing (a shortcut, a movement).
QString keyText(const QKeyEvent *e, bool tabInserts)
{
    const QString text = e->text();
    if (text.isEmpty())
        return QString();
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier))
        return QString();
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse || (tabInserts && c == QLatin1Char('\t')) ||
        (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()))
        return text;
    return QString();
}

// Ends the drop caret a refused drop leaves painted in `box`.
void endDropFeedback(QWidget *box)
{
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(box, &leave);
}

// The typing limit of one line box, watching the box's input events. The
// box's own maximum length stays at its default, so that a text set by the
// program is never cut.
class TypingLimit : public QObject
{
public:
    TypingLimit(QLineEdit *box, int maxTyped) : QObject(box), m_box(box), m_max(maxTyped)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || m_forwarding)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
        case QEvent::ContextMenu:
            break;
        default:
            // Other events reach the filter while the box is being
            // destroyed, when it is no longer a line box to ask.
            return false;
        }
        if (m_box->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::InputMethod:
            return inputMethod(static_cast<QInputMethodEvent *>(event));
        case QEvent::Drop:
            return drop(static_cast<QDropEvent *>(event));
        case QEvent::MouseButtonRelease:
            return middleButtonPaste(static_cast<QMouseEvent *>(event));
        case QEvent::ContextMenu:
            return contextMenu(static_cast<QContextMenuEvent *>(event));
        default:
            return false;
        }
    }

private:
    // What of `text` fits once `removed` characters of the box are gone.
    QString fitting(const QString &text, qsizetype removed) const
    {
        const qsizetype length = m_box->text().size();
        const qsizetype room = std::max<qsizetype>(m_max, length) - (length - removed);
        return fittingStart(text, room);
    }
    qsizetype selectedLength() const { return m_box->selectedText().size(); }

    // Puts what fits of `text` in place of the selection, as one edit that
    // joins the typing around it.
    void insertFitting(const QString &text)
    {
        const QString part = fitting(oneLineText(text), selectedLength());
        if (!part.isEmpty())
            m_box->insert(part);
    }
    // Pastes what fits of the clipboard's text as an undo step of its own,
    // as the box's own paste does.
    void pasteFitting(QClipboard::Mode mode)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return;
        const QString part = fitting(oneLineText(clipboard->text(mode)), selectedLength());
        // An empty clipboard still takes the selection away, as in Qt's own
        // box; anything else leaves room for at least a character.
        if (part.isEmpty() && !m_box->hasSelectedText())
            return;
        endUndoStep();
        m_box->insert(part);
        endUndoStep();
    }

    // Ends the box's current undo step: its next edit starts one of its
    // own. The box ends a step when its cursor moves (and when it is
    // cleared), so the cursor steps aside and back, the selection kept; an
    // empty box is cleared, which changes nothing in it. No signal tells of
    // the step aside.
    void endUndoStep()
    {
        const QSignalBlocker quiet(m_box);
        const int length = int(m_box->text().size());
        if (length == 0) {
            m_box->clear();
            return;
        }
        const int cursor = m_box->cursorPosition();
        const int start = m_box->selectionStart();
        const int anchor = !m_box->hasSelectedText() ? cursor
                           : cursor == start           ? m_box->selectionEnd()
                                                       : start;
        m_box->setCursorPosition(cursor == 0 ? 1 : cursor - 1);
        if (anchor == cursor)
            m_box->setCursorPosition(cursor);
        else
            m_box->setSelection(anchor, cursor - anchor);
    }

    bool keyPress(QKeyEvent *e)
    {
        if (e->matches(QKeySequence::Paste)) {
            // As in Qt's own box, Ctrl+Shift+Insert (a paste key on X11)
            // pastes the selection.
            const bool selection = e->key() == Qt::Key_Insert
                                   && e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
            pasteFitting(selection ? QClipboard::Selection : QClipboard::Clipboard);
            e->accept();
            return true;
        }
        const QString text = keyText(e, false);
        if (text.isNull() || (oneLineText(text) == text && fitting(text, selectedLength()) == text))
            return false;
        insertFitting(text);
        e->accept();
        return true;
    }

    bool inputMethod(QInputMethodEvent *e)
    {
        const QString commit = e->commitString();
        if (commit.isEmpty())
            return false;
        // The selection goes first, then the characters the event replaces
        // around the cursor.
        const qsizetype selected = selectedLength();
        const qsizetype length = m_box->text().size() - selected;
        const qsizetype cursor = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        const qsizetype start = std::max<qsizetype>(0, cursor + e->replacementStart());
        const qsizetype replaced = std::clamp<qsizetype>(
            std::min<qsizetype>(start + e->replacementLength(), length) - start, 0, length);
        const QString part = fitting(oneLineText(commit), selected + replaced);
        if (part == commit)
            return false;
        QInputMethodEvent fitted(e->preeditString(), e->attributes());
        fitted.setCommitString(part, e->replacementStart(), e->replacementLength());
        forward(&fitted);
        e->accept();
        return true;
    }

    bool drop(QDropEvent *e)
    {
        // A move inside the box takes out what it puts in.
        if (e->source() == m_box && e->dropAction() == Qt::MoveAction)
            return false;
        const QMimeData *mime = e->mimeData();
        if (!mime || !mime->hasText() || mime->text().isEmpty())
            return false;
        const QString text = mime->text();
        const QString part = fitting(oneLineText(text), 0);
        if (part.isEmpty()) {
            endDropFeedback(m_box);
            e->ignore();
            return true;
        }
        // The box's own drop puts the text in, as an undo step of its own.
        endUndoStep();
        if (part == text) {
            forward(e);
        } else {
            // What fits goes in as a copy, so that the place it was dragged
            // from keeps the whole text.
            QMimeData fitted;
            fitted.setText(part);
            QDropEvent copy(e->position(), Qt::CopyAction, &fitted, e->buttons(), e->modifiers());
            forward(&copy);
            e->setDropAction(Qt::CopyAction);
            e->accept();
        }
        endUndoStep();
        return true;
    }

    bool middleButtonPaste(QMouseEvent *e)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (e->button() != Qt::MiddleButton || !clipboard || !clipboard->supportsSelection())
            return false;
        m_box->deselect();
        pasteFitting(QClipboard::Selection);
        e->accept();
        return true;
    }

    // The box's own menu, its Paste keeping what fits.
    bool contextMenu(QContextMenuEvent *e)
    {
        QMenu *menu = m_box->createStandardContextMenu();
        const QList<QAction *> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction *a) {
            return a->objectName() == QLatin1String("edit-paste")
                   || a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
        });
        if (paste != actions.end()) {
            disconnect(*paste, &QAction::triggered, nullptr, nullptr);
            connect(*paste, &QAction::triggered, this, [this] { pasteFitting(QClipboard::Clipboard); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
        e->accept();
        return true;
    }

    void forward(QEvent *e)
    {
        m_forwarding = true;
        QCoreApplication::sendEvent(m_box, e);
        m_forwarding = false;
    }

    QLineEdit *m_box;
    int m_max;
    bool m_forwarding = false;
};

} // namespace

QString typedNotes(const QPlainTextEdit *box)
{
    return notesAsTyped(box->document()->toRawText());
}

void limitTyping(QLineEdit *box, int maxTyped)
{
    new TypingLimit(box, maxTyped);
}

// ---------------------------------------------------------------------------
// The notes box

NotesBox::NotesBox(int storedWidth, QWidget *parent) : QPlainTextEdit(parent), m_width(storedWidth) {}

QString NotesBox::fitting(const QString &text, const QString &removed) const
{
    const qsizetype length = storedNotesLength(typedNotes(this));
    const qsizetype room =
        std::max<qsizetype>(m_width, length) - (length - storedNotesLength(notesAsTyped(removed)));
    return fittingStart(insertableNotes(text), room, 2);
}

void NotesBox::keyPressEvent(QKeyEvent *e)
{
    if (isReadOnly())
        return QPlainTextEdit::keyPressEvent(e);
    QString text;
    if (e->matches(QKeySequence::InsertParagraphSeparator) || e->matches(QKeySequence::InsertLineSeparator))
        text = QStringLiteral("\n");
    else
        text = keyText(e, !tabChangesFocus());
    if (text.isNull())
        return QPlainTextEdit::keyPressEvent(e);
    QTextCursor cursor = textCursor();
    const QString part = fitting(text, cursor.selectedText());
    if (part == text)
        return QPlainTextEdit::keyPressEvent(e);
    e->accept();
    if (part.isEmpty())
        return;
    cursor.insertText(part);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void NotesBox::inputMethodEvent(QInputMethodEvent *e)
{
    const QString commit = e->commitString();
    if (commit.isEmpty() || isReadOnly())
        return QPlainTextEdit::inputMethodEvent(e);
    // The selection goes first, then the characters the event replaces
    // around the cursor.
    const QTextCursor cursor = textCursor();
    QString text = typedNotes(this);
    const QString selected = cursor.selectedText();
    const qsizetype at = cursor.selectionStart();
    text.remove(at, cursor.selectionEnd() - at);
    const qsizetype start = std::clamp<qsizetype>(at + e->replacementStart(), 0, text.size());
    const qsizetype end = std::clamp<qsizetype>(start + e->replacementLength(), start, text.size());
    const QString part = fitting(commit, selected + text.mid(start, end - start));
    if (part == commit)
        return QPlainTextEdit::inputMethodEvent(e);
    QInputMethodEvent fitted(e->preeditString(), e->attributes());
    fitted.setCommitString(part, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&fitted);
    e->accept();
}

bool NotesBox::movesInside(const QDropEvent *e) const
{
    // The box starts its drags from its viewport.
    const QObject *source = e->source();
    return (source == viewport() || source == this) && e->dropAction() == Qt::MoveAction;
}

void NotesBox::dropEvent(QDropEvent *e)
{
    const QMimeData *mime = e->mimeData();
    if (isReadOnly() || !mime || !mime->hasText())
        return QPlainTextEdit::dropEvent(e);
    // A move inside the box takes out what it puts in: it never changes the
    // length, so it goes in whole, as one edit.
    if (movesInside(e)) {
        m_movingInside = true;
        QPlainTextEdit::dropEvent(e);
        m_movingInside = false;
        return;
    }
    // From elsewhere, only part may fit: that part comes as a copy.
    const QString text = notesAsTyped(mime->text());
    const QString part = fitting(text, QString());
    if (part == text)
        return QPlainTextEdit::dropEvent(e);
    if (part.isEmpty()) {
        endDropFeedback(viewport());
        e->ignore();
        return;
    }
    QMimeData fitted;
    fitted.setText(part);
    QDropEvent copy(e->position(), Qt::CopyAction, &fitted, e->buttons(), e->modifiers());
    QPlainTextEdit::dropEvent(&copy);
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void NotesBox::insertFromMimeData(const QMimeData *source)
{
    // Every paste (keys, menu, middle button) and every drop ends here, the
    // selection it replaces still in the cursor.
    if (!source || !source->hasText())
        return;
    if (m_movingInside)
        return QPlainTextEdit::insertFromMimeData(source);
    const QString part = fitting(source->text(), textCursor().selectedText());
    if (part.isEmpty())
        return;
    QMimeData fitted;
    fitted.setText(part);
    QPlainTextEdit::insertFromMimeData(&fitted);
}

QMimeData *NotesBox::createMimeDataFromSelection() const
{
    // The selection as typed, for copies and drags: a document's plain text
    // would turn a no-break space into a blank.
    auto *mime = new QMimeData;
    mime->setText(notesAsTyped(textCursor().selectedText()));
    return mime;
}
