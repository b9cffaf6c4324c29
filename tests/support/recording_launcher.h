#pragma once

#include "services/program_launcher.h"

#include <QList>
#include <QString>
#include <QStringList>

// Records every program the planner would start and every web address it
// would open; starts nothing. Started programs get the process ids 5001,
// 5002, ... unless `failStarts` is set.
class RecordingLauncher : public ProgramLauncher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
    };

    RecordingLauncher() { ProgramLauncher::install(this); }
    ~RecordingLauncher() override { ProgramLauncher::install(nullptr); }

    std::optional<qint64> startDetached(const QString &program, const QStringList &arguments) override
    {
        starts.append({program, arguments});
        if (failStarts)
            return std::nullopt;
        return nextPid++;
    }
    void openWebAddress(const QString &address) override { opened.append(address); }

    QList<Start> starts;
    QStringList opened;
    bool failStarts = false;
    qint64 nextPid = 5001;
};
