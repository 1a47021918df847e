#include "search/core/hitwords.h"
#include "search/core/searchterm.h"

#include <gtest/gtest.h>

namespace {

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(SearchTerm, WritesTheWordInTheIndexForm)
{
    const struct { const char *typed, *term; } cases[] = {
        {"كتابي", "کتابی"},
        {"فِرانْک", "فرانک"},
        {"۱۴۰۲", "1402"},
        {"پروژۀ", "پروژه"},
        {"\"درختان میوه\"", "\"درختان میوه\""},
        {"contr*", "\"contr*\""},
        {"برعکسAMS", "\"برعکس AMS\""},
        {"می‌دانیم", "(میدانیم OR \"می دانیم\")"},
        {"\"ما می‌دان*\"", "(\"ما میدان*\" OR \"ما می دان*\")"},
        {"\u064E", "\u064E"}, // nothing left after folding: passed as typed
        {"\uFFFF\uFF21", "\uFFFF\uFF21"}, // past the presentation forms: unchanged
    };
    for (const auto &c : cases)
        EXPECT_EQ(matchTerm(text(c.typed)).toStdString(), c.term) << c.typed;
}

TEST(SearchTerm, ManyHalfSpaceWordsMakeABoundedExpression)
{
    const QString term = matchTerm(text("آ‌ب پ‌ت ث‌ج چ‌ح خ‌د ذ‌ر"));
    EXPECT_EQ(term.count(QStringLiteral(" OR ")), 7);
}

TEST(SearchTerm, MarksWholeHalfSpaceWords)
{
    EXPECT_EQ(HitWords::fromQuery(text("می‌دانیم | \"كتاب خوب\" & پروژ*")).words(),
              (QStringList{text("میدانیم"), text("کتاب"), text("خوب"), text("پروژ")}));
    // A half-space between Persian and Latin letters: two words, as without it (found by the
    // search text fuzz target, which asks every marked word to be in the folded form).
    EXPECT_EQ(HitWords::fromQuery(text("کتاب‌PDF")).words(), (QStringList{text("کتاب"), text("PDF")}));
}
