// The message service's own boxes, read while they are open: the title, the
// text as typed (never taken for markup), the icon and the buttons of the
// request, Return pressing the default button, and what a screen reader is
// told: an alert whose text is the message.

#include "dialogs/desktop_services.h"
#include "services/message_service.h"
#include "test_main.h"
#include "test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace tst_message_service {

namespace {

// What an open box showed, taken from the box itself and from its
// accessible interface.
struct ShownBox
{
    QString title;
    QString text;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QAccessible::Role role = QAccessible::NoRole;
    QString accessibleValue;
    QStringList accessibleTexts; // the names of the box's static texts
};

// Shows `request` through the installed service; the box that opens is read
// and then answered with Return.
std::pair<MessageAnswer, std::optional<ShownBox>> showAndRead(const MessageRequest &request)
{
    std::optional<ShownBox> shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || shown)
            return;
        ShownBox s;
        s.title = box->windowTitle();
        s.text = box->text();
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            s.labelFormat = label->textFormat();
        s.icon = box->icon();
        s.buttons = box->standardButtons();
        s.defaultButton =
            box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box)) {
            s.role = face->role();
            s.accessibleValue = face->text(QAccessible::Value);
            for (int i = 0; i < face->childCount(); ++i) {
                if (QAccessibleInterface *child = face->child(i);
                    child && child->role() == QAccessible::StaticText)
                    s.accessibleTexts << child->text(QAccessible::Name);
            }
        }
        shown = s;
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(10);
    const MessageAnswer answer = MessageService::instance().show(request);
    return {answer, shown};
}

} // namespace

} // namespace tst_message_service
Q_DECLARE_METATYPE(MessageRequest)
namespace tst_message_service {

class TestMessageService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestLocale(); }

    // Before the program installs its boxes (the launcher, a tool on the
    // records alone), and once a quit signal came, a message is written out
    // and answered as Return would answer it.
    void withoutBoxesTheDefaultAnswers_data();
    void withoutBoxesTheDefaultAnswers();

    void boxShowsTheRequest_data();
    void boxShowsTheRequest();

    void aYesIsActedOnBeforeTheBoxGoes_data();
    void aYesIsActedOnBeforeTheBoxGoes();
};

void TestMessageService::withoutBoxesTheDefaultAnswers_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<bool>("folderMessage"); // told on standard error as well
    QTest::addColumn<bool>("quitSignal");    // the boxes installed, then a quit signal came
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("told");    // on standard error
    QTest::newRow("a notice") << int(MessageButtons::Ok) << int(MessageAnswer::Yes) << false << false
                              << int(MessageAnswer::Ok) << QByteArray("Brindlecove: Replace the file?\r\nNow?\n");
    QTest::newRow("a question, Yes by default")
        << int(MessageButtons::YesNo) << int(MessageAnswer::Yes) << false << false << int(MessageAnswer::Yes)
        << QByteArray("Brindlecove: Replace the file?\r\nNow?\n");
    QTest::newRow("a question, No by default")
        << int(MessageButtons::YesNo) << int(MessageAnswer::No) << false << false << int(MessageAnswer::No)
        << QByteArray("Brindlecove: Replace the file?\r\nNow?\n");
    // Once a quit signal came no box opens, whatever service is installed:
    // each message is told on standard error, once, as a folder message is.
    QTest::newRow("after a quit signal, a notice")
        << int(MessageButtons::Ok) << int(MessageAnswer::Yes) << false << true << int(MessageAnswer::Ok)
        << QByteArray("brindlecove: Replace the file?\nNow?\n");
    QTest::newRow("after a quit signal, a question, No by default")
        << int(MessageButtons::YesNo) << int(MessageAnswer::No) << false << true << int(MessageAnswer::No)
        << QByteArray("brindlecove: Replace the file?\nNow?\n");
    QTest::newRow("after a quit signal, a folder message")
        << int(MessageButtons::Ok) << int(MessageAnswer::Yes) << true << true << int(MessageAnswer::Ok)
        << QByteArray("brindlecove: Replace the file?\nNow?\n");
}

void TestMessageService::withoutBoxesTheDefaultAnswers()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultAnswer);
    QFETCH(bool, folderMessage);
    QFETCH(bool, quitSignal);
    QFETCH(int, answer);
    QFETCH(QByteArray, told);
    MessageService::setDefault(nullptr);
    if (quitSignal) {
        installDesktopServices();
        tellMessagesOnStandardErrorOnly(true);
    }
    MessageRequest request{kProgramTitle, QStringLiteral("Replace the file?\r\nNow?"), MessageIcon::None,
                           MessageButtons(buttons), MessageAnswer(defaultAnswer)};
    request.alsoOnStandardError = folderMessage;
    // Standard error into a file for the call.
    QTemporaryFile errors;
    QVERIFY(errors.open());
    std::fflush(stderr);
    const int kept = ::dup(STDERR_FILENO);
    ::dup2(errors.handle(), STDERR_FILENO);
    const MessageAnswer given = showMessage(request);
    const int windows = QApplication::topLevelWidgets().size();
    std::fflush(stderr);
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    tellMessagesOnStandardErrorOnly(false);
    MessageService::setDefault(nullptr);
    QCOMPARE(int(given), answer);
    QCOMPARE(windows, 0);
    QVERIFY(errors.seek(0));
    QCOMPARE(errors.readAll(), told);
}

void TestMessageService::boxShowsTheRequest_data()
{
    QTest::addColumn<MessageRequest>("request");
    QTest::addColumn<int>("icon");          // QMessageBox::Icon
    QTest::addColumn<int>("buttons");       // QMessageBox::StandardButtons
    QTest::addColumn<int>("defaultButton"); // none set: Return presses the one button there is
    QTest::addColumn<int>("answer");        // MessageAnswer, on Return

    QTest::newRow("a notice, no icon")
        << MessageRequest{QStringLiteral("Brindlecove"), QStringLiteral("Brindlecove is already running."),
                          MessageIcon::None, MessageButtons::Ok}
        << int(QMessageBox::NoIcon) << int(QMessageBox::Ok) << int(QMessageBox::NoButton)
        << int(MessageAnswer::Ok);
    QTest::newRow("a folder message with line breaks, exclamation")
        << MessageRequest{QStringLiteral("Brindlecove - Directory Error"),
                          QStringLiteral(
                              "The folder /home/kim/Documents is not there: it is a link to "
                              "/media/kim/USB/Documents, which is not there.\n\nIf it is on a drive "
                              "or a network that is not connected, connect it, then start "
                              "Brindlecove again."),
                          MessageIcon::Exclamation, MessageButtons::Ok}
        << int(QMessageBox::Warning) << int(QMessageBox::Ok) << int(QMessageBox::NoButton)
        << int(MessageAnswer::Ok);
    QTest::newRow("names that look like markup are shown as typed")
        << MessageRequest{QStringLiteral("Brindlecove - Directory Error"),
                          QStringLiteral(
                              "Error creating the folder /home/kim/<b>Papers</b> &amp; <i>: it is a "
                              "file, not a folder."),
                          MessageIcon::Exclamation, MessageButtons::Ok}
        << int(QMessageBox::Warning) << int(QMessageBox::Ok) << int(QMessageBox::NoButton)
        << int(MessageAnswer::Ok);
    QTest::newRow("a question, Yes by default")
        << MessageRequest{QStringLiteral("Brindlecove"), QStringLiteral("Delete the class '<Math>'?"),
                          MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::Yes}
        << int(QMessageBox::Information) << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes)
        << int(MessageAnswer::Yes);
    QTest::newRow("a question, No by default")
        << MessageRequest{QStringLiteral("Brindlecove"), QStringLiteral("Replace the file?"),
                          MessageIcon::Exclamation, MessageButtons::YesNo, MessageAnswer::No}
        << int(QMessageBox::Warning) << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No)
        << int(MessageAnswer::No);
}

void TestMessageService::boxShowsTheRequest()
{
    QFETCH(MessageRequest, request);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, answer);

    installDesktopServices();
    const auto [answered, shown] = showAndRead(request);
    QVERIFY2(shown, "no message box was shown");
    QCOMPARE(shown->title, request.title);
    QCOMPARE(shown->text, request.text);
    QCOMPARE(shown->labelFormat, Qt::PlainText);
    QCOMPARE(int(shown->icon), icon);
    QCOMPARE(int(shown->buttons), buttons);
    QCOMPARE(int(shown->defaultButton), defaultButton);
    QCOMPARE(int(answered), answer);

    // A screen reader hears an alert, and the message is its text.
    QCOMPARE(shown->role, QAccessible::AlertMessage);
    QCOMPARE(shown->accessibleValue, request.text);
    QVERIFY2(shown->accessibleTexts.contains(request.text), qPrintable(shown->accessibleTexts.join(u'|')));
}

// A question's Yes runs its action as the button is pressed, while the box is
// still shown and before its loop ends; No, Escape and the close box run
// nothing. Through the real box, answered as a student answers it.
void TestMessageService::aYesIsActedOnBeforeTheBoxGoes_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<int>("answer");
    QTest::newRow("Return on Yes") << "Return" << int(MessageAnswer::Yes) << int(MessageAnswer::Yes);
    QTest::newRow("Space on Yes") << "Space" << int(MessageAnswer::Yes) << int(MessageAnswer::Yes);
    QTest::newRow("a click on Yes") << "click Yes" << int(MessageAnswer::No) << int(MessageAnswer::Yes);
    QTest::newRow("Return on No") << "Return" << int(MessageAnswer::No) << int(MessageAnswer::No);
    QTest::newRow("a click on No") << "click No" << int(MessageAnswer::Yes) << int(MessageAnswer::No);
    QTest::newRow("Escape") << "Escape" << int(MessageAnswer::Yes) << int(MessageAnswer::No);
    QTest::newRow("the close box") << "close" << int(MessageAnswer::Yes) << int(MessageAnswer::No);
}

void TestMessageService::aYesIsActedOnBeforeTheBoxGoes()
{
    QFETCH(QString, way);
    QFETCH(int, defaultAnswer);
    QFETCH(int, answer);

    installDesktopServices();
    QPointer<QMessageBox> box;
    int ran = 0;
    bool shownWhenRun = false, loopOnWhenRun = false;
    MessageRequest question{QStringLiteral("Brindlecove"), QStringLiteral("Delete this study session?"),
                            MessageIcon::Information, MessageButtons::YesNo, MessageAnswer(defaultAnswer)};
    question.onYes = [&] {
        ++ran;
        shownWhenRun = box && box->isVisible();
        loopOnWhenRun = QApplication::activeModalWidget() == box;
    };
    bool pressed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || pressed)
            return;
        pressed = true;
        if (way == QLatin1String("Return"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (way == QLatin1String("Space"))
            QTest::keyClick(box->button(QMessageBox::Yes), Qt::Key_Space);
        else if (way == QLatin1String("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (way == QLatin1String("close"))
            QApplication::sendEvent(box, new QCloseEvent);
        else
            QTest::mouseClick(box->button(way.endsWith(QLatin1String("Yes")) ? QMessageBox::Yes : QMessageBox::No),
                              Qt::LeftButton);
    });
    poll.start(10);
    QCOMPARE(int(showMessage(question)), answer);
    QVERIFY(pressed);
    QCOMPARE(ran, answer == int(MessageAnswer::Yes) ? 1 : 0);
    if (ran) {
        QVERIFY2(shownWhenRun, "the box was gone before the Yes was acted on");
        QVERIFY2(loopOnWhenRun, "the box's loop had ended before the Yes was acted on");
    }
}

BRINDLECOVE_TEST_MAIN(TestMessageService)

} // namespace tst_message_service
#include "tst_message_service.moc"
