#pragma once

#include <QString>

#include <functional>

// Every message box, question and confirmation of the program goes through
// this service, so that tests can answer and record them. What is asked is
// plain data (the text, the buttons, the answer): the records' core asks its
// questions through it without a widget. The program installs the real boxes
// at start (installDesktopServices, dialogs/desktop_services.h).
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
    // Told on standard error as well ("brindlecove: " and the text, a line
    // break for each CR LF), as the launcher tells its own: the folder
    // messages, which a student starting the planner from a terminal, or a
    // session's log, should keep.
    bool alsoOnStandardError = false;
    // What a Yes does to the window the question is asked over (a session
    // taken from its list, an editor closed): run as the answer is given,
    // while the box is still up, so that the window is never found again as
    // it was before the answer. A service runs it by answered(); showMessage
    // runs it after a service that did not. Run once at most.
    std::function<void()> onYes = nullptr;

    // The answer `answer` given: runs onYes on a Yes.
    void answered(MessageAnswer answer) const
    {
        if (answer == MessageAnswer::Yes && onYes)
            onYes();
    }
};

class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(const MessageRequest &request) = 0;

    // The service in use: the one installed last, else the default.
    static MessageService &instance();
    // Replaces the service; nullptr restores the default. Not owned.
    static void install(MessageService *service);
    // Makes `service` the default (the program's real boxes). Before one is
    // set, a message goes to standard error and is answered with its default
    // answer. Not owned.
    static void setDefault(MessageService *service);
};

// Once the program is asked to end from outside (a quit signal: the session
// may be ending), no message may wait for an answer: from then on every
// message is told on standard error, as alsoOnStandardError tells it, in
// place of any box or installed service, and answered as Return would answer
// it. QuitSignals (src/app/quit_signals.h) turns this on as a signal comes,
// and off again when it goes.
void tellMessagesOnStandardErrorOnly(bool on);
bool messagesOnStandardErrorOnly();

// Shows a box through the installed service. Every box of the program is
// shown through these.
MessageAnswer showMessage(const MessageRequest &request);
MessageAnswer showMessage(const QString &title, const QString &text, MessageIcon icon = MessageIcon::None,
                          MessageButtons buttons = MessageButtons::Ok);
// A Yes/No question; `onYes` is what the Yes does, run as it is given
// (MessageRequest::onYes). True on Yes.
bool askYesNo(const QString &title, const QString &text, std::function<void()> onYes = {});
