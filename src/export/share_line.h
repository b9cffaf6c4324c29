#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Share lines: one assignment, task or event as one fixed-width line of
// Windows-1252 bytes, headed by its kind, that students pass to each other in
// a share file. Each field is encoded first, then cut or padded with blanks by
// bytes. In the notes a line break (LF in the editor) is written as VT LF.
//
// A line read from a file is checked whole before anything is taken from it:
// its length and header, no NUL byte, no line break outside the notes, dates
// of year/month/day from 1600 to 3100, flags "True" or "False", and every
// value that an editor picks from a list one of that list's entries, and
// notes that fit the record's notes field once each line break is CR LF.
// Fields lose their trailing blanks only.

enum class ShareKind
{
    Assignment,
    Task,
    Event
};

inline constexpr int kAssignmentShareLineLength = 1580;
inline constexpr int kTaskShareLineLength = 949;
inline constexpr int kEventShareLineLength = 955;

int shareLineLength(ShareKind kind);
// "ASSIGNMENT", "TASK", "EVENT"
QByteArray shareLineHeader(ShareKind kind);

struct AssignmentShare
{
    QString ClassName;
    QString Description;
    QDate Date; // due date
    QString Type;
    QString Difficulty;
    QString EstTime; // a DurationText of the estimated-time list
    QString Weight;
    QString Notes; // LF between lines
};

struct TaskShare
{
    QString Description;
    bool DateExists = false;
    QDate Date; // the deadline, or the day of writing when there is none
    QString Type;
    QString Priority;
    QString Notes;
};

struct EventShare
{
    QString Description;
    QDate Date;
    QString Type;
    QString Time;       // an EventTimeText or "None"
    QString Recurrence; // "None", "Day", "Month" or "Year"
    bool SameDate = false;
    QString RepeatNumber;
    QString RepeatDay;
    std::array<bool, 7> RepeatDaily{}; // Monday first
    bool End = false;
    QDate EndDate;
    QString Notes;
};

// The line without its CR LF.
QByteArray EncodeAssignmentShareLine(const AssignmentShare &share);
QByteArray EncodeTaskShareLine(const TaskShare &share);
QByteArray EncodeEventShareLine(const EventShare &share);

// The first line of a share file as read (VT not yet turned back); nothing
// when it is not a valid line of that kind.
std::optional<AssignmentShare> ParseAssignmentShareLine(const QByteArray &line);
std::optional<TaskShare> ParseTaskShareLine(const QByteArray &line);
std::optional<EventShare> ParseEventShareLine(const QByteArray &line);

// The recurrence texts a share line's Recurrence field must be one of (the
// other lists are the editors' own).
namespace sharevalues {
const QStringList &recurrences(); // "None", "Day", "Month", "Year"
} // namespace sharevalues
