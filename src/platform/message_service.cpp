#include "message_service.h"

#include "focus_return.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class WidgetMessageService : public MessageService
{
public:
    MessageAnswer show(const MessageRequest &r) override
    {
        // Over the active window; while none is (the window manager has not
        // yet activated the window beneath a closed dialog), over the modal
        // dialog that holds the input, so that the box never stands alone.
        QWidget *owner = QApplication::activeWindow();
        if (!owner)
            owner = QApplication::activeModalWidget();
        QMessageBox box(owner);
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

MessageAnswer showMessage(const MessageRequest &request)
{
    FocusReturn back;
    return MessageService::instance().show(request);
}

MessageAnswer showMessage(const QString &title, const QString &text, MessageIcon icon, MessageButtons buttons)
{
    return showMessage(MessageRequest{title, text, icon, buttons});
}
