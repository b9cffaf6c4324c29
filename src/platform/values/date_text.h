#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The one way text becomes a date or an event's time of day, and the one way
// dates and times become text. Stored dates are "yyyy/MM/dd"; "." and "-" are accepted as separators.
namespace datetext {

// Parses year/month/day with "/", "." or "-" between them; surrounding blanks
// are allowed. Anything else gives an invalid QDate.
QDate parse(QStringView text);
QDate parse(QLatin1StringView text);

// "yyyy/MM/dd", the form stored in the record files.
QString format(QDate date);

// The locale's named formats.
QString longDate(QDate date);   // "Long Date"
QString mediumDate(QDate date); // "Medium Date": dd-MMM-yy
QString shortDate(QDate date);  // "Short Date" with a four-digit year
QString mediumTime(QTime time); // "Medium Time": hh:mm AM/PM

// The time of day an event's Time text names: the planner's own "7:30 pm"
// and "12:05 am", the hour in capitals or two digits, a 24-hour "19:30",
// seconds ("19:30:45", "7:30:15 pm"), or an hour alone with am or pm
// ("7 pm"); blanks around it allowed. Nothing for "None", a blank field or
// any other text that is not a time of day. Every reader that takes a time
// of day from it (the lists, their sort, the list export) reads it so.
std::optional<QTime> eventTimeOfDay(const QString &text);
// That time as Medium Time, or nothing (an empty text).
QString mediumEventTime(const QString &text);

} // namespace datetext
