#include "data/textnormalizer.h"
#include "search/core/hitwords.h"
#include "search/core/querylanguage.h"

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

TEST(HitWords, TakesTheSearchedWordsFromTheMatchExpression)
{
    const struct { const char *expression; QStringList words; } cases[] = {
        {"law AND civil", words({"law", "civil"})},
        {"\"civil law\" OR law", words({"civil", "law"})},      // phrase words, once each
        {"\"contr*\"", words({"contr"})},                       // prefix
        {"(a AND b) OR cd", words({"cd"})},                     // one letter: never marked
        {"order OR Law OR law", words({"der", "Law"})},         // "or" goes from inside words
        {"candid AND (x OR y)", words({"cid"})},
        {"ماده10 OR \"۲۰*\"", words({"ماده", "10", "20"})},   // digits as the index holds them
        {"'quoted'", words({"quoted"})},
        {"x OR y", words({})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HitWords::fromMatchExpression(text(c.expression)).words(), c.words)
            << c.expression;
}

TEST(HitWords, MarksPageWordsThatBeginWithASearchedWord)
{
    const HitWords hits = HitWords::fromMatchExpression(text("\"contr*\" OR \"civil law\""));
    const QStringList page =
        words({"contract", "Contract", "civil", "lawyer", "the", "", "law", "uncontrolled"});
    EXPECT_EQ(hits.hitPositions(page), (QVector<int>{0, 2, 3, 6}));
    EXPECT_TRUE(hits.marks(text("contr")));
    EXPECT_FALSE(hits.marks(text("Contract"))); // case-sensitive

    // A page word that begins with two searched words gets two boxes.
    const HitWords nested = HitWords::fromMatchExpression(text("ab OR abc"));
    EXPECT_EQ(nested.hitPositions(words({"abcd", "abx", "a"})), (QVector<int>{0, 0, 1}));
}

TEST(HitWords, MatchesPageWordsThroughTheHighlightPipeline)
{
    // The extractor gives the word in visual order with Arabic kaf and yeh; the index and the
    // reader's keyboard have keheh and Persian yeh.
    const QString extracted = text("يباتك");
    const HitWords hits = HitWords::fromMatchExpression(
        SearchQuery::fromString(text("کتاب*")).matchExpression());
    EXPECT_TRUE(hits.marks(highlightWordText(extracted)));
    // Page numbers typed with Persian digits mark the digits on the page.
    const HitWords number =
        HitWords::fromMatchExpression(SearchQuery::fromString(text("۱۳۹۹")).matchExpression());
    EXPECT_TRUE(number.marks(text("1399")));
}
