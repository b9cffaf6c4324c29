#include "services/message_service.h"

#include <cstdio>

namespace {

// Where no box can be shown: the message on standard error, answered as
// Return would answer it.
class StandardErrorMessages : public MessageService
{
public:
    MessageAnswer show(const MessageRequest &r) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(r.title), qPrintable(r.text));
        if (r.buttons == MessageButtons::YesNo)
            return r.defaultAnswer == MessageAnswer::No ? MessageAnswer::No : MessageAnswer::Yes;
        return MessageAnswer::Ok;
    }
};

StandardErrorMessages g_standardError;
MessageService *g_defaultMessages = &g_standardError;
MessageService *g_service = nullptr;

} // namespace

MessageService &MessageService::instance() { return g_service ? *g_service : *g_defaultMessages; }
void MessageService::install(MessageService *service) { g_service = service; }
void MessageService::setDefault(MessageService *service) { g_defaultMessages = service ? service : &g_standardError; }

MessageAnswer showMessage(const MessageRequest &request) { return MessageService::instance().show(request); }

MessageAnswer showMessage(const QString &title, const QString &text, MessageIcon icon, MessageButtons buttons)
{
    return showMessage(MessageRequest{title, text, icon, buttons});
}
