#include "date_helpers.h"

int DaysInMonth(int iYear, int iMonth)
{
    // Normalise the month into 1..12, carrying whole years (floor division).
    const int zeroBased = iMonth - 1;
    const int carry = zeroBased >= 0 ? zeroBased / 12 : -((-zeroBased + 11) / 12);
    const int year = iYear + carry;
    const int month = zeroBased - carry * 12 + 1;
    const QDate first(year, month, 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

QDate DateAddMulti(QDate iDate, int iYear, int iMonth, int iDay)
{
    // QDate keeps the day of the month when moving by years or months and
    // clamps it to the last day of a shorter month.
    return iDate.addYears(iYear).addMonths(iMonth).addDays(iDay);
}
