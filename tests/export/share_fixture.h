#pragma once

// What a test of the Share buttons works in: recorded messages, a fixed
// clock (10 March 2026, 9:30), scripted file dialogs and a fresh data folder
// for each test function (call reset() from init()). Header only.

#include "fake_export_dialogs.h"
#include "share_file.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <memory>

struct ShareFixture
{
    void reset()
    {
        messages.clear();
        dialogs.fileAnswers.clear();
        tempDir = std::make_unique<QTemporaryDir>();
        context.baseDataPath = tempDir->path();
    }
    QString file(const QString &name) const { return tempDir->filePath(name); }
    QString file(const char *name) const { return file(QString::fromLatin1(name)); }

    RecordingMessageService messages;
    ScopedFixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 30))};
    FakeExportDialogs dialogs;
    std::unique_ptr<QTemporaryDir> tempDir;
    ShareContext context;
};
