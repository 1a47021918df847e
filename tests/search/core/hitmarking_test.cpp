#include "data/bookrecord.h"
#include "data/textnormalizer.h"
#include "reader/pdf/pdfdocument.h"
#include "search/core/fulltextsearch.h"
#include "search/core/hitmarking.h"
#include "search/core/querylanguage.h"
#include "support/fixtures.h"
#include "updates/core/pageindexer.h"

#include <gtest/gtest.h>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A two-page book typeset by Qt, indexed as an installation indexes it; the marking is checked
// against the same PDF's words, as the reader marks an opened hit.
class HitMarkingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        lib = new fixtures::TempLibrary;
        const QByteArray pdf = fixtures::makePdf(
            {text("قانون مدنی درباره کتابخانه و کتاب است، ماده ۱۲۳ از آن"),
             text("حقوق کارگر در «قرارداد» و (قرارداد)")});
        BookRecord book;
        book.title = text("نمونه");
        lib->db->transaction([&] {
            const qint64 key = insertBook(*lib->db, book, pdf, QByteArray());
            PageIndexer indexer(*lib->db);
            ASSERT_EQ(indexer.indexBook(key, 0, QString(), book.title), PageIndexer::Indexed)
                << indexer.lastError().toStdString();
        });
        document = PdfDocument::fromData(pdf).release();
    }

    static void TearDownTestSuite()
    {
        delete document;
        delete lib;
    }

    // The pages a typed search finds, and the words it marks on page 1 (each marked box read
    // back from the page and brought to the index's form).
    struct Outcome
    {
        QVector<int> pages;
        QStringList marked;
    };
    static Outcome searchAndMark(const char *typed, int pageNo = 1)
    {
        const SearchQuery query = SearchQuery::fromString(text(typed));
        Outcome outcome;
        const QVector<SearchHit> hits =
            FullTextSearch(*lib->db, query.matchExpression()).hits().value();
        for (const SearchHit &hit : hits)
            outcome.pages.append(hit.pageNo);
        const auto page = document->page(pageNo);
        const HitWords searched = HitWords::fromQuery(text(typed));
        for (const QRectF &box : hitBoxes(page->words(), searched))
            outcome.marked.append(indexPageText(page->text(box.adjusted(0.5, 0.5, -0.5, -0.5))));
        return outcome;
    }

    static fixtures::TempLibrary *lib;
    static PdfDocument *document;
};

fixtures::TempLibrary *HitMarkingTest::lib = nullptr;
PdfDocument *HitMarkingTest::document = nullptr;

QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result.append(text(word));
    return result;
}

} // namespace

TEST_F(HitMarkingTest, MarksTheSearchedWordsOnTheFoundPage)
{
    const struct { const char *typed; QVector<int> pages; QStringList marked; } cases[] = {
        {"مدنی", {1}, words({"مدنی"})},
        // In page order: a line from left to right, so the later word of the sentence first.
        {"کتاب*", {1}, words({"کتاب", "کتابخانه"})},              // prefix: every word it begins
        {"قانون مدنی", {1}, words({"مدنی", "قانون"})},            // phrase: each word on its own
        {"۱۲۳", {1}, words({"123"})},                              // typed Persian digits
        {"و & قانون", {1}, words({"قانون"})},                     // one letter: never marked
        {"کارگر", {2}, words({})},                                 // nothing of it on page 1
    };
    for (const auto &c : cases) {
        const Outcome outcome = searchAndMark(c.typed);
        EXPECT_EQ(outcome.pages, c.pages) << c.typed;
        EXPECT_EQ(outcome.marked, c.marked)
            << c.typed << ": " << outcome.marked.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(HitMarkingTest, MarksAWordInQuotesOrBracketsThatTheIndexFound)
{
    const Outcome outcome = searchAndMark("قرارداد", 2);
    EXPECT_EQ(outcome.pages, QVector<int>{2});
    ASSERT_EQ(outcome.marked.size(), 2) << outcome.marked.join(QLatin1Char('|')).toStdString();
    for (const QString &marked : outcome.marked)
        EXPECT_TRUE(marked.contains(text("قرارداد"))) << marked.toStdString();
}

TEST(HitMarking, OneBoxPerSearchedWordAPageWordBeginsWith)
{
    // Words as the engine gives them: code units in visual order.
    const QVector<PdfWord> page = {
        {reverseText(text("کتابها")), QRectF(10, 10, 30, 12)},
        {reverseText(text("کتب")), QRectF(50, 10, 20, 12)},
        {QString(), QRectF(80, 10, 5, 12)},
    };
    const QVector<QRectF> nested = hitBoxes(page, HitWords::fromQuery(text("کتاب | کت")));
    EXPECT_EQ(nested, (QVector<QRectF>{page[0].box, page[0].box, page[1].box}));
    EXPECT_TRUE(hitBoxes(page, HitWords::fromQuery(text("ک | ب"))).isEmpty());
    EXPECT_TRUE(hitBoxes({}, HitWords::fromQuery(text("کتاب"))).isEmpty());
}
