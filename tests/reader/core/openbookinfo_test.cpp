/*
 * Checks the strict conversion of text to integers and the labels built for an open book. The
 * conversion is tried against a table of texts and ranges, and the labels by filling an
 * OpenBookInfo step by step.
 */
#include "reader/core/openbookinfo.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

TEST(OpenBookInfo, StrictIntegerConversion)
{
    // Accepted text is an optional sign followed by digits and nothing else, not even a space.
    // Both limits belong to the range: 2147483647 passes with that maximum, while 65536 fails
    // against 65535. Numbers too large for 64 bits are refused rather than wrapped.
    struct { const char *text; qint64 min, max; std::optional<qint64> value; } cases[] = {
        {"312", 0, 65535, 312}, {"0", 0, 65535, 0}, {"-12", -100, 100, -12}, {"+7", 0, 9, 7},
        {"", 0, 65535, std::nullopt}, {" 12", 0, 65535, std::nullopt}, {"12 ", 0, 65535, std::nullopt},
        {"1.5", 0, 65535, std::nullopt}, {"12a", 0, 65535, std::nullopt}, {"-", 0, 9, std::nullopt},
        {"0x1F", 0, 65535, std::nullopt}, {"65536", 0, 65535, std::nullopt}, {"-1", 0, 65535, std::nullopt},
        {"2147483647", INT32_MIN, INT32_MAX, INT32_MAX}, {"-2147483648", INT32_MIN, INT32_MAX, INT32_MIN},
        {"2147483648", INT32_MIN, INT32_MAX, std::nullopt},
        {"-9223372036854775808", std::numeric_limits<qint64>::min(), 0, std::numeric_limits<qint64>::min()},
        {"9223372036854775808", 0, std::numeric_limits<qint64>::max(), std::nullopt},
        {"99999999999999999999", 0, std::numeric_limits<qint64>::max(), std::nullopt},
    };
    for (const auto &c : cases) {
        qint64 value = -42;
        const bool ok = parseStrictInteger(QString::fromLatin1(c.text), c.min, c.max, &value);
        EXPECT_EQ(ok, c.value.has_value()) << c.text;
        // The value is compared only on success; the table sets no rule for what a refusal leaves
        // in it.
        if (c.value)
            EXPECT_EQ(value, *c.value) << c.text;
    }
    // Persian digits are not decimal digits of the stored rows.
    qint64 value = 0;
    EXPECT_FALSE(parseStrictInteger(QStringLiteral("۱۲"), 0, 100, &value));
}

TEST(OpenBookInfo, TitleAndPageLabels)
{
    OpenBookInfo info;
    info.title = QStringLiteral("تاریخ");
    info.subtitle = QStringLiteral("دوره میانه");
    info.pages = 120;
    EXPECT_EQ(info.titleText(), QStringLiteral("تاریخ"));
    info.vol = 2;
    // Setting the volume brings in the number and the subtitle together. The number stays in Latin
    // digits here, unlike the page count.
    EXPECT_EQ(info.titleText(), QStringLiteral("تاریخ (ج 2) دوره میانه"));
    EXPECT_EQ(info.pagesText(), QStringLiteral("۱۲۰")); // shown beside Persian text
}

} // namespace
