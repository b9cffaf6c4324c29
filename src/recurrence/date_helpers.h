#pragma once

#include <QDate>

// Calendar arithmetic shared by the recurrence rules, the Events list and the
// calendar's day marks.

// The number of days of month iMonth of year iYear. A month outside 1..12
// counts on from January of iYear (13 is January of the next year, 0 is
// December of the year before). Gives 0 when the year has no such month.
int DaysInMonth(int iYear, int iMonth);

// iDate moved by iYear years, then by iMonth months, then by iDay days.
// Moving by years or months keeps the day of the month, or gives the last day
// of a shorter target month (January 31 plus one month is February 28 or 29;
// February 29 plus one year is February 28).
QDate DateAddMulti(QDate iDate, int iYear, int iMonth, int iDay);
