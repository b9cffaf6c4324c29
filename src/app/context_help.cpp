/*
 * Turns What's This events of the widgets it filters into a call of the stored callback with a
 * help topic number.
 */
#include "context_help.h"

#include <QEvent>
#include <QWhatsThis>
#include <QWidget>

ContextHelp::ContextHelp(OpenTopic openTopic, QObject *parent) : QObject(parent), m_openTopic(std::move(openTopic)) {}

int ContextHelp::topicOf(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        // An unset property reads as 0, which sends the search on to the parent.
        const int topic = w->property(kHelpContextIdProperty).toInt();
        if (topic > 0)
            return topic;
        // The window's own number has been tried by now; its owner's must not answer for it.
        if (w->isWindow())
            break;
    }
    return 0;
}

bool ContextHelp::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::WhatsThis && type != QEvent::QueryWhatsThis) || !watched->isWidgetType())
        return false;
    const int topic = topicOf(static_cast<QWidget *>(watched));
    // Without a topic the widget handles the event itself.
    if (topic <= 0)
        return false;
    // Asked while the pointer moves: the What's This pointer over a control
    // that has a topic.
    event->accept();
    if (type == QEvent::WhatsThis) {
        QWhatsThis::leaveWhatsThisMode();
        m_openTopic(topic);
    }
    return true;
}
