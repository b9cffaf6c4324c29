#pragma once

#include "services/message_service.h"
#include "values/notes_text.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <span>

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
// The same for a one-line field, which cannot hold a control character
// either (codec1252::unstorableLineMessage).
std::optional<FieldProblem> unstorableLine(const QString &field, const QString &text);

// Shows the problem in a box titled "Brindlecove" with OK and `icon`, then
// gives its field the focus.
void reportProblem(QWidget *form, const FieldProblem &problem, MessageIcon icon);

// A control's context help topic, by the control's objectName.
struct ControlHelpTopic
{
    const char *objectName;
    int topic;
};
// Gives each named control of `form` its topic (the helpContextId property
// that What's This help reads).
void setHelpTopics(QWidget *form, std::span<const ControlHelpTopic> topics);

// The notes as the record would store them do not fit its field of
// `storedWidth` characters: `field` and a message that says so. Nothing when
// they fit. `stored` has its line breaks as CR LF.
std::optional<FieldProblem> notesBeyondWidth(const QString &field, const QString &stored, int storedWidth);

// Tab goes through `controls` in this order (left to right, top to bottom
// as the form reads); a control holding others (a date box and its button)
// brings them along. Hidden, disabled and covered controls are passed over
// by Tab itself. In a group of options (radio buttons) Tab stops at the
// chosen one only, and the arrows move among them.
void setTabChain(const QList<QWidget *> &controls);

