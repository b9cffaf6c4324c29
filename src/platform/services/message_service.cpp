#include "services/message_service.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// The answer Return gives to `r`.
MessageAnswer answerOfReturn(const MessageRequest &r)
{
    if (r.buttons == MessageButtons::YesNo)
        return r.defaultAnswer == MessageAnswer::No ? MessageAnswer::No : MessageAnswer::Yes;
    return MessageAnswer::Ok;
}

// Where no box can be shown: the message on standard error, answered as
// Return would answer it.
class StandardErrorMessages : public MessageService
{
public:
    MessageAnswer show(const MessageRequest &r) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(r.title), qPrintable(r.text));
        return answerOfReturn(r);
    }
};

// "brindlecove: " and the text, a line break for each CR LF.
void tellOnStandardError(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray bytes = "brindlecove: " + line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

StandardErrorMessages g_standardError;
MessageService *g_defaultMessages = &g_standardError;
MessageService *g_service = nullptr;
bool g_standardErrorOnly = false;

} // namespace

MessageService &MessageService::instance() { return g_service ? *g_service : *g_defaultMessages; }
void MessageService::install(MessageService *service) { g_service = service; }
void MessageService::setDefault(MessageService *service) { g_defaultMessages = service ? service : &g_standardError; }

void tellMessagesOnStandardErrorOnly(bool on) { g_standardErrorOnly = on; }
bool messagesOnStandardErrorOnly() { return g_standardErrorOnly; }

MessageAnswer showMessage(const MessageRequest &request)
{
    if (request.alsoOnStandardError || g_standardErrorOnly)
        tellOnStandardError(request.text);
    // The Yes's action, run once: by the service as the answer is given, or
    // here after it.
    auto ran = std::make_shared<bool>(false);
    MessageRequest asked = request;
    if (request.onYes) {
        asked.onYes = [ran, onYes = request.onYes] {
            if (std::exchange(*ran, true))
                return;
            onYes();
        };
    }
    const MessageAnswer answer =
        g_standardErrorOnly ? answerOfReturn(asked) : MessageService::instance().show(asked);
    asked.answered(answer);
    return answer;
}

MessageAnswer showMessage(const QString &title, const QString &text, MessageIcon icon, MessageButtons buttons)
{
    return showMessage(MessageRequest{title, text, icon, buttons});
}

bool askYesNo(const QString &title, const QString &text, std::function<void()> onYes)
{
    MessageRequest request{title, text, MessageIcon::Information, MessageButtons::YesNo};
    request.onYes = std::move(onYes);
    return showMessage(request) == MessageAnswer::Yes;
}
