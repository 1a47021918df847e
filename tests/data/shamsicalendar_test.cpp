/*
 * Checks the Gregorian to Shamsi conversion from two sides. A table of known dates goes through
 * shamsiDateText in its three modes, and a walk over two centuries compares gregorianToShamsi with
 * nextDay, a simple day counter kept here. The remaining tests fix how the date text is read: by
 * position, with errors for non-digits and with days or months out of range carried over.
 */
#include "data/ruvoerror.h"
#include "data/shamsicalendar.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// The date is day, month, year. The next four fields are the parts of the mode 0 text, while mode1
// and mode2 are whole expected texts that differ in the year: 1392 against 92, and 1400 against
// 00.
struct CalendarCase
{
    const char *date;
    const char16_t *weekday;
    int day;
    const char16_t *month;
    int year;
    const char *mode1;
    const char *mode2;
};

// Names are written with the Arabic yeh U+064A and kaf U+0643 that the stored dates carry.
const CalendarCase kCalendarCases[] = {
    {"04/10/2013", u"جمعه", 12, u"مهر", 1392, "1392/7/12", "92/7/12"},
    {"20/03/2021", u"شنبه", 30, u"اسفند", 1399, "1399/12/30", "99/12/30"},
    {"21/03/2021", u"\u064A\u0643\u0634\u0646\u0628\u0647", 1,
     u"\u0641\u0631\u0648\u0631\u062F\u064A\u0646", 1400, "1400/1/1", "00/1/1"},
    {"20/03/2024", u"چهارشنبه", 1, u"فروردين", 1403, "1403/1/1", "03/1/1"},
    {"20/03/2025", u"پنج شنبه", 30, u"اسفند", 1403, "1403/12/30", "03/12/30"},
    {"01/01/2000", u"شنبه", 11, u"\u062F\u064A", 1378, "1378/10/11", "78/10/11"},
    {"22/06/2021", u"سه شنبه", 1, u"تير", 1400, "1400/4/1", "00/4/1"},
};

// GoogleTest finds this by argument lookup and shows the date in place of the raw bytes of the
// struct.
void PrintTo(const CalendarCase &c, std::ostream *os) { *os << c.date; }

class ShamsiDateText : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(ShamsiDateText, ThreeModes)
{
    const CalendarCase &c = GetParam();
    const QString date = QLatin1String(c.date);
    // Two spaces stand on both sides of the day but only one before the year, and the digits stay
    // Latin.
    const QString longForm = QString::fromUtf16(c.weekday) + QLatin1String("  ")
                             + QString::number(c.day) + QLatin1String("  ")
                             + QString::fromUtf16(c.month) + QLatin1Char(' ')
                             + QString::number(c.year);
    EXPECT_EQ(shamsiDateText(date, 0), longForm);
    EXPECT_EQ(shamsiDateText(date, 1), QLatin1String(c.mode1));
    EXPECT_EQ(shamsiDateText(date, 2), QLatin1String(c.mode2));
}

INSTANTIATE_TEST_SUITE_P(Table, ShamsiDateText, ::testing::ValuesIn(kCalendarCases));

TEST(ShamsiDateTextForms, SeparatorsAreNotRead)
{
    const QString expected = shamsiDateText(QStringLiteral("04/10/2013"), 0);
    // Day, month and year sit at fixed places: characters 0-1, 3-4 and 6-9. What lies between or
    // after them is ignored, so "04x10y2013 12:00" still gives 4 October 2013.
    for (const char *date : {"04-10-2013", "04.10.2013", "04 10 2013", "04x10y2013 12:00"})
        EXPECT_EQ(shamsiDateText(QLatin1String(date), 0), expected) << date;
}

TEST(ShamsiDateTextForms, OtherModesLeaveTheTextAsPassed)
{
    const QString unchanged = QStringLiteral("as before");
    for (int mode : {-1, 3, 100})
        EXPECT_EQ(shamsiDateText(QStringLiteral("04/10/2013"), mode, unchanged), unchanged);
}

TEST(ShamsiDateTextForms, NamesKeepArabicYehAndKaf)
{
    // Starting on 1 Farvardin 1400, 366 days cover all twelve months and seven weekdays. The two
    // characters refused are the Persian yeh and kaf.
    QDate day(2021, 3, 21);
    for (int i = 0; i < 366; ++i, day = day.addDays(1)) {
        const QString text = shamsiDateText(day.toString(QStringLiteral("dd/MM/yyyy")), 0);
        ASSERT_FALSE(text.contains(QChar(0x06CC)) || text.contains(QChar(0x06A9))) << i;
    }
}

TEST(ShamsiDateTextForms, NonNumbersThrow)
{
    for (const char *date : {"", "4/10/2013", "04/1o/2013", "04/10/20x3", "04/10/", "ab/10/2013",
                             "-/10/2013"}) {
        EXPECT_THROW(shamsiDateText(QLatin1String(date), 0), RuvoError) << date;
        // Mode 7 produces no text, yet a bad date still throws: the date is read whatever the
        // mode.
        EXPECT_THROW(shamsiDateText(QLatin1String(date), 7), RuvoError) << date;
    }
}

TEST(ShamsiDateTextForms, OutOfRangeDaysAndMonthsRunOn)
{
    // Day 32 of January is 1 February and day 0 of March is the last of February. Months carry
    // over into the year in the same way: 13 is the next January, 0 the previous December.
    EXPECT_EQ(shamsiDateText(QStringLiteral("32/01/2021"), 1),
              shamsiDateText(QStringLiteral("01/02/2021"), 1));
    EXPECT_EQ(shamsiDateText(QStringLiteral("00/03/2021"), 1),
              shamsiDateText(QStringLiteral("28/02/2021"), 1));
    EXPECT_EQ(shamsiDateText(QStringLiteral("15/13/2020"), 1),
              shamsiDateText(QStringLiteral("15/01/2021"), 1));
    EXPECT_EQ(shamsiDateText(QStringLiteral("15/00/2021"), 1),
              shamsiDateText(QStringLiteral("15/12/2020"), 1));
}

// Expects a valid date. Months 1 to 6 have 31 days, 7 to 11 have 30, and month 12 has 30 in a leap
// year, else 29. From 1399/12/30 the day passes 30, so day and month go back to 1 and the year
// becomes 1400.
ShamsiDate nextDay(ShamsiDate date)
{
    const int length = date.month <= 6 ? 31 : date.month <= 11 ? 30
                                                : isShamsiLeapYear(date.year) ? 30 : 29;
    if (++date.day <= length)
        return date;
    date.day = 1;
    if (++date.month <= 12)
        return date;
    date.month = 1;
    ++date.year;
    return date;
}

// Every Gregorian day from 1900 to 2100 follows the one before it, and the weekday formula
// agrees with the Gregorian weekday (QDate: Monday 1 .. Sunday 7; here Saturday 0).
TEST(GregorianToShamsi, ConsecutiveDaysFrom1900To2100)
{
    QDate day(1900, 1, 1);
    ShamsiDate expected = gregorianToShamsi(1900, 1, 1);
    // The start comes from the function under test, so it is pinned to a known date; otherwise the
    // walk could agree with itself from a wrong origin.
    EXPECT_EQ(expected, (ShamsiDate{1278, 10, 11}));
    const QDate last(2100, 12, 31);
    for (; day <= last; day = day.addDays(1), expected = nextDay(expected)) {
        const ShamsiDate actual = gregorianToShamsi(day.year(), day.month(), day.day());
        // ASSERT stops at the first wrong day, since one slip would make the days after it fail
        // too.
        ASSERT_EQ(actual, expected) << day.toString(Qt::ISODate).toStdString();
        // The shift maps Saturday 6 to 0, Sunday 7 to 1 and Friday 5 to 6.
        ASSERT_EQ(shamsiWeekday(actual), (day.dayOfWeek() + 1) % 7)
            << day.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(expected, (ShamsiDate{1479, 10, 11})); // 1 January 2101
}

} // namespace
