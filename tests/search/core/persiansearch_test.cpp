// The whole text pipeline on a real library: page text as the PDF engine extracts it, indexed
// as the indexer does, searched with the words as a Persian reader types them.
#include "data/textnormalizer.h"
#include "search/core/fulltextsearch.h"
#include "search/core/querylanguage.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

class PersianSearchTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        lib = new fixtures::TempLibrary;
        const char *pages[] = {
            // 1: half-space words
            "ما می‌دانیم که کتاب‌ها راحت‌تر خوانده می‌شوند",
            // 2: the stem alone, and a phrase
            "کتاب خوب",
            // 3: lam-alef ligatures as presentation forms (لاله، بالا), tanwin
            "\uFEFB\uFEDF\uFEEA \uFE91\uFE8E\uFEFC کاملاً",
            // 4: ezafe as U+06C0 and as heh with hamza above
            "پروژۀ بزرگ خانهٔ ما",
            // 5: vocalised word, Arabic yeh and kaf printed
            "فِرانْک كتابي",
            // 6: Latin ligatures, a line-end hyphen, scripts glued
            "the \uFB01le is di\uFB00erent typeset-\r\nting برعکسAMS نکند2",
            // 7: Persian digits beside a colon
            "سال انتشار: ۱۴۰۲",
            // 8: word boundaries seen only in the glyph forms (no space glyphs): کتاب|من
            "\uFB90\uFE98\uFE8E\uFE8F\uFEE3\uFEE6",
        };
        Statement insert = lib->db->prepare(
            QStringLiteral("INSERT INTO tblpagestext (bookid,pageno,content) VALUES (1,?,?)"));
        for (int i = 0; i < int(std::size(pages)); ++i) {
            insert.bindInt(1, i + 1).bindText(2, indexPageText(text(pages[i])));
            insert.exec();
            insert.reset();
        }
        lib->db->exec(QStringLiteral("INSERT INTO tblbooks (bookid,title) VALUES (1,'t')"));
    }

    static void TearDownTestSuite()
    {
        delete lib;
        lib = nullptr;
    }

    static std::set<int> pagesFound(const char *typed)
    {
        const SearchQuery query = SearchQuery::fromString(text(typed));
        std::set<int> found;
        const QVector<SearchHit> hits =
            FullTextSearch(*lib->db, query.matchExpression()).hits().value();
        for (const SearchHit &hit : hits)
            found.insert(hit.pageNo);
        return found;
    }

    static fixtures::TempLibrary *lib;
};

fixtures::TempLibrary *PersianSearchTest::lib = nullptr;

} // namespace

TEST_F(PersianSearchTest, FindsExactlyThePagesThatHoldTheWord)
{
    const struct { const char *typed; std::set<int> pages; } cases[] = {
        {"میدانیم", {1}}, {"می‌دانیم", {1}}, {"کتاب", {1, 2, 8}}, {"کتاب‌ها", {1}},
        {"کتابها", {1}}, {"راحتتر", {1}}, {"ها", {1}},
        {"لاله", {3}}, {"بالا", {3}}, {"کاملا", {3}}, {"کاملاً", {3}},
        {"پروژه", {4}}, {"پروژۀ", {4}}, {"پروژهٔ", {4}}, {"خانه", {4}}, {"خانهٔ", {4}},
        {"فرانک", {5}}, {"فِرانک", {5}}, {"کتابی", {5}}, {"كتابي", {5}},
        {"file", {6}}, {"different", {6}}, {"typesetting", {6}}, {"typeset", {}},
        {"AMS", {6}}, {"برعکس", {6}}, {"نکند", {6}}, {"2", {6}},
        {"۱۴۰۲", {7}}, {"1402", {7}}, {"انتشار", {7}},
        {"من", {8}}, {"کتابمن", {8}},
        // phrases, with and without their quotes
        {"\"ما می‌دانیم\"", {1}}, {"\"ما میدانیم\"", {1}}, {"\"کتاب خوب\"", {2}},
        {"کتاب خوب", {2}}, {"\"خوب کتاب\"", {}}, {"\"سال انتشار ۱۴۰۲\"", {7}},
        {"\"کتاب من\"", {8}}, {"\"a | b\"", {}},
        // operators and prefixes
        {"لاله | فرانک", {3, 5}}, {"کتاب & خوب", {2}}, {"کتا*", {1, 2, 5, 8}},
        {"پروژ* & بزرگ", {4}}, {"(لاله | file) & کاملا", {3}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pagesFound(c.typed), c.pages) << c.typed;
}
