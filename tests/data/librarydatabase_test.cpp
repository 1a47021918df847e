/*
 * Runs the library database against real files on disk, from opening and keying to writing,
 * rolling back and filling up. Each LibraryDatabase test builds its own TempLibrary and works
 * through its db handle, so no rows pass from one test to the next. Tests that reopen the file or
 * look at its raw bytes reset that handle first. Expected failures arrive as RuvoError, and where
 * the cause matters the Persian text is checked as well as the type.
 */
#include "data/hextext.h"
#include "data/librarydatabase.h"
#include "data/librarysettings.h"
#include "data/openlibrary.h"
#include "data/ruvoerror.h"
#include "data/statement.h"
#include "support/fixtures.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

using fixtures::TempLibrary;

TEST(HexText, DecodesPairsIgnoringAnOddDigitAndZeroingNonHexPairs)
{
    // Digits are read two at a time. In "41424" the last 4 has no partner and is dropped, while in
    // "41zz43" the pair zz becomes a NUL character and decoding goes on with 43, so later
    // characters keep their places.
    const struct { const char *in; QString out; } cases[] = {
        {"", QString()},
        {"414243", QStringLiteral("ABC")},
        {"41424", QStringLiteral("AB")},
        {"41zz43", QStringLiteral("A") + QChar(0) + QStringLiteral("C")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeHexText(QLatin1String(c.in)), c.out) << c.in;
    const QString key = QStringLiteral("Ab3dE6gH9k");
    // Each encoding doubles the length: 10 characters become 20, then 40. Two decodings are
    // therefore needed to get the key back.
    const QString stored = encodeHexText(encodeHexText(key));
    EXPECT_EQ(stored.size(), 40);
    EXPECT_EQ(decodeHexText(decodeHexText(stored)), key);
}

TEST(LibraryDatabase, ReopensWithItsKeyFromTheSettings)
{
    TempLibrary lib;
    lib.db->exec(QStringLiteral("insert into tblnotes (title) values ('یادداشت')"));
    lib.db.reset();
    // Only the home is passed, not the key, so opening succeeds only if the key can be found from
    // the home itself.
    auto db = openLibrary(lib.home);
    Statement q = db->prepare(QStringLiteral("select title from tblnotes"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), QStringLiteral("یادداشت"));
    Statement ver = db->prepare(QStringLiteral("select * from ver limit 1"));
    ASSERT_TRUE(ver.next());
    EXPECT_EQ(ver.text(ver.columnIndex(QStringLiteral("ver"))), QStringLiteral("1"));
}

TEST(LibraryDatabase, OpeningFailuresNameTheirCause)
{
    TempLibrary lib;
    lib.db->exec(QStringLiteral("create table keep (x)"));
    lib.db.reset();
    const QString file = lib.home.databaseFile();

    // A missing file is reported, and no empty database is left in its place.
    const QString missing = lib.dir.path() + QStringLiteral("/data/none.cab");
    try {
        // FAIL records the failure and returns from the test. It does not throw, so the handler
        // below sees only what open itself raises.
        LibraryDatabase::open(missing, lib.key);
        FAIL() << "a missing file opened";
    } catch (const RuvoError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("پیدا نشد"))) << e.what();
    }
    // SQLite by default creates a database file that is absent, so the error alone would not show
    // that the disk was left untouched.
    EXPECT_FALSE(QFile::exists(missing));

    try {
        // SQLCipher accepts any key when it is set and fails only when a page is first read. Open
        // must therefore read something for the wrong key to show here and not at a later query.
        LibraryDatabase::open(file, QStringLiteral("wrong-key!"));
        FAIL() << "a wrong key opened the database";
    } catch (const RuvoError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("کلید"))) << e.what();
    }

    {
        // The inner scope ends this connection before the next open, which then meets a correctly
        // keyed file that merely lacks a table.
        auto db = LibraryDatabase::open(file, lib.key);
        db->exec(QStringLiteral("drop table tblnotes"));
    }
    try {
        LibraryDatabase::open(file, lib.key);
        FAIL() << "a library without tblnotes opened";
    } catch (const RuvoError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("tblnotes"))) << e.what();
    }
}

TEST(LibraryDatabase, FileIsUnreadableWithoutTheKey)
{
    TempLibrary lib;
    lib.db->exec(QStringLiteral("insert into tblnotes (title) values ('secret-title')"));
    lib.db.reset();
    QFile raw(lib.home.databaseFile());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // A plain SQLite file begins with this header and holds its table names and short texts as
    // readable bytes. The three checks cover the header, a stored value and the schema.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("secret-title"));
    EXPECT_FALSE(bytes.contains("tblnotes"));

    // The plain engine's shell cannot read it; SQLCipher's shell with the key can.
    QProcess plain;
    // Counting sqlite_master forces the shell to read the first page. Both shells must be on the
    // path: one that cannot start makes waitForFinished return false and the test fails.
    plain.start(QStringLiteral("sqlite3"), {lib.home.databaseFile(), QStringLiteral("select count(*) from sqlite_master;")});
    ASSERT_TRUE(plain.waitForFinished());
    EXPECT_NE(plain.exitCode(), 0);
    EXPECT_TRUE(plain.readAllStandardError().contains("not a database"));

    QProcess keyed;
    keyed.start(QStringLiteral("sqlcipher"), {lib.home.databaseFile()});
    // The key has to be given before anything touches the database, and the page size before the
    // first read, or the pages cannot be decrypted.
    keyed.write("PRAGMA key = '" + lib.key.toUtf8() + "';\nPRAGMA cipher_page_size = 4096;\n"
                "select title from tblnotes;\n");
    // The end of input makes the shell quit after the last statement. With the channel left open
    // it would wait for more and waitForFinished would time out.
    keyed.closeWriteChannel();
    ASSERT_TRUE(keyed.waitForFinished());
    EXPECT_TRUE(keyed.readAllStandardOutput().contains("secret-title"));
}

TEST(LibraryDatabase, TransactionRollsBackWhenTheWorkThrows)
{
    TempLibrary lib;
    // The exception has to come out of transaction unchanged, so that the caller learns of the
    // failure as well as having the row undone.
    EXPECT_THROW(lib.db->transaction([&] {
        lib.db->exec(QStringLiteral("insert into tblnotes (title) values ('a')"));
        throw RuvoError(QStringLiteral("failure"));
    }), RuvoError);
    // A connection sees its own uncommitted rows, so the zero count below proves a real rollback.
    // This check adds that the transaction was also ended, not left open for the next write.
    EXPECT_FALSE(lib.db->inTransaction());
    Statement q = lib.db->prepare(QStringLiteral("select count(*) from tblnotes"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 0);
}

TEST(LibraryDatabase, MimeToBinDecodesBase64AndBlobsRoundTrip)
{
    TempLibrary lib;
    // The length is given because the data starts with a NUL, which would end a C string at once:
    // 3 bytes plus the 7 of " binary" make 10. The space also ends the \x10 escape, which would
    // otherwise take in the b.
    const QByteArray bytes("\x00\xFF\x10 binary", 10);
    lib.db->exec(QStringLiteral("insert into books (idx, art) values (1, MimeToBin('%1'))")
                     .arg(QString::fromLatin1(bytes.toBase64())));
    // The second row takes the same bytes through a bound parameter, so one select compares both
    // ways in. Ordering by idx keeps row 1 first.
    Statement bound = lib.db->prepare(QStringLiteral("insert into books (idx, art) values (2, ?)"));
    bound.bindBlob(1, bytes).exec();
    Statement q = lib.db->prepare(QStringLiteral("select art from books order by idx"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.blob(0), bytes);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.blob(0), bytes);
}

// A value larger than the engine takes and a disk that fills up are told in Persian, never in
// the engine's English (both are met by a publisher adding a large publication).
TEST(LibraryDatabase, ATooLargeValueAndAFullDiskAreToldInPersian)
{
    TempLibrary library;
    sqlite3 *db = library.db->handle();
    // The limit holds for this connection only and counts bytes. At 1000, the 2000-byte values
    // below are refused while being bound, so the error is expected without any exec.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1000);
    const QString tooBig = QStringLiteral("داده بزرگ‌تر از آن است که پایگاه داده بپذیرد.");
    for (const bool blob : {false, true}) {
        Statement insert = library.db->prepare(
            QStringLiteral("INSERT INTO tblpagestext (bookid, pageno, content) VALUES (1, 1, ?)"));
        try {
            if (blob)
                insert.bindBlob(1, QByteArray(2000, 'a'));
            else
                insert.bindText(1, QString(2000, QLatin1Char('a')));
            ADD_FAILURE() << "a value over the limit was taken";
        } catch (const RuvoError &error) {
            EXPECT_EQ(error.text(), tooBig) << blob;
        }
    }
    // Without raising the limit again, the 20000-character texts below would fail as too large and
    // the full disk would never be reached.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1000000000);

    // The file may grow by a few pages only.
    Statement pages = library.db->prepare(QStringLiteral("PRAGMA page_count"));
    ASSERT_TRUE(pages.next());
    // SQLite reports reaching max_page_count as it reports a full disk, so no real disk has to be
    // filled. The 100 rounds would add 2,000,000 characters, far more than four more pages can
    // hold, so one of them must fail.
    library.db->exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.value(0).toInt() + 4));
    try {
        for (int i = 0; i < 100; ++i) {
            library.db->prepare(QStringLiteral("INSERT INTO tblpagestext (bookid, pageno, content) "
                                               "VALUES (1, ?, ?)"))
                .bind(1, i)
                .bindText(2, QString(20000, QLatin1Char('b')))
                .exec();
        }
        ADD_FAILURE() << "the file grew past its last page";
    } catch (const RuvoError &error) {
        EXPECT_EQ(error.text(), QStringLiteral("دیسک پر است؛ پایگاه داده نوشته نشد."));
    }
}
