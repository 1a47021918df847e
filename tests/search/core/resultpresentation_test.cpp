/*
 * Checks how search results are turned into what the user sees: the count and time labels, the
 * marked pieces of a context string, and the tree of publications with their pages. The functions
 * are called on literal values, with no library or index behind them. Expected trees are built
 * with the same node type that the code returns, so one comparison covers captions, keys, nesting
 * and order.
 */
#include "search/core/resultpresentation.h"

#include "data/persiandigits.h"

#include <gtest/gtest.h>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(ResultPresentation, CountAndTimeLabels)
{
    // The time switches form at one second: 999 ms gives the fixed phrase, 1000 ms gives digits.
    // Milliseconds are padded to three places, so 1005 reads 1.005, and 61234 stays in seconds.
    const struct { int hits; qint64 ms; const char *count; const char *time; } cases[] = {
        // Persian digits, and the Persian decimal separator.
        {12, 2050, "۱۲", "۲٫۰۵۰"},
        {1, 1005, "۱", "۱٫۰۰۵"},
        {3, 1000, "۳", "۱٫۰۰۰"},
        {7, 61234, "۷", "۶۱٫۲۳۴"},
        {20000, 999, "۲۰۰۰۰", "کسری از ثانیه"},
        {5, 0, "۵", "کسری از ثانیه"},
        {0, 2050, "۰", ""}, // no hits: no time
    };
    for (const auto &c : cases) {
        const SearchLabels labels = searchLabels(c.hits, c.ms);
        EXPECT_EQ(labels.count.toStdString(), c.count) << c.hits << " " << c.ms;
        EXPECT_EQ(labels.time.toStdString(), c.time) << c.hits << " " << c.ms;
    }
}

TEST(ResultPresentation, ContextFragmentsAlternateAtTheMarkers)
{
    using F = ContextFragment;
    // Opening and closing markers are the same "b/", so matched and plain pieces take turns. A
    // marker at the very start or an empty context yields no empty fragment.
    const struct { const char *context; QVector<ContextFragment> fragments; } cases[] = {
        {"...of b/lawb/ and b/civilb/ code...",
         {F{text("...of "), false}, F{text("law"), true}, F{text(" and "), false},
          F{text("civil"), true}, F{text(" code..."), false}}},
        {"b/قانونb/ مدنی", {F{text("قانون"), true}, F{text(" مدنی"), false}}},
        {"plain text", {F{text("plain text"), false}}},
        {"", {}},
        // An odd marker count: the rest after the last marker is plain all the same.
        {"a b/b", {F{text("a "), false}, F{text("b"), false}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(contextFragments(text(c.context)), c.fragments) << c.context;
}

TEST(ResultPresentation, ResultTreeGroupsConsecutiveRowsOfAPublication)
{
    auto hit = [](qint64 book, int page, const char *title) {
        return SearchHit{book, page, text(title), 0};
    };
    // A page leaf holds its page number in the field where a publication node holds its key.
    auto page = [](int number) {
        return PublicationTreeNode{text("صفحه شماره ") + persianNumber(number), number, {}, {}};
    };

    // Nodes follow the order of the hits, and a new one starts when the key changes, not the
    // title: keys 7, 2, 7 under one title give three nodes.
    const PublicationTree tree =
        createResultTree({hit(7, 3, "قانون کار"), hit(7, 9, "قانون کار"), hit(2, 1, "قانون مدنی")});
    const PublicationTree expected = {
        {text("قانون کار"), 7, {}, {page(3), page(9)}},
        {text("قانون مدنی"), 2, {}, {page(1)}},
    };
    EXPECT_EQ(tree, expected);
    // Spelled out literally because page() builds its caption with persianNumber and could not
    // reveal a wrong digit from that helper.
    EXPECT_EQ(tree.at(0).children.at(0).caption, text("صفحه شماره ۳"));

    // Interleaved rows of two publications: a node each time the publication changes.
    EXPECT_EQ(createResultTree({hit(7, 3, "T"), hit(2, 1, "T"), hit(7, 9, "T")}).size(), 3);
    // A first row of publication 0 still gets its own node.
    const PublicationTree zero = createResultTree({hit(0, 4, "Z")});
    // Stops here if the tree is empty, since at(0) needs an element.
    ASSERT_EQ(zero.size(), 1);
    EXPECT_EQ(zero.at(0).children, (QVector<PublicationTreeNode>{page(4)}));
    EXPECT_TRUE(createResultTree({}).isEmpty());
}
