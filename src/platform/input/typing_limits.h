#pragma once

#include "values/notes_text.h"

#include <QPlainTextEdit>

class QLineEdit;

// Limits that refuse an insertion before it changes a box, so that no undo
// step ever holds a text the box could not take.

// The text of a notes box as typed, line breaks as LF. Unlike toPlainText(),
// a no-break space stays one: the record files hold it.
QString typedNotes(const QPlainTextEdit *box);

// Limits what the user types into a one-line box to `maxTyped` characters,
// as a Windows text box's typing limit does: a longer text set by the program
// is kept whole and can be shortened, and an insertion that would pass the
// limit keeps only what fits. Typing, pasting (keys, the context menu, the
// middle button), dropping and input-method text are measured before they
// enter the box, and come in as one line (oneLineText). As in Qt's own box,
// a paste or a drop from elsewhere is an undo step of its own, and what is
// typed joins the typing before it.
void limitTyping(QLineEdit *box, int maxTyped);

// A multi-line box for notes that a record field of `storedWidth` characters
// holds, as stored: each line break takes the two characters CR LF.
//
// What the user types, pastes, drops or commits through an input method is
// measured before it enters the document (as insertableNotes makes it), and
// only what fits goes in (never
// half a line break or half a surrogate pair); a drag inside the box moves its
// text whole. A refused insertion therefore never reaches the document or its
// undo stack, and Undo and Redo only move between texts the box held. A longer text set by the program is kept whole;
// it can be shortened but not made longer.
class NotesBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit NotesBox(int storedWidth, QWidget *parent = nullptr);

    int storedWidth() const { return m_width; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // `e` moves text the box dragged from itself.
    bool movesInside(const QDropEvent *e) const;
    // The longest start of `text` that fits once `removed` (as the box holds
    // it) is gone, its line breaks made LF.
    QString fitting(const QString &text, const QString &removed) const;

    int m_width;
    bool m_movingInside = false;
};
