#include "data/pagerowlayout.h"
#include "data/pagerowwriter.h"
#include "search/core/fulltextsearch.h"
#include "search/core/querylanguage.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

// A library indexed by this version (row ids encode the publication and the page) and one
// indexed by an older version (row ids chosen by the engine, no prefix indexes) hold the same
// pages, written in the same jumbled order. Every query answers the same on both.

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

struct Page
{
    qint64 book;
    int page;
    const char *content;
};

// Two publications share a title; the pages come in jumbled order, as a library put together
// over many updates would hold them.
const Page kPages[] = {
    {9, 2, "کارگر و کارفرما در قانون مدنی"},
    {3, 1, "قانون کار و کارگاه"},
    {9, 1, "کتاب قانون"},
    {12, 5, "civil law of contracts"},
    {3, 4, "کارنامه‌ی سال و قانون"},
    {12, 1, "کاروان و کتابخانه"},
    {9, 7, "مدنی"},
    {3, 2, "ماده 10 قانون مدنی"},
    {40, 3, "کارگاه کوچک"},
};
const struct
{
    qint64 book;
    const char *title;
} kTitles[] = {{9, "قانون مدنی"}, {3, "قانون مدنی"}, {12, "Civil Code"}, {40, "الف (ج 2) ب"}};

void addTitles(LibraryDatabase &db)
{
    Statement insert = db.prepare(QStringLiteral("INSERT INTO tblbooks (bookid,title) VALUES (?,?)"));
    for (const auto &t : kTitles) {
        insert.bindInt(1, t.book).bindText(2, text(t.title)).exec();
        insert.reset();
    }
}

// This version's library, written by the indexer's row writer.
void fillEncoded(LibraryDatabase &db)
{
    addTitles(db);
    PageRowWriter rows(db);
    for (const Page &p : kPages)
        rows.addPage(p.book, p.page, text(p.content));
    rows.finish();
}

// What an older version made: the table without prefix indexes or the layout's record, rows
// numbered by the engine.
void fillAsOlderVersion(LibraryDatabase &db)
{
    db.exec(QStringLiteral("DROP TABLE tblpagestext"));
    db.exec(QStringLiteral("DROP TABLE tblpageslayout"));
    db.exec(QStringLiteral(
        "CREATE VIRTUAL TABLE tblpagestext USING fts4(bookid, pageno, content, tokenize=unicode61)"));
    addTitles(db);
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO tblpagestext (bookid,pageno,content) VALUES (?,?,?)"));
    for (const Page &p : kPages) {
        insert.bindInt(1, p.book).bindInt(2, p.page).bindText(3, text(p.content));
        insert.exec();
        insert.reset();
    }
}

using Found = QVector<std::tuple<qint64, int, QString>>;

Found search(const LibraryDatabase &db, const QString &typed)
{
    const auto hits = FullTextSearch(db, SearchQuery::fromString(typed).matchExpression()).hits();
    Found found;
    for (const SearchHit &hit : hits.value())
        found.append({hit.bookId, hit.pageNo, hit.title});
    return found;
}

class PageRowLayouts : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        encoded = new fixtures::TempLibrary;
        fillEncoded(*encoded->db);
        older = new fixtures::TempLibrary;
        fillAsOlderVersion(*older->db);
    }
    static void TearDownTestSuite()
    {
        delete encoded;
        delete older;
    }
    static fixtures::TempLibrary *encoded;
    static fixtures::TempLibrary *older;
};

fixtures::TempLibrary *PageRowLayouts::encoded = nullptr;
fixtures::TempLibrary *PageRowLayouts::older = nullptr;

} // namespace

TEST_F(PageRowLayouts, EachLibraryIsKnownByItsLayout)
{
    EXPECT_EQ(pagerows::detect(*encoded->db), pagerows::Layout::Encoded);
    EXPECT_EQ(pagerows::detect(*older->db), pagerows::Layout::EngineRowIds);
}

TEST_F(PageRowLayouts, BothLayoutsGiveTheSameHitsInTheSameOrder)
{
    const char *queries[] = {
        "کتاب",             // rare
        "قانون",            // on most pages
        "کارگر & قانون",    // and
        "civil | کتابخانه", // or
        "قانون مدنی",       // phrase
        "کا*",              // two-letter prefix
        "کار*",             // three-letter prefix
        "کارگ*",            // longer than the prefix indexes
        "ماده ۱۰",
        "missing",
    };
    for (const char *typed : queries) {
        const Found expected = search(*older->db, text(typed));
        EXPECT_EQ(search(*encoded->db, text(typed)), expected) << typed;
    }
    EXPECT_EQ(search(*encoded->db, text("کا*")).size(), 5);
}

// Ordered by title; pages of one publication stay together and in page order, also where two
// publications share a title (the result tree makes one node of each run).
TEST_F(PageRowLayouts, PagesOfOnePublicationFollowEachOther)
{
    const QString civil = text("قانون مدنی");
    const Found expected = {{12, 5, QStringLiteral("Civil Code")},
                            {3, 1, civil},
                            {3, 2, civil},
                            {3, 4, civil},
                            {9, 1, civil},
                            {9, 2, civil}};
    for (const auto *lib : {encoded, older})
        EXPECT_EQ(search(*lib->db, text("قانون | law")), expected);
}

// A row added by a writer that does not know the layout (an older program installing an
// update) gets an engine row id that means nothing in the layout: the library is searched the
// old way and the page is found where it is.
TEST(PageRowLayout, ARowAddedTheOldWayTurnsTheLibraryBackToTheOldSearch)
{
    fixtures::TempLibrary lib;
    fillEncoded(*lib.db);
    lib.db->exec(QStringLiteral(
        "INSERT INTO tblpagestext (bookid,pageno,content) VALUES (3, 6, 'nightingale')"));
    EXPECT_EQ(pagerows::detect(*lib.db), pagerows::Layout::EngineRowIds);
    EXPECT_EQ(search(*lib.db, QStringLiteral("nightingale")),
              Found({{3, 6, text("قانون مدنی")}}));
}

TEST(PageRowLayout, ACancelledSearchAnswersNothing)
{
    fixtures::TempLibrary lib;
    fillEncoded(*lib.db);
    const std::atomic_bool cancelled{true};
    EXPECT_FALSE(FullTextSearch(*lib.db, QStringLiteral("قانون")).hits(&cancelled).has_value());
}

// More publications match than the search names one by one in its title statement: all titles
// are read in one pass, and the order is still the older statement's.
TEST(PageRowLayout, AWordInManyPublicationsKeepsTheOlderOrder)
{
    fixtures::TempLibrary encodedLib, olderLib;
    fillAsOlderVersion(*olderLib.db);
    for (auto *db : {encodedLib.db.get(), olderLib.db.get()}) {
        db->transaction([db, older = db == olderLib.db.get()] {
            Statement title = db->prepare(QStringLiteral("INSERT INTO tblbooks (bookid,title) VALUES (?,?)"));
            Statement plain = db->prepare(
                QStringLiteral("INSERT INTO tblpagestext (bookid,pageno,content) VALUES (?,?,?)"));
            PageRowWriter rows(*db);
            // Titles repeat and run against the keys.
            for (int book = 100; book < 1200; ++book) {
                title.bindInt(1, book).bindText(2, text("جلد %1").arg((1500 - book) % 37)).exec();
                title.reset();
                const QString content = text("دفتر شماره %1").arg(book);
                if (older) {
                    plain.bindInt(1, book).bindInt(2, 1).bindText(3, content).exec();
                    plain.reset();
                } else {
                    rows.addPage(book, 1, content);
                }
            }
            rows.finish();
        });
    }
    ASSERT_EQ(pagerows::detect(*encodedLib.db), pagerows::Layout::Encoded);
    const Found expected = search(*olderLib.db, text("دفتر"));
    ASSERT_EQ(expected.size(), 1100);
    EXPECT_EQ(search(*encodedLib.db, text("دفتر")), expected);
}
