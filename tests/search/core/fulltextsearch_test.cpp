/*
 * Checks full-text search from the typed text to the pages found. SearchQuery turns the text into
 * a match expression, and FullTextSearch runs it on the database and returns hits ordered by
 * title, from which it can make a context with the matched word marked. The three publications are
 * written once for the suite, and the tests only read them, so a test that added rows would change
 * what the others find.
 */
#include "data/pagerowwriter.h"
#include "data/ruvoerror.h"
#include "search/core/fulltextsearch.h"
#include "search/core/querylanguage.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// One library for the suite (making one costs a key derivation) with three indexed
// publications; the pages are written the way the indexer writes them.
class FullTextSearchTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        lib = new fixtures::TempLibrary;
        addBook(7, text("قانون کار"), {text("حقوق کارگر و کارفرما"), text("قانون مدنی و کار")});
        addBook(2, text("قانون مدنی"), {text("ماده 10 قانون مدنی"), text("اشخاص")});
        addBook(5, text("Civil Code"), {text("civil law of contracts, O'Brien")});
    }

    static void TearDownTestSuite()
    {
        delete lib;
        lib = nullptr;
    }

    // Writes the title row first and then the page rows, whose numbers start at 1. Hits carry the
    // title and are ordered by it, so a publication needs both.
    static void addBook(qint64 key, const QString &title, const QStringList &pages)
    {
        Statement insertTitle =
            lib->db->prepare(QStringLiteral("INSERT INTO tblbooks (bookid,title) VALUES (?,?)"));
        insertTitle.bindInt(1, key).bindText(2, title).exec();
        PageRowWriter rows(*lib->db);
        for (int i = 0; i < pages.size(); ++i)
            rows.addPage(key, i + 1, pages.at(i));
        rows.finish();
    }

    // EXPECT is used because a fatal assertion cannot stand in a function that returns a value.
    // hits() gives an empty optional when cancelled; no cancel flag is passed here, so value() has
    // something to return.
    QVector<SearchHit> search(const char *typed)
    {
        const SearchQuery query = SearchQuery::fromString(text(typed));
        EXPECT_TRUE(query.isRunnable()) << typed;
        return FullTextSearch(*lib->db, query.matchExpression()).hits().value();
    }

    // Keeps the order of the hits, so comparing the result checks the ordering as well as the set
    // of pages.
    static QVector<QPair<qint64, int>> pages(const QVector<SearchHit> &hits)
    {
        QVector<QPair<qint64, int>> result;
        for (const SearchHit &hit : hits)
            result.append({hit.bookId, hit.pageNo});
        return result;
    }

    static fixtures::TempLibrary *lib;
};

fixtures::TempLibrary *FullTextSearchTest::lib = nullptr;

} // namespace

TEST_F(FullTextSearchTest, FindsPagesOrderedByTitle)
{
    using P = QVector<QPair<qint64, int>>;
    // Only page text is searched: "کار" does not find page 1 of book 7, whose title has the word
    // but whose text has only "کارگر" and "کارفرما"; "کار*" does find it. In the grouped query
    // "اشخاص" alone satisfies both halves. The title order agrees with code points, where "م"
    // (U+0645) comes before "ک" (U+06A9).
    const struct { const char *typed; P pages; } cases[] = {
        {"قانون & مدنی", P{{2, 1}, {7, 2}}},          // "قانون مدنی" sorts before "قانون کار"
        {"(کار | اشخاص) & (قانون | اشخاص)", P{{2, 2}, {7, 2}}},
        {"کار*", P{{7, 1}, {7, 2}}},
        {"قانون مدنی", P{{2, 1}, {7, 2}}},             // phrase
        {"civil | کار", P{{5, 1}, {7, 2}}},
        {"ماده ۱۰", P{{2, 1}}},                        // typed Persian digits
        {"o'brien | nothing", P{{5, 1}}},             // a quote stays inside the bound value
        {"missing", P{}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pages(search(c.typed)), c.pages) << c.typed;
    const QVector<SearchHit> hits = search("civil");
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits.at(0).title, QStringLiteral("Civil Code"));
}

TEST_F(FullTextSearchTest, MakesTheContextOfOneHit)
{
    // The same object serves both calls, since the context depends on the expression as well as on
    // the hit. The hits come in title order, so book 2 is first.
    const FullTextSearch search(*lib->db, SearchQuery::fromString(text("مدنی")).matchExpression());
    const QVector<SearchHit> hits = search.hits().value();
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(search.context(hits.at(0)).toStdString(), "ماده 10 قانون b/مدنیb/");
    EXPECT_EQ(search.context(hits.at(1)).toStdString(), "قانون b/مدنیb/ و کار");
}

// Column filters, keywords, quotes, carets and control characters typed into the search box
// are words like any other: none lists a whole book or page, and none ends in an error.
TEST_F(FullTextSearchTest, TypedWordsAreAlwaysWords)
{
    using P = QVector<QPair<qint64, int>>;
    // Joined from parts so that the zero character is inside the string; a plain C string would
    // end there.
    const QString nul = QStringLiteral("civil") + QChar(0) + QStringLiteral("law");
    // The expected results tell words from operators. As a column filter "bookid:7" could list
    // book 7, and with a working OR "civil OR nothing" would find page 1 of book 5; as plain words
    // they find nothing. In the last row "-" and "*" drop out and "civil" is left.
    const struct { QString typed; P pages; } cases[] = {
        {QStringLiteral("bookid:7"), P{}},
        {QStringLiteral("pageno:1"), P{}},
        {QStringLiteral("content:civil"), P{}},
        {QStringLiteral("AND"), P{}},
        {QStringLiteral("civil OR nothing"), P{}},
        {QStringLiteral("NOT | NEAR | NEAR/2"), P{}},
        {QStringLiteral("\"civil law"), P{{5, 1}}},
        {QStringLiteral("^law"), P{{5, 1}}},
        {nul, P{{5, 1}}},
        {QStringLiteral("\" & civil"), P{{5, 1}}}, // a lone quote is no word
        {QStringLiteral("civil&'"), P{{5, 1}}},           // nor a lone apostrophe
        {QString::fromUtf8("civil|؟"), P{{5, 1}}},        // nor a question mark
        {QStringLiteral("(civil | -) & *"), P{{5, 1}}},
    };
    for (const auto &c : cases) {
        const SearchQuery query = SearchQuery::fromString(c.typed);
        // Caught inside the loop so that an error is reported with the text that caused it and the
        // remaining rows still run.
        try {
            EXPECT_EQ(pages(FullTextSearch(*lib->db, query.matchExpression()).hits().value()), c.pages)
                << c.typed.toStdString();
        } catch (const RuvoError &e) {
            ADD_FAILURE() << c.typed.toStdString() << ": " << e.text().toStdString();
        }
    }
}

TEST_F(FullTextSearchTest, AnExpressionTheEngineRejectsIsToldInPersianAndCancelStops)
{
    try {
        // The expression skips SearchQuery, which would have made the open quote harmless, so that
        // the engine itself rejects it.
        FullTextSearch(*lib->db, QStringLiteral("\"civil law")).hits();
        ADD_FAILURE() << "an open quote ran";
    } catch (const RuvoError &e) {
        EXPECT_FALSE(e.text().contains(QLatin1String("MATCH"), Qt::CaseInsensitive)) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(QLatin1String("malformed"), Qt::CaseInsensitive));
    }

    // The flag is set before the search begins. A cancelled search returns no value at all, which
    // differs from the empty list of a search that found nothing.
    std::atomic_bool cancel{true};
    EXPECT_FALSE(FullTextSearch(*lib->db, QStringLiteral("civil")).hits(&cancel).has_value());
}
