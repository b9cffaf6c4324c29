#pragma once

#include "message_service.h"

#include <QColor>
#include <QString>

#include <optional>
#include <span>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// What the editor dialogs share: how they were opened, how a refused OK names
// its field, and their colours. Where their controls sit is form_placement.h.

// "New", "Edit" or, for terms, "NewBasedOn".
enum class DialogMode
{
    New,
    Edit,
    NewBasedOn
};

// The first rule an OK breaks: the control to focus (its objectName) and the
// message to show.
struct FieldProblem
{
    QString field;
    QString message;
};

// A text that the record files cannot hold: `field` and the message that
// names the characters; nothing when every character can be stored.
std::optional<FieldProblem> unstorableText(const QString &field, const QString &text);

// Shows the problem in a box titled "Brindlecove" with OK and `icon`, then
// gives its field the focus.
void reportProblem(QWidget *form, const FieldProblem &problem, MessageIcon icon);

// Limits what the user types into a one-line box to `maxTyped` characters,
// as a Windows text box's typing limit does: a longer text set by the program
// is kept whole and can be shortened, and an insertion that would pass the
// limit keeps only what fits.
void limitTyping(QLineEdit *box, int maxTyped);

// A control's context help topic, by the control's objectName.
struct ControlHelpTopic
{
    const char *objectName;
    int topic;
};
// Gives each named control of `form` its topic (the helpContextId property
// that What's This help reads).
void setHelpTopics(QWidget *form, std::span<const ControlHelpTopic> topics);

// Line breaks of notes: CR LF in records, LF in the boxes.
QString notesForBox(const QString &stored);
// The text of a notes box as typed, line breaks as LF. Unlike toPlainText(),
// a no-break space stays one: the record files hold it.
QString typedNotes(const QPlainTextEdit *box);
QString notesForRecord(const QString &shown);

// Keeps what the user types or pastes into a notes box within a record field
// of `storedWidth` characters as stored, each line break counting as the two
// characters CR LF: an insertion that would pass the width keeps only what
// fits, and the text already in the box and the cursor after the insertion
// stay. A longer text set by the program is kept whole and can be shortened.
void limitStoredNotes(QPlainTextEdit *box, int storedWidth);

void setBackColor(QWidget *w, const QColor &color);
void setForeColor(QWidget *w, const QColor &color);
