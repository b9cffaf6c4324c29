#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The one way text becomes a date, and the one way dates and times become
// text. Stored dates are "yyyy/MM/dd"; "." and "-" are accepted as separators.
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

} // namespace datetext
