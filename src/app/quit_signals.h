#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into
// a call on the user-interface thread, so that the planner closes its window
// and shuts down in order instead of dying with its marker file left behind.
// From the signal on, every message of the program is told on standard
// error alone (tellMessagesOnStandardErrorOnly), never in a box that would
// wait for an answer, until this object goes. Every event loop ends as the
// call is made, also those of dialogs still open (they return as if
// cancelled) and of any the call itself opens, and so the program.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(std::function<void()> onQuit, QObject *parent = nullptr);
    ~QuitSignals() override;

    bool isActive() const { return m_notifier != nullptr; }

private:
    std::function<void()> m_onQuit;
    QSocketNotifier *m_notifier = nullptr;
};
