/*
 * Puts books with generated PDFs into a temporary library, has the indexer read them, and then
 * checks the index as a search would see it. A book is added first, because the indexer takes its
 * PDF from the books table by key, while title, volume and subtitle are passed in by the caller.
 * The tests look at which words find which pages, what indexing again does to the rows, and what
 * remains after a failure. The last one covers a page that is left out for its amount of text.
 */
#include "data/bookrecord.h"
#include "data/librarydatabase.h"
#include "data/pagerowlayout.h"
#include "support/fixtures.h"
#include "updates/core/pageindexer.h"

#include <gtest/gtest.h>

using fixtures::TempLibrary;

namespace {

// Stores the book without a cover and returns the key that indexBook needs. This does not index
// anything yet.
qint64 addBook(TempLibrary &lib, const QByteArray &pdf, qint64 vol = 0,
               const QString &title = QStringLiteral("کتاب آزمون"),
               const QString &subtitle = QStringLiteral("زیرعنوان"))
{
    BookRecord book;
    book.title = title;
    book.subtitle = subtitle;
    book.vol = vol;
    return insertBook(*lib.db, book, pdf, QByteArray());
}

QList<qint64> pagesMatching(LibraryDatabase &db, const QString &expression)
{
    // pageno is cast to a number so that the order is numeric; as text, "10" would come before
    // "2".
    Statement q = db.prepare(QStringLiteral(
        "select CAST(pageno as INT) from tblpagestext where content MATCH ? order by 1"));
    // The words pass through matchExpression, the way from typed text to a query, so letters and
    // digits are tested as a user types them.
    q.bindText(1, db.matchExpression(expression));
    QList<qint64> pages;
    while (q.next())
        pages << q.integer(0);
    return pages;
}

qint64 count(LibraryDatabase &db, const QString &sql)
{
    Statement q = db.prepare(sql);
    // -1 stands for no row at all, which a count of 0 could not tell.
    return q.next() ? q.integer(0) : -1;
}

} // namespace

// Through the real engine and the real database: words typed as a Persian keyboard types them
// find exactly the pages where they are printed, whatever letters the PDF carries.
TEST(PageIndexer, TypedPersianWordsFindThePagesWhereTheyArePrinted)
{
    TempLibrary lib;
    const QStringList pages = {
        QStringLiteral("این کتاب یک راهنمای کوچک است"),   // Persian yeh and keheh
        QStringLiteral("هذا كتاب يكون في المكتبة"),       // Arabic yeh and kaf
        QString(),                                       // no text
        QStringLiteral("در سال 1402 با Qt چاپ شد"),       // ASCII digits, a Latin word
        QStringLiteral("روز دي و برگ پاك"),                // isolated Arabic yeh and kaf
        QStringLiteral("شمارهٔ ۱۳۸۵ به رقم فارسی"),        // Persian digits
    };
    const qint64 key = addBook(lib, fixtures::makePdf(pages));
    PageIndexer indexer(*lib.db);
    QList<int> progress;
    ASSERT_EQ(indexer.indexBook(key, 0, QString(), QStringLiteral("کتاب آزمون"),
                                [&](int page, int n) { progress << page; EXPECT_EQ(n, 6); }),
              PageIndexer::Indexed)
        << indexer.lastError().toStdString();
    // The blank third page is reported too, so the progress reaches the total of six even though
    // that page adds no row.
    EXPECT_EQ(progress, QList<int>({1, 2, 3, 4, 5, 6}));

    // Words match whole: "یک" finds page 1 and not page 2, where only "یکون" begins with it.
    // "مکتبه" finds nothing, because page 2 has the word with its article and another last letter.
    // The ASCII query "1385" finds the page printed with Persian digits.
    const struct { QString query; QList<qint64> pages; } cases[] = {
        {QStringLiteral("کتاب"), {1, 2}},
        {QStringLiteral("یک"), {1}},
        {QStringLiteral("یکون"), {2}},
        {QStringLiteral("کوچک"), {1}},
        {QStringLiteral("مکتبه"), {}},
        {QStringLiteral("المکتبة"), {2}},
        {QStringLiteral("1402"), {4}},
        {QStringLiteral("Qt"), {4}},
        {QStringLiteral("دی"), {5}},
        {QStringLiteral("پاک"), {5}},
        {QStringLiteral("1385"), {6}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pagesMatching(*lib.db, c.query), c.pages) << c.query.toStdString();
    // Six pages but five rows: a page without text gets none.
    EXPECT_EQ(count(*lib.db, QStringLiteral("select count(*) from tblpagestext")), 5);
}

TEST(PageIndexer, ReindexingReplacesTheRowsAndWritesTheDisplayTitle)
{
    TempLibrary lib;
    const qint64 single = addBook(lib, fixtures::makePdf({QStringLiteral("نخستین متن")}), 0);
    const qint64 volume = addBook(lib, fixtures::makePdf({QStringLiteral("متن جلد دوم"), QStringLiteral("دنباله")}), 2,
                                  QStringLiteral("تاریخ"), QStringLiteral("دوران میانه"));
    PageIndexer indexer(*lib.db);
    // The title given here differs from the one in the books table, and the check below expects
    // this one: the display title is made from the arguments. With volume 0 the subtitle is left
    // out.
    ASSERT_EQ(indexer.indexBook(single, 0, QStringLiteral("زیر"), QStringLiteral("عنوان"), {}), PageIndexer::Indexed);
    ASSERT_EQ(indexer.indexBook(volume, 2, QStringLiteral("دوران میانه"), QStringLiteral("تاریخ"), {}), PageIndexer::Indexed);
    // The same book once more. If its old rows stayed, the counts below would be 4 pages instead
    // of 2 and there would be a third title.
    ASSERT_EQ(indexer.indexBook(volume, 2, QStringLiteral("دوران میانه"), QStringLiteral("تاریخ"), {}), PageIndexer::Indexed);

    // The key of the first book added is the smaller one, so its title comes first.
    Statement titles = lib.db->prepare(QStringLiteral("select bookid, title from tblbooks order by bookid"));
    ASSERT_TRUE(titles.next());
    EXPECT_EQ(titles.text(1), QStringLiteral("عنوان"));
    ASSERT_TRUE(titles.next());
    EXPECT_EQ(titles.text(1), QStringLiteral("تاریخ (ج 2) دوران میانه"));
    EXPECT_FALSE(titles.next());
    EXPECT_EQ(count(*lib.db, QStringLiteral("select count(*) from tblpagestext where bookid MATCH '%1'").arg(volume)), 2);
    EXPECT_EQ(count(*lib.db, QStringLiteral("select count(*) from tblpagestext where bookid MATCH '%1'").arg(single)), 1);
    // The rows are numbered by publication and page, and the library says so.
    EXPECT_EQ(pagerows::detect(*lib.db), pagerows::Layout::Encoded);
    // The value read here is a page number, not a count: the row number worked out from the book
    // and page 2 must lead to the row of page 2.
    EXPECT_EQ(count(*lib.db, QStringLiteral("select CAST(pageno as INT) from tblpagestext where docid = %1")
                                 .arg(*pagerows::rowIdOf(volume, 2))), 2);
}

TEST(PageIndexer, QuotesAreStoredAsText)
{
    TempLibrary lib;
    const qint64 key = addBook(lib, fixtures::makePdf({QStringLiteral("O'Reilly و 'نقل' قول")}));
    PageIndexer indexer(*lib.db);
    // Quotes come in from both sides, the title as an argument and the text from the PDF, and both
    // must reach the tables unchanged.
    ASSERT_EQ(indexer.indexBook(key, 0, QString(), QStringLiteral("کتاب 'ویژه'"), {}), PageIndexer::Indexed);
    Statement q = lib.db->prepare(QStringLiteral("select content from tblpagestext"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.text(0).contains(QStringLiteral("O'Reilly"))) << q.text(0).toStdString();
    // The doubled quotes are SQL's way of writing one quote inside a text, so this looks for the
    // title with single ones.
    EXPECT_EQ(count(*lib.db, QStringLiteral("select count(*) from tblbooks where title = 'کتاب ''ویژه'''")), 1);
}

TEST(PageIndexer, FailuresAnswerTheirCodeAndLeaveNothingAfterRollback)
{
    TempLibrary lib;
    PageIndexer indexer(*lib.db);
    // A key without a row and a row without a PDF give the same answer. Both calls run outside a
    // transaction, so the count of 0 below shows that nothing was written before the PDF was
    // looked for.
    EXPECT_EQ(indexer.indexBook(99, 0, QString(), QStringLiteral("نیست"), {}), PageIndexer::PdfMissing);
    const qint64 noPdf = addBook(lib, QByteArray());
    EXPECT_EQ(indexer.indexBook(noPdf, 0, QString(), QStringLiteral("بی سند"), {}), PageIndexer::PdfMissing);
    EXPECT_EQ(count(*lib.db, QStringLiteral("select count(*) from tblbooks")), 0);

    const qint64 broken = addBook(lib, QByteArray("%PDF-1.4 broken"));
    // The caller holds the transaction and undoes it. indexBook only reports that a page failed,
    // so whatever it wrote up to then is removed by the rollback and not by the indexer.
    lib.db->begin();
    EXPECT_EQ(indexer.indexBook(broken, 0, QString(), QStringLiteral("خراب"), {}), PageIndexer::PageFailed);
    EXPECT_FALSE(indexer.lastError().isEmpty());
    lib.db->rollback();
    EXPECT_EQ(count(*lib.db, QStringLiteral("select count(*) from tblbooks")), 0);
}

// A page with far more text than a book page is left out within a bounded time and named;
// the pages beside it are indexed and every page is reported to the progress.
TEST(PageIndexer, APageWithTooMuchTextIsSkippedAndNamed)
{
    TempLibrary lib;
    // The first page of this PDF carries the flood of text, the second an ordinary amount with the
    // word searched for below.
    const qint64 key = addBook(lib, fixtures::makeWordyPdf(100000, QStringLiteral("قانون مدنی")));
    PageIndexer indexer(*lib.db);
    QVector<int> reported;
    ASSERT_EQ(indexer.indexBook(key, 0, QString(), QStringLiteral("پرمتن"),
                                [&reported](int page, int) { reported.append(page); }),
              PageIndexer::Indexed);
    // A skipped page is not a failure: the result is still Indexed, and the caller learns of the
    // gap only from this list.
    EXPECT_EQ(indexer.skippedPages(), QVector<int>{1});
    EXPECT_EQ(reported, (QVector<int>{1, 2}));
    EXPECT_EQ(pagesMatching(*lib.db, QStringLiteral("مدنی")), QList<qint64>{2});
    // The note has a singular and a plural form, and writes the page numbers in Persian digits: 3
    // and 12 become "۳، ۱۲".
    EXPECT_EQ(PageIndexer::skippedPagesNote(indexer.skippedPages()),
              QStringLiteral("صفحه‌ی ۱ بیش از اندازه متن دارد و در جستجو نمی‌آید."));
    EXPECT_EQ(PageIndexer::skippedPagesNote({3, 12}),
              QStringLiteral("صفحه‌های ۳، ۱۲ بیش از اندازه متن دارند و در جستجو نمی‌آیند."));
}
