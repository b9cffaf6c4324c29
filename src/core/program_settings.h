#pragma once

#include <QString>

// The programs that show the help page and play the tutorial videos, and the
// three web addresses the planner opens or shows. They are read from
// Settings.ini in the program folder (U3_DEVICE_EXEC_PATH), beside the help
// page: one "Key=Value" per line, keys spelt as the members below. Section
// lines, comment lines (";" or "#") and unknown keys are skipped; a missing
// file, key or empty value keeps the default. The planner never writes it.
struct ProgramSettings
{
    // A program name (looked up on PATH) or a path; it is given the help
    // page, or for a topic the path of a page that forwards to the topic's
    // section, as its one argument.
    QString HelpViewer = QStringLiteral("xdg-open");
    // A program name or a path; it is given the video's path as its one
    // argument.
    QString MediaPlayer = QStringLiteral("xdg-open");
    QString HomeworkHelpPageAddress = QStringLiteral("https://homework-help.example.org/");
    QString WebSiteAddress = QStringLiteral("https://www.example.org/");
    QString ContactPageAddress = QStringLiteral("https://www.example.org/contact");

    bool operator==(const ProgramSettings &) const = default;
};

inline const QString kProgramSettingsFileName = QStringLiteral("Settings.ini");

// Reads the settings file at `path` (UTF-8). Blanks around keys and values
// are dropped.
ProgramSettings ReadProgramSettings(const QString &path);
