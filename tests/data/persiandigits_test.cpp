/*
 * Checks digit conversion both ways: Persian and Arabic-Indic digits both become Latin, and other
 * characters stay.
 */
#include "data/persiandigits.h"

#include <gtest/gtest.h>

TEST(PersianDigits, DigitsOnlyChangeAndComeBack)
{
    EXPECT_EQ(persianDigits(QStringLiteral("ج 12، 1402")), QStringLiteral("ج ۱۲، ۱۴۰۲"));
    EXPECT_EQ(persianNumber(-305), QStringLiteral("-۳۰۵"));
    EXPECT_EQ(latinDigits(QStringLiteral("ص ۱۲ و ٣٤")), QStringLiteral("ص 12 و 34"));
}
