/*
 * Installs packages into a temporary library and reads the tables back with plain SQL. The
 * packages are handed over already unpacked, so the package layers play no part here. The tests
 * cover a new publication, the replacement of one that is there, and failures at two stages: while
 * the pages are read and when a later statement is refused. For the failures, a text snapshot of
 * the tables is compared before and after.
 */
#include "data/bookrecord.h"
#include "data/librarydatabase.h"
#include "packagefixtures.h"
#include "support/fixtures.h"
#include "updates/core/packageformat.h"
#include "updates/core/packageinstaller.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace packagefixtures;
using fixtures::TempLibrary;

namespace {

QString one(LibraryDatabase &db, const QString &sql)
{
    Statement q = db.prepare(sql);
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Everything a package can touch, as text: equal snapshots mean an untouched library.
QString snapshot(LibraryDatabase &db)
{
    QString all;
    // The fixed orders make two snapshots comparable as text. The PDF is represented by its length
    // only, the cover by its bytes in hex, since a blob does not fit in a text as it is.
    for (const char *sql : {"select idx, title, title2, node, length(pdf), hex(art) from books order by idx",
                            "select bookid, title from tblbooks order by bookid",
                            "select bookid, pageno, content from tblpagestext order by bookid, pageno",
                            "select updateno, bookid, booktitle, kind from updates order by updateno"}) {
        Statement q = db.prepare(QString::fromLatin1(sql));
        // Every value ends with a bar and every query with a line break, so a value cannot slip
        // from one column or table to another unnoticed.
        while (q.next())
            for (int c = 0; c < q.columnCount(); ++c)
                all += q.value(c).toString() + QLatin1Char('|');
        all += QLatin1Char('\n');
    }
    return all;
}

qint64 pagesWith(LibraryDatabase &db, qint64 key, const QString &word)
{
    Statement q = db.prepare(QStringLiteral("select count(*) from tblpagestext where content MATCH ? and bookid = ?"));
    // The word goes to MATCH as it is, without the changes made for typed queries, so it has to be
    // spelled as the index stores it.
    q.bindText(1, word).bindInt(2, key);
    // The result needs no check: a count(*) without grouping gives one row even when nothing
    // matches.
    q.next();
    return q.integer(0);
}

// Holds the library and the folder of the PDF file together. The Unpacked value carries only the
// path of that file, so the fixture has to live until the install is done.
struct Fixture
{
    TempLibrary lib;
    QTemporaryDir work;

    packageformat::Unpacked unpacked(const QStringList &pages, BookInfo info = sampleInfo())
    {
        packageformat::Unpacked package;
        // Each call writes to the same book.pdf, so an earlier package must be installed before
        // the next one is made; afterwards its path leads to the new bytes.
        const QByteArray pdf = fixtures::makePdf(pages);
        package.pdfFile = writeFile(work.filePath(QStringLiteral("book.pdf")), pdf);
        package.pdfSize = pdf.size();
        package.cover = jpeg();
        package.info = std::move(info);
        return package;
    }
};

// The list entry that goes with a package. pages stays 2 even for packages of one page, and those
// are still expected to install.
PackageOrder order(qint32 bookID, const QString &updateno = QStringLiteral("0101"))
{
    PackageOrder o;
    o.bookID = bookID;
    o.updateno = updateno;
    o.booktitle = QStringLiteral("عنوان در فهرست");
    o.kind = 2;
    o.pages = 2;
    return o;
}

} // namespace

TEST(PackageInstaller, NewPublicationTakesTheListedKeyAndIsSearchable)
{
    Fixture f;
    BookInfo info = sampleInfo();
    // Single and double quotes in the title would break a statement that had the text pasted into
    // it.
    info.title = QStringLiteral("کتابِ «مردم»'s \"quoted\"");
    info.vol = 0;
    const auto package = f.unpacked({QStringLiteral("باغ انار"), QStringLiteral("درخت گردو")}, info);
    PackageInstaller installer(*f.lib.db);
    ASSERT_EQ(installer.install(package, order(57)), PackageInstaller::Installed) << qPrintable(installer.lastError());

    LibraryDatabase &db = *f.lib.db;
    // An automatic key in an empty table would be 1, so 57 can only come from the order.
    EXPECT_EQ(one(db, QStringLiteral("select idx from books")), QStringLiteral("57"));
    EXPECT_EQ(one(db, QStringLiteral("select title from books")), info.title);
    // title2 carries the volume part even for volume 0; tblbooks has the title alone.
    EXPECT_EQ(one(db, QStringLiteral("select title2 from books")), info.title + QStringLiteral(" (ج 0) ") + info.subtitle);
    EXPECT_EQ(one(db, QStringLiteral("select title from tblbooks where bookid = 57")), info.title);
    EXPECT_EQ(one(db, QStringLiteral("select size from books")), QStringLiteral("رقعی"));
    Statement blobs = db.prepare(QStringLiteral("select pdf, art from books where idx = 57"));
    ASSERT_TRUE(blobs.next());
    EXPECT_EQ(blobs.blob(0), readFile(package.pdfFile));
    EXPECT_EQ(blobs.blob(1), package.cover);
    // Each word is printed on one of the two pages, so a count of 1 shows that the pages were
    // indexed separately.
    EXPECT_EQ(pagesWith(db, 57, QStringLiteral("انار")), 1);
    EXPECT_EQ(pagesWith(db, 57, QStringLiteral("گردو")), 1);
    // The update number is kept as text: "0101" is not offered again as 101.
    EXPECT_EQ(one(db, QStringLiteral("select typeof(updateno) || ':' || updateno || ':' || bookid || ':' || kind from updates")),
              QStringLiteral("text:0101:57:2"));
}

TEST(PackageInstaller, ReplacingKeepsTheKeyAndNodeAndRebuildsTheIndex)
{
    Fixture f;
    LibraryDatabase &db = *f.lib.db;
    {
        auto first = f.unpacked({QStringLiteral("نسخه‌ی کهنه"), QStringLiteral("برگ کهنه")});
        PackageInstaller installer(db);
        ASSERT_EQ(installer.install(first, order(9, QStringLiteral("1"))), PackageInstaller::Installed);
        // Gives the row a node that differs from what the install wrote, as a later change in the
        // library would. Were the row deleted and added anew, this value would be lost.
        db.exec(QStringLiteral("update books set node = 4 where idx = 9"));
    }
    auto second = f.unpacked({QStringLiteral("ویرایش تازه")});
    PackageInstaller installer(db);
    ASSERT_EQ(installer.install(second, order(9, QStringLiteral("2"))), PackageInstaller::Installed);

    // One value checks three things: still one row, the same key, and the node set by hand.
    EXPECT_EQ(one(db, QStringLiteral("select count(*) || ':' || idx || ':' || node from books")), QStringLiteral("1:9:4"));
    // The old word stood on both pages of the first package. The new one has a single page, so a
    // row left over from page 2 would show here.
    EXPECT_EQ(pagesWith(db, 9, QStringLiteral("کهنه")), 0);
    EXPECT_EQ(pagesWith(db, 9, QStringLiteral("تازه")), 1);
    EXPECT_EQ(one(db, QStringLiteral("select count(*) from tblbooks where bookid = 9")), QStringLiteral("1"));
    // The publication is replaced, but its update numbers add up: each install leaves a row of its
    // own.
    EXPECT_EQ(one(db, QStringLiteral("select group_concat(updateno) from updates")), QStringLiteral("1,2"));
}

// A package that fails anywhere inside its transaction leaves the library exactly as it was,
// also when it was replacing a publication that was there.
TEST(PackageInstaller, AFailureLeavesTheLibraryAsItWas)
{
    Fixture f;
    LibraryDatabase &db = *f.lib.db;
    {
        auto first = f.unpacked({QStringLiteral("متن نخست")});
        PackageInstaller installer(db);
        ASSERT_EQ(installer.install(first, order(9, QStringLiteral("1"))), PackageInstaller::Installed);
    }
    // Taken once, after the first install. Every failed attempt below has to lead back to this
    // same state.
    const QString before = snapshot(db);

    struct Case { const char *name; QByteArray pdf; PackageInstaller::Result result; };
    const Case cases[] = {
        {"damaged PDF", QByteArray("%PDF-1.4\nnot really"), PackageInstaller::PageFailed},
        {"empty PDF", QByteArray(), PackageInstaller::PageFailed},
    };
    for (const Case &c : cases) {
        // With key 9 the rows that are there must come back after the rollback; with key 10 none
        // may remain.
        for (const qint32 key : {9, 10}) { // replacing and new
            auto package = f.unpacked({});
            // The good file is overwritten and the size set to match, so the bytes of the PDF are
            // what fails and not a size that disagrees.
            writeFile(package.pdfFile, c.pdf);
            package.pdfSize = c.pdf.size();
            PackageInstaller installer(db);
            EXPECT_EQ(installer.install(package, order(key, QStringLiteral("3"))), c.result) << c.name;
            // A transaction left open would also catch the next attempt, and the snapshot would
            // then read its unfinished state.
            EXPECT_FALSE(db.inTransaction());
            EXPECT_EQ(snapshot(db), before) << c.name << " key " << key;
        }
    }

    // A statement that fails after the index was written: the updates row cannot be added.
    db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON updates BEGIN SELECT RAISE(ABORT, 'no'); END"));
    auto package = f.unpacked({QStringLiteral("متن دیگر")});
    PackageInstaller installer(db);
    // The PDF is sound this time, so the result must name the statement and not a page.
    EXPECT_EQ(installer.install(package, order(9, QStringLiteral("4"))), PackageInstaller::StatementFailed);
    // The snapshot reads the rows of the tables only, so the trigger added above does not make it
    // differ.
    EXPECT_EQ(snapshot(db), before);
}
