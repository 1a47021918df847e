#pragma once

#include <QString>

// The Solar Hijri (Persian) calendar in its arithmetic form: 33-year cycles in which the years
// whose remainder by 33 is 1, 5, 9, 13, 17, 22, 26 or 30 are leap years. Months 1 to 6 have 31
// days, 7 to 11 have 30, month 12 has 29 or, in a leap year, 30. 1 Farvardin 1400 is
// 21 March 2021.

struct ShamsiDate
{
    int year;
    int month; // 1 = Farvardin .. 12 = Esfand
    int day;

    bool operator==(const ShamsiDate &other) const
    {
        return year == other.year && month == other.month && day == other.day;
    }
};

bool isShamsiLeapYear(int year);

// The Solar Hijri date of a Gregorian day. Days and months outside their range are not
// rejected: 32 January is 1 February, month 13 is January of the next year, day 0 is the last
// day of the month before.
ShamsiDate gregorianToShamsi(int gy, int gm, int gd);

// Weekday of a Solar Hijri date, 0 = Saturday .. 6 = Friday.
int shamsiWeekday(const ShamsiDate &date);

// A Gregorian date text to Solar Hijri text. The day is read from characters 1-2, the month from
// 4-5 and the year from 7-10 (as "dd/MM/yyyy" formats it; the separators are not read, digits
// must be ASCII). Numbers in the result are ASCII without leading zeros:
//   mode 0: "جمعه  12  مهر 1392"  weekday, two spaces, day, two spaces, month name, space, year
//   mode 1: "1392/7/12"
//   mode 2: "92/7/12"             (characters 3 and 4 of the year)
// Any other mode gives `unchanged`. Throws RuvoError when a day, month or year field is not a
// decimal number (also when the text ends before it).
QString shamsiDateText(const QString &dateText, int mode, const QString &unchanged = QString());
