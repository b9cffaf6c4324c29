#pragma once

#include "share_line.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

class QWidget;

// Share files: one share line followed by CR LF. The Share buttons of the
// three editors write the shown record to one, or read one into the editor.

// A name for a file: "*", "|", "\", ":", "<", ">", "?" and "/" become blanks
// and a double quote an apostrophe.
QString SanitiseFileName(QString name);

// The key text without its outer blanks, cut to 40 characters; for an
// assignment ", " and its due date as "MMM d"; then ".txt"; sanitised.
QString ProposedShareFileName(const QString &keyText, std::optional<QDate> dueDate = std::nullopt);

// The bytes before the first CR (all of them when there is none).
QByteArray FirstShareLine(const QByteArray &bytes);

// The first line of a file as raw bytes: everything up to the first CR (a
// lone LF belongs to the line), reading no more than `lineLength` + 1 bytes,
// so a longer line comes back one byte too long. Something that is not a
// regular file (a named pipe, a device, a folder) gives no line, without
// waiting on it. Nothing when the file cannot be opened or read.
std::optional<QByteArray> ReadShareFileLine(const QString &path, int lineLength);

// Writes the line and CR LF as the whole file `target` (the file a save
// dialog chose, in the folder it was checked in), which is replaced only
// once the new one is complete. False on failure.
bool WriteShareFile(const struct SaveTarget &target, const QByteArray &line);

// The Share buttons' two directions: the save or open dialog in
// `baseDataPath`, then the file. Every failure is reported to the user; a
// cancelled dialog ends quietly. Writing returns whether a file was written;
// reading returns the record only when the whole line is valid, after the
// kind's "This is not ... file." message otherwise.
struct ShareContext
{
    QWidget *owner = nullptr;
    QString baseDataPath;
};
bool WriteAssignmentShareFile(const ShareContext &context, const AssignmentShare &share);
bool WriteTaskShareFile(const ShareContext &context, const TaskShare &share);
bool WriteEventShareFile(const ShareContext &context, const EventShare &share);
std::optional<AssignmentShare> ReadAssignmentShareFile(const ShareContext &context);
std::optional<TaskShare> ReadTaskShareFile(const ShareContext &context);
std::optional<EventShare> ReadEventShareFile(const ShareContext &context);
