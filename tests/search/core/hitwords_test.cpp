#include "data/textnormalizer.h"
#include "search/core/hitwords.h"

#include <gtest/gtest.h>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result.append(text(word));
    return result;
}

} // namespace

TEST(HitWords, TakesTheSearchedWordsFromTheTypedQuery)
{
    const struct { const char *typed; QStringList words; } cases[] = {
        {"law & civil", words({"law", "civil"})},
        {"\"civil law\" | law", words({"civil", "law"})},     // phrase words, once each
        {"contr*", words({"contr"})},                         // prefix
        {"(a & b) | cd", words({"cd"})},                      // one letter: never marked
        {"Law | law", words({"Law"})},                        // repeats compared without case
        {"ماده10 | ۲۰*", words({"ماده", "10", "20"})},       // as the index splits and holds them
        {"x | y", words({})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HitWords::fromQuery(text(c.typed)).words(), c.words) << c.typed;
}

TEST(HitWords, MarksPageWordsThatBeginWithASearchedWord)
{
    const HitWords hits = HitWords::fromQuery(text("contr* | \"civil law\""));
    const struct { const char *pageWord; int matches; } cases[] = {
        {"contract", 1}, {"contr", 1}, {"Contract", 0}, // case-sensitive
        {"civil", 1},    {"lawyer", 1}, {"the", 0},     {"", 0}, {"uncontrolled", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hits.matchCount(text(c.pageWord)), c.matches) << c.pageWord;

    // A page word that begins with two searched words gets two boxes.
    const HitWords nested = HitWords::fromQuery(text("ab | abc"));
    EXPECT_EQ(nested.matchCount(text("abcd")), 2);
    EXPECT_EQ(nested.matchCount(text("abx")), 1);
    EXPECT_EQ(nested.matchCount(text("a")), 0);
}

TEST(HitWords, MatchesPageWordsThroughTheHighlightPipeline)
{
    // The extractor gives the word in visual order with Arabic kaf and yeh; the index and the
    // reader's keyboard have keheh and Persian yeh.
    const QString extracted = text("يباتك");
    EXPECT_TRUE(HitWords::fromQuery(text("کتاب*")).marks(highlightWordText(extracted)));
    // Page numbers typed with Persian digits mark the digits on the page.
    EXPECT_TRUE(HitWords::fromQuery(text("۱۳۹۹")).marks(text("1399")));
}
