#pragma once

#include <QObject>
#include <functional>

class QWidget;

// The property that holds a control's help topic number.
inline constexpr const char *kHelpContextIdProperty = "helpContextId";

// What's This help for every window of the program. A window's "?" button
// clicked enters What's This mode (QWhatsThis::enterWhatsThisMode()); the
// next click on a control opens the help at the control's topic number, or
// at that of the nearest container in the same window that has one. Pressed
// by a key, it asks the same of the control that had the focus before
// (askWhatsThis). Installed once on the application.
class ContextHelp : public QObject
{
    Q_OBJECT

public:
    using OpenTopic = std::function<void(int topic)>;
    ContextHelp(OpenTopic openTopic, QObject *parent = nullptr);

    // The topic of `control`: its own number, else its nearest container's
    // within its window; 0 for none.
    static int topicOf(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenTopic m_openTopic;
};
