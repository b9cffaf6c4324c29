#include "dialogs/desktop_services.h"

#include "access/focus_told.h"
#include "dialogs/focus_return.h"
#include "services/message_service.h"
#include "services/program_launcher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include <optional>

namespace {

class WidgetMessageService : public MessageService
{
public:
    // Whatever the answer, the window the box was asked over is active again
    // afterwards, with the focus where it was (focus_return.h).
    MessageAnswer show(const MessageRequest &r) override
    {
        FocusReturn back;
        // Over the active window; while none is (the window manager has not
        // yet activated the window beneath a closed dialog), over the modal
        // dialog that holds the input, so that the box never stands alone.
        QWidget *owner = QApplication::activeWindow();
        if (!owner)
            owner = QApplication::activeModalWidget();
        QMessageBox box(owner);
        ActiveToldAfterAnswer held(box);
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
            // The box tells the button pressed before it hides (Qt 6.4 and
            // 6.8 alike): the answer is acted on there, while the window
            // beneath still waits behind the box.
            std::optional<MessageAnswer> answer;
            QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&](QAbstractButton *button) {
                if (answer)
                    return;
                answer = box.standardButton(button) == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
                r.answered(*answer);
            });
            const int code = box.exec();
            return answer.value_or(code == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No);
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
};

class DesktopLauncher : public ProgramLauncher
{
public:
    std::optional<qint64> startDetached(const QString &program, const QStringList &arguments) override
    {
        return startProgram(program, arguments);
    }

    void openWebAddress(const QString &address) override
    {
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
    }
};

} // namespace

void installDesktopServices()
{
    static WidgetMessageService messages;
    static DesktopLauncher launcher;
    MessageService::setDefault(&messages);
    ProgramLauncher::setDefault(&launcher);
}
