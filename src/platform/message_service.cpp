#include "message_service.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class WidgetMessageService : public MessageService
{
public:
    MessageAnswer show(const MessageRequest &r) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(r.title);
        // Every text is shown as typed: a name or a folder with "<" in it
        // is never taken for markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(r.text);
        switch (r.icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        }
        if (r.buttons == MessageButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(r.defaultAnswer == MessageAnswer::No ? QMessageBox::No : QMessageBox::Yes);
            return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
};

WidgetMessageService g_widgetService;
MessageService *g_service = &g_widgetService;

} // namespace

MessageService &MessageService::instance() { return *g_service; }
void MessageService::install(MessageService *service) { g_service = service ? service : &g_widgetService; }

MessageAnswer showMessage(const QString &title, const QString &text, MessageIcon icon, MessageButtons buttons)
{
    return MessageService::instance().show({title, text, icon, buttons});
}
