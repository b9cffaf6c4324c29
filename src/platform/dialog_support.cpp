#include "dialog_support.h"

#include "codec1252.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

std::optional<FieldProblem> unstorableText(const QString &field, const QString &text)
{
    const QString message = codec1252::unstorableMessage(text);
    if (message.isNull())
        return std::nullopt;
    return FieldProblem{field, message};
}

void reportProblem(QWidget *form, const FieldProblem &problem, MessageIcon icon)
{
    showMessage(QStringLiteral("Brindlecove"), problem.message, icon, MessageButtons::Ok);
    if (QWidget *field = form->findChild<QWidget *>(problem.field))
        field->setFocus(Qt::OtherFocusReason);
}

namespace {

// Keeps the length the box had before each user edit. The box tells of an
// edit (textEdited) before it tells of the new text (textChanged).
class TypingLimit : public QObject
{
public:
    TypingLimit(QLineEdit *box, int maxTyped) : QObject(box), m_box(box), m_max(maxTyped)
    {
        m_length = box->text().size();
        connect(box, &QLineEdit::textEdited, this, &TypingLimit::edited);
        // The box's own text, not the signal's: after a cut below, the
        // signal still carries the text as typed.
        connect(box, &QLineEdit::textChanged, this, [this] { m_length = m_box->text().size(); });
    }

private:
    void edited(const QString &text)
    {
        const qsizetype allowed = std::max<qsizetype>(m_max, m_length);
        const qsizetype excess = text.size() - allowed;
        if (excess <= 0)
            return;
        // What was inserted ends at the cursor: drop its last characters.
        const int cursor = m_box->cursorPosition();
        const qsizetype from = std::max<qsizetype>(0, cursor - excess);
        QString kept = text;
        kept.remove(from, excess);
        m_box->setText(kept);
        m_box->setCursorPosition(int(from));
    }

    QLineEdit *m_box;
    int m_max;
    qsizetype m_length = 0;
};

} // namespace

void limitTyping(QLineEdit *box, int maxTyped)
{
    // The box's own limit stays at its default, so a text set by the program
    // is never cut.
    new TypingLimit(box, maxTyped);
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

QString notesForBox(const QString &stored)
{
    QString shown = stored;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString typedNotes(const QPlainTextEdit *box)
{
    QString text = box->document()->toRawText();
    for (QChar &c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // a frame's start and end marks
        case 0xfdd1:
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return text;
}

QString notesForRecord(const QString &shown)
{
    QString stored = notesForBox(shown);
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

namespace {

// The notes' length as stored: a line break takes two.
qsizetype storedNotesLength(const QString &shown) { return shown.size() + shown.count(QLatin1Char('\n')); }

// Keeps the stored length the box had after each change. A text set by the
// program leaves the cursor at its start and is kept whole.
class StoredNotesLimit : public QObject
{
public:
    StoredNotesLimit(QPlainTextEdit *box, int width) : QObject(box), m_box(box), m_width(width)
    {
        m_length = storedNotesLength(typedNotes(box));
        connect(box, &QPlainTextEdit::textChanged, this, &StoredNotesLimit::changed);
    }

private:
    void changed()
    {
        const QString text = typedNotes(m_box);
        qsizetype excess = storedNotesLength(text) - std::max<qsizetype>(m_width, m_length);
        if (excess > 0) {
            // What was inserted ends at the cursor: drop its last characters,
            // never half a line break or half a surrogate pair.
            QTextCursor cursor = m_box->textCursor();
            const int end = cursor.position();
            int from = end;
            while (from > 0 && excess > 0)
                excess -= text.at(--from) == QLatin1Char('\n') ? 2 : 1;
            if (from > 0 && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate())
                --from;
            cursor.setPosition(from);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            // The box's other handlers run for the edit itself; taking the
            // excess back adds no second change.
            const QSignalBlocker block(m_box);
            cursor.removeSelectedText();
            m_box->setTextCursor(cursor);
        }
        m_length = storedNotesLength(typedNotes(m_box));
    }

    QPlainTextEdit *m_box;
    int m_width;
    qsizetype m_length = 0;
};

} // namespace

void limitStoredNotes(QPlainTextEdit *box, int storedWidth)
{
    new StoredNotesLimit(box, storedWidth);
}

void setBackColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Button, color);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    w->setPalette(pal);
}
