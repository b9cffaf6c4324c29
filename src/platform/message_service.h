#pragma once

#include <QString>

class QWidget;

// Every message box, question and confirmation of the program goes through
// this service, so that tests can answer and record them.
// The title of the program's message boxes.
inline const QString kProgramTitle = QStringLiteral("Brindlecove");
// The title of a message about a file that could not be read or written.
inline const QString kFileReadErrorTitle = QStringLiteral("Brindlecove - File Read Error");

enum class MessageIcon { None, Information, Exclamation };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest
{
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // The button that Return presses in a Yes/No box.
    MessageAnswer defaultAnswer = MessageAnswer::Yes;
};

class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(const MessageRequest &request) = 0;

    // The service in use; the default shows real boxes on the active window.
    static MessageService &instance();
    // Replaces the service; nullptr restores the default. Not owned.
    static void install(MessageService *service);
};

// Shows a box through the installed service. Whatever the answer, the window
// it was asked over is active again afterwards, with the focus where it was
// (focus_return.h). Every box of the program is shown through these.
MessageAnswer showMessage(const MessageRequest &request);
MessageAnswer showMessage(const QString &title, const QString &text, MessageIcon icon = MessageIcon::None,
                          MessageButtons buttons = MessageButtons::Ok);
inline bool askYesNo(const QString &title, const QString &text, MessageIcon icon = MessageIcon::Information)
{
    return showMessage(title, text, icon, MessageButtons::YesNo) == MessageAnswer::Yes;
}
