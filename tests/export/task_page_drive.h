#pragma once

// A drive for exporting the Tasks list: answered dialogs and messages, a
// fixed day (Tuesday, March 5, 2024) and the given Tasks template.

#include "export_flows.h"
#include "fake_export_dialogs.h"
#include "share_test_lines.h"
#include "test_support.h"

#include <QDir>

struct TaskPageDrive
{
    explicit TaskPageDrive(const QByteArray &templateBytes)
    {
        written = writeBytes(QDir(context.deviceExecPath).filePath(QStringLiteral("Task List Template.html")),
                             templateBytes);
    }
    QString output(const QString &name) const { return QDir(context.baseDataPath).filePath(name); }

    RecordingMessageService messages;
    ScopedFixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(8, 0))};
    FakeExportDialogs dialogs;
    TempDrive drive;
    ExportContext context{nullptr, drive.initPaths().BaseDataPath, drive.env().deviceExecPath};
    bool written = false; // the template
};
