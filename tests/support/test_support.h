#pragma once

#include "data_paths.h"
#include "drive/u3_environment.h"
#include "services/message_service.h"
#include "values/clock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Records every message box and answers from a script (default: OK / Yes).
class RecordingMessageService : public MessageService
{
public:
    RecordingMessageService() { MessageService::install(this); }
    ~RecordingMessageService() override { MessageService::install(nullptr); }

    MessageAnswer show(const MessageRequest &request) override;

    // Answers for the coming Yes/No questions, in order; when none is left
    // the answer is Yes.
    void queueAnswers(std::initializer_list<MessageAnswer> answers) { m_answers.append(answers); }

    QList<MessageRequest> shown;
    void clear() { shown.clear(); }
    int count() const { return int(shown.size()); }
    const MessageRequest &last() const { return shown.last(); }

private:
    QList<MessageAnswer> m_answers;
};

// A fixed clock installed for the lifetime of the object.
class ScopedFixedClock : public FixedClock
{
public:
    explicit ScopedFixedClock(QDateTime moment = QDateTime(QDate(2026, 3, 10), QTime(9, 30)))
        : FixedClock(std::move(moment))
    {
        Clock::install(this);
    }
    ~ScopedFixedClock() override { Clock::install(nullptr); }
};

// A temporary U3 folder tree: host, device exec and document folders.
class TempDrive
{
public:
    TempDrive();
    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    U3Environment env() const { return m_env; }

    // Runs InitDataPaths on the tree (creates Brindlecove/Data/Backup).
    DataPaths initPaths() const;
    // Writes `bytes` as a file in the data folder.
    void writeDataFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readDataFile(const QString &name) const;

private:
    QTemporaryDir m_dir;
    U3Environment m_env;
};

// Every entry under `root` ("@" after a link), sorted: compared before and
// after a step that must change nothing.
QStringList folderTree(const QString &root);

// Fixes the locale to en_US for every test program; call from initTestCase.
void useTestLocale();

// Types `text` into `widget` a character at a time, one key press and
// release each; a character that no key of QTest's gives (beyond ASCII)
// comes as the text of a key event, as from a keyboard layout that has it.
class QWidget;
void typeText(QWidget *widget, const QString &text);
// Pastes `text` into `widget` as a user does: through the clipboard, with
// Ctrl+V.
void pasteText(QWidget *widget, const QString &text);
