/*
 * Converts Gregorian dates to Solar Hijri dates and text by counting days. shamsiDateText parses
 * the fields, gregorianToShamsi turns them into a day count from the start of a 33-year cycle and
 * walks forward to year, month and day, and shamsiWeekday works from that result alone. The
 * leap-year rule, the cycle length and the leap-day formula for weekdays must agree with one
 * another.
 */
#include "data/shamsicalendar.h"

#include "data/ruvoerror.h"

#include <QStringView>

namespace {

// The names keep the Arabic yeh and kaf (U+064A, U+0643) of the stored dates.
const char16_t *const kMonthNames[12] = {
    u"فروردين", u"ارديبهشت", u"خرداد", u"تير", u"مرداد", u"شهريور",
    u"مهر", u"آبان", u"آذر", u"دي", u"بهمن", u"اسفند",
};

// Indexed by shamsiWeekday, so Saturday must stay first.
const char16_t *const kWeekdayNames[7] = {
    u"شنبه", u"يكشنبه", u"دوشنبه", u"سه شنبه", u"چهارشنبه", u"پنج شنبه", u"جمعه",
};

constexpr int kDaysPerCycle = 33 * 365 + 8;

// Floor division and remainder, so that days before an epoch fall into the right period.
constexpr long long floorDiv(long long a, long long b)
{
    // C++ division truncates towards zero, so -1 / 12 is 0; the correction makes it -1, and
    // floorMod then gives 11.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
constexpr long long floorMod(long long a, long long b) { return a - floorDiv(a, b) * b; }

// Days from 1 January 1970 (proleptic Gregorian) to the first of month m (1..12) of year y.
constexpr long long daysFromCivil(long long y, int m)
{
    // January and February count to the year before, which puts the leap day at the end of the
    // counted year.
    y -= m <= 2;
    const long long era = floorDiv(y, 400);
    const long long yearOfEra = y - era * 400;
    // Days before the month, counted from March: March gives 0, April 155 / 5 = 31, May 308 / 5 =
    // 61.
    const long long dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// 1 Farvardin 1386 starts a 33-year cycle (1386 = 42 × 33); it lies 14 years with four leap
// years (1387, 1391, 1395, 1399) before 1 Farvardin 1400 = 21 March 2021.
constexpr int kCycleStartYear = 1386;
constexpr long long kCycleStartDay = daysFromCivil(2021, 3) + 20 - (14 * 365 + 4);

int parseField(QStringView dateText, qsizetype position, qsizetype length)
{
    const QStringView field = dateText.mid(position, length);
    bool ok = !field.isEmpty();
    int value = 0;
    for (qsizetype i = 0; ok && i < field.size(); ++i) {
        const char16_t c = field[i].unicode();
        // A minus sign counts only with something after it; a lone "-" fails the digit test below.
        if (i == 0 && c == u'-' && field.size() > 1)
            continue;
        ok = c >= u'0' && c <= u'9';
        value = value * 10 + (c - u'0');
    }
    if (!ok)
        throw RuvoError(QStringLiteral("«%1» عدد صحیح معتبری نیست.").arg(field));
    return field.startsWith(u'-') ? -value : value;
}

} // namespace

bool isShamsiLeapYear(int year)
{
    switch (floorMod(year, 33)) {
    case 1: case 5: case 9: case 13: case 17: case 22: case 26: case 30:
        return true;
    default:
        return false;
    }
}

ShamsiDate gregorianToShamsi(int gy, int gm, int gd)
{
    const long long year = gy + floorDiv(gm - 1, 12);
    const int month = int(floorMod(gm - 1, 12)) + 1;
    // The day is simply added to the count, so one outside the month runs over into its
    // neighbours.
    const long long days = daysFromCivil(year, month) + (gd - 1) - kCycleStartDay;

    ShamsiDate date{};
    date.year = int(kCycleStartYear + 33 * floorDiv(days, kDaysPerCycle));
    long long dayOfYear = floorMod(days, kDaysPerCycle);
    // The remainder is shorter than a cycle, so the walk ends within it. 4 October 2013 is day
    // 2389: six years take 2192, leaving 197 in 1392, and 197 - 186 = 11 gives 12 Mehr.
    for (int yearLength = 365 + isShamsiLeapYear(date.year); dayOfYear >= yearLength;
         yearLength = 365 + isShamsiLeapYear(date.year)) {
        dayOfYear -= yearLength;
        ++date.year;
    }
    if (dayOfYear < 6 * 31) {
        date.month = int(dayOfYear / 31) + 1;
        date.day = int(dayOfYear % 31) + 1;
    } else {
        dayOfYear -= 6 * 31;
        date.month = int(dayOfYear / 30) + 7;
        date.day = int(dayOfYear % 30) + 1;
    }
    return date;
}

int shamsiWeekday(const ShamsiDate &date)
{
    // Days before the month, modulo 7: a 31-day month adds 3, a 30-day month 2.
    const int monthOffset = date.month <= 7 ? 3 * (date.month - 1) : 2 * date.month + 4;
    // Leap days before the year; the small bias keeps exact quotients on the lower integer.
    const int leapDays = int((8.0 * date.year + 22.0) / 33.0 - 0.001);
    // A year of 365 days moves the weekday by one, so the year adds itself. For 12 Mehr 1392: 18 +
    // 338 + 1392 + 12 + 3 = 1763, remainder 6, Friday.
    return int(floorMod(monthOffset + leapDays + date.year + date.day + 3, 7));
}

QString shamsiDateText(const QString &dateText, int mode, const QString &unchanged)
{
    // The fields are parsed before the mode is looked at, so a malformed date throws even for a
    // mode that returns `unchanged`.
    const int day = parseField(dateText, 0, 2);
    const int month = parseField(dateText, 3, 2);
    const int year = parseField(dateText, 6, 4);
    const ShamsiDate date = gregorianToShamsi(year, month, day);

    const QString yearText = QString::number(date.year);
    const QString monthText = QString::number(date.month);
    const QString dayText = QString::number(date.day);
    switch (mode) {
    case 0:
        return QString::fromUtf16(kWeekdayNames[shamsiWeekday(date)]) + QLatin1String("  ")
               + dayText + QLatin1String("  ") + QString::fromUtf16(kMonthNames[date.month - 1])
               + QLatin1Char(' ') + yearText;
    case 1:
        return yearText + QLatin1Char('/') + monthText + QLatin1Char('/') + dayText;
    case 2:
        return yearText.mid(2, 2) + QLatin1Char('/') + monthText + QLatin1Char('/') + dayText;
    default:
        return unchanged;
    }
}
