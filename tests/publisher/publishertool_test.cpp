/*
 * Runs the built ruvo-publisher binary as a child process and checks its exit codes, its two
 * output streams and the library it leaves on disk. The fixture's SetUp creates an empty library
 * in a temporary directory and writes good and deliberately bad PDFs, pictures and metadata beside
 * it. The tests compose argument lists, hand them to publisher() and inspect the ToolRun it
 * returns. Some also open the library's database directly, to look at what the commands do not
 * print or to put it into a state no command here produces. A test that runs the tool again
 * afterwards does this in a block, so that its handle is gone before the next run.
 */
#include "data/openlibrary.h"
#include "data/pagerowlayout.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct ToolRun
{
    int exitCode;
    QString out;
    QString err;
};

// Output is read only after the wait, when QProcess has buffered both channels separately; tests
// can therefore tell a message on standard error from a result on standard output. The 60-second
// limit keeps a run that blocks on its input from holding up the suite for ever.
ToolRun publisher(const QStringList &args, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(fixtures::binaryPath(QStringLiteral("src/publisher/ruvo-publisher")), args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class PublisherTool : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs against a library that
    // was not created.
    void SetUp() override
    {
        home = dir.filePath(QStringLiteral("library"));
        ASSERT_EQ(publisher({QStringLiteral("create"), home}).exitCode, 0);
        // Each word the tests search for has a known page: باغ and بهار are on page 1, کتاب is on
        // page 2. The expected hit counts below follow from this.
        write(QStringLiteral("book.pdf"), fixtures::makePdf({QStringLiteral("باغ و بهار"), QStringLiteral("کتاب دوم")}));
        QImage cover(40, 60, QImage::Format_RGB32);
        cover.fill(Qt::darkCyan);
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        cover.save(&jpeg, "JPEG");
        write(QStringLiteral("cover.jpg"), jpeg.data());
        // Only the eight-byte PNG signature, which is enough to show that a cover's content must
        // be JPEG.
        write(QStringLiteral("cover.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
        write(QStringLiteral("broken.pdf"), QByteArray("%PDF-1.4\nnot really"));
        // Unlike broken.pdf this has a catalog and a trailer, but its page tree is empty, so it
        // tests the page count and not the parsing.
        write(QStringLiteral("empty.pdf"), QByteArray("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                                                       "2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\n"
                                                       "trailer<</Root 1 0 R>>\n%%EOF\n"));
        // Nothing ever writes to this pipe, so a plain blocking open for reading would hang; the
        // tool has to look at the kind of file first.
        mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.pdf"))).constData(), 0600);
        {
            QFile huge(dir.filePath(QStringLiteral("huge.pdf"))); // sparse: no disk is used
            // The cast comes before the shift because 3 << 30 (3,221,225,472 bytes, 3 GiB) does
            // not fit a 32-bit int.
            EXPECT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(3) << 30));
        }
        // The eight bytes cut off include the two-byte end-of-image marker. The header stays
        // intact, so only decoding the whole picture reveals the loss.
        write(QStringLiteral("cut.jpg"), jpeg.data().chopped(8)); // its end is lost
        // The same picture claiming 65,500 x 65,500 pixels in its frame header.
        QByteArray vast = jpeg.data();
        // FF C0 starts a baseline JPEG frame header: two marker bytes, two of length and one of
        // precision, then the height at +5 and +6 and the width at +7 and +8, high byte first. FF
        // DC is 255 * 256 + 220 = 65,500.
        const qsizetype frame = vast.indexOf(QByteArray("\xff\xc0", 2));
        EXPECT_GT(frame, 0);
        vast[frame + 5] = char(0xff);
        vast[frame + 6] = char(0xdc);
        vast[frame + 7] = char(0xff);
        vast[frame + 8] = char(0xdc);
        write(QStringLiteral("vast.jpg"), vast);
        // Only 40,004 pixels in all, so it is the length of one side and not the area that gets
        // this picture refused.
        QImage wide(10001, 4, QImage::Format_RGB32); // a whole picture, but too wide for a cover
        wide.fill(Qt::darkCyan);
        QBuffer wideJpeg;
        wideJpeg.open(QIODevice::WriteOnly);
        wide.save(&wideJpeg, "JPEG");
        write(QStringLiteral("wide.jpg"), wideJpeg.data());
        // The key is fixed at 7 so that the tests can name this publication in expected output and
        // in SQL.
        meta(QStringLiteral("meta.json"), {{QStringLiteral("title"), QStringLiteral("باغ")},
                                           {QStringLiteral("kind"), 1}, {QStringLiteral("key"), 7}});
    }

    // Opening with WriteOnly truncates, so a test may write the same name again with new content.
    // The file is closed when the function returns, which puts the bytes on disk before the tool
    // is started.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    void meta(const QString &name, const QJsonObject &json)
    {
        write(name, QJsonDocument(json).toJson());
    }

    // Only builds the arguments; the caller runs them. All three names are relative to the
    // temporary directory, and an empty pdf or cover leaves its option out. The metadata file need
    // not exist, which the none.json case uses.
    QStringList add(const QString &metaName, const QString &pdf, const QString &cover)
    {
        QStringList args = {QStringLiteral("add"), home, QStringLiteral("--meta"), dir.filePath(metaName)};
        if (!pdf.isEmpty())
            args << QStringLiteral("--pdf") << dir.filePath(pdf);
        if (!cover.isEmpty())
            args << QStringLiteral("--cover") << dir.filePath(cover);
        return args;
    }

    // Takes the PDF's path as it is, because QTemporaryDir::filePath accepts relative names only
    // and could not yield /dev/zero. The test must have written other.json before the arguments
    // are run.
    QStringList addPdfAt(const QString &path)
    {
        return {QStringLiteral("add"), home, QStringLiteral("--meta"), dir.filePath(QStringLiteral("other.json")),
                QStringLiteral("--pdf"), path};
    }

    // gtest builds a new fixture for each test, so each one has its own directory and library,
    // removed again with the fixture.
    QTemporaryDir dir;
    QString home;
};

} // namespace

TEST_F(PublisherTool, AddsIndexesListsAndSearches)
{
    const ToolRun added = publisher(add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QStringLiteral("cover.jpg")));
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();

    const ToolRun listed = publisher({QStringLiteral("list"), home});
    // The tabs pin the order of the columns as well as their values: the key 7 comes first and the
    // title from meta.json last.
    EXPECT_TRUE(listed.out.contains(QStringLiteral("7\t1\t0\t2\tyes\t2\tباغ (ج 0) ")))
        << listed.out.toStdString();

    const ToolRun found = publisher({QStringLiteral("search"), home, QStringLiteral("کتاب")});
    EXPECT_EQ(found.exitCode, 0) << found.err.toStdString();
    // Key 7, page 2: the word searched for is on the second page only.
    EXPECT_TRUE(found.out.contains(QStringLiteral("7\t2\tباغ"))) << found.out.toStdString();

    auto db = openLibrary(LibraryHome(home));
    // The key is stored as idx. In SQLite the comparison yields 1 when it holds, so the second
    // column is 1 only if a cover with content was stored.
    Statement row = db->prepare(QStringLiteral("select pages, length(art) > 0, title2 from books where idx = 7"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.integer(0), 2);
    EXPECT_EQ(row.integer(1), 1);
}

TEST_F(PublisherTool, BadInputGivesOneMessageAndLeavesTheLibraryUnchanged)
{
    // Key 7 must be taken before the cases run, since one of them adds meta.json again and expects
    // to be refused for its duplicate key.
    ASSERT_EQ(publisher(add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QString())).exitCode, 0);
    const QString before = publisher({QStringLiteral("list"), home}).out;
    meta(QStringLiteral("untitled.json"), {{QStringLiteral("kind"), 1}});
    // This has a title and no key, so it cannot clash with publication 7; in the cases that use
    // it, the PDF or the cover is what is wrong.
    meta(QStringLiteral("other.json"), {{QStringLiteral("title"), QStringLiteral("دیگر")}});

    // The second member is a fragment that standard error must contain: the name of the file at
    // fault, the key, or a word of the Persian message. It ties each refusal to its own cause, so
    // a case cannot pass by failing for another reason.
    const struct { QStringList args; QString says; } cases[] = {
        {add(QStringLiteral("other.json"), QStringLiteral("missing.pdf"), QString()), QStringLiteral("missing.pdf")},
        {add(QStringLiteral("other.json"), QStringLiteral("broken.pdf"), QString()), QStringLiteral("broken.pdf")},
        {add(QStringLiteral("other.json"), QStringLiteral("book.pdf"), QStringLiteral("cover.png")), QStringLiteral("JPEG")},
        {add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QString()), QStringLiteral("7")},
        {add(QStringLiteral("untitled.json"), QString(), QString()), QStringLiteral("عنوان")},
        {add(QStringLiteral("none.json"), QString(), QString()), QStringLiteral("none.json")},
        {{QStringLiteral("create"), home}, QStringLiteral("از پیش")},
        // Only PDFs with pages, only regular files of a sane size, covers decoded whole.
        {add(QStringLiteral("other.json"), QStringLiteral("empty.pdf"), QString()), QStringLiteral("صفحه")},
        {addPdfAt(QStringLiteral("/dev/zero")), QStringLiteral("معمولی")},
        {addPdfAt(dir.filePath(QStringLiteral("fifo.pdf"))), QStringLiteral("معمولی")},
        {addPdfAt(dir.filePath(QStringLiteral("huge.pdf"))), QStringLiteral("بزرگ")},
        {add(QStringLiteral("other.json"), QString(), QStringLiteral("cut.jpg")), QStringLiteral("ناقص")},
        {add(QStringLiteral("other.json"), QString(), QStringLiteral("vast.jpg")), QStringLiteral("اندازه")},
        {add(QStringLiteral("other.json"), QString(), QStringLiteral("wide.jpg")), QStringLiteral("اندازه")},
    };
    for (const auto &c : cases) {
        const ToolRun run = publisher(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        // Trimming drops the final line break, so a count of zero means the message is a single
        // line.
        EXPECT_EQ(run.err.trimmed().count(QLatin1Char('\n')), 0) << run.err.toStdString();
    }
    // A misspelt option, an argument too many or an option without its value is a usage error:
    // the usage, exit 2.
    const QList<QStringList> usageErrors = {
        add(QStringLiteral("other.json"), QString(), QString()) << QStringLiteral("extra"),
        {QStringLiteral("add"), home, QStringLiteral("--meta"), dir.filePath(QStringLiteral("other.json")),
         QStringLiteral("--pfd"), dir.filePath(QStringLiteral("book.pdf"))},
        add(QStringLiteral("other.json"), QString(), QString()) << QStringLiteral("--pdf"),
    };
    for (const QStringList &args : usageErrors) {
        const ToolRun run = publisher(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Usage: ruvo-publisher add"))) << run.err.toStdString();
    }
    // One comparison after all the runs is enough: a publication added by any of them would show
    // up as a further line.
    EXPECT_EQ(publisher({QStringLiteral("list"), home}).out, before);
}

// Metadata is read exactly: every number whole and within its field's range, every text a
// string of sane length without control characters. Nothing is coerced.
TEST_F(PublisherTool, MetadataIsReadStrictly)
{
    const QString before = publisher({QStringLiteral("list"), home}).out;
    const QString title = QStringLiteral("title");
    // The values are picked so that a careless conversion would look plausible: 4294967297 is 2^32
    // + 1 and would become 1 page if cut to 32 bits. The last title is 3 << 20 characters (3 MiB)
    // and so also too long, but the expected word is the one for a file that is too big, which
    // means the size is judged before the title.
    const struct { const char *name; QByteArray json; QString says; } cases[] = {
        {"fraction", R"({"title": "a", "key": 1.5})", QStringLiteral("key")},
        {"past int", R"({"title": "a", "pages": 4294967297})", QStringLiteral("pages")},
        // 2^53 + 1 is read as 2^53 by any JSON reader: no longer one integer.
        {"past 2^53", R"({"title": "a", "key": 9007199254740993})", QStringLiteral("key")},
        {"1e300", R"({"title": "a", "key": 1e300})", QStringLiteral("key")},
        {"negative key", R"({"title": "a", "key": -3})", QStringLiteral("key")},
        {"text number", R"({"title": "a", "tiraj": "12x"})", QStringLiteral("tiraj")},
        {"numeric title", R"({"title": 12})", title},
        {"numeric author", R"({"title": "a", "author": 12})", QStringLiteral("author")},
        {"NUL in title", "{\"title\": \"a\\u0000b\"}", title},
        {"long title", "{\"title\": \"" + QByteArray(5000, 'a') + "\"}", title},
        {"huge file", "{\"title\": \"" + QByteArray(3 << 20, 'a') + "\"}", QStringLiteral("بزرگ")},
    };
    for (const auto &c : cases) {
        write(QStringLiteral("strict.json"), c.json);
        const ToolRun run = publisher(add(QStringLiteral("strict.json"), QString(), QString()));
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.err.contains(c.says)) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.trimmed().count(QLatin1Char('\n')), 0) << run.err.toStdString();
    }
    EXPECT_EQ(publisher({QStringLiteral("list"), home}).out, before);

    // 9007199254740991 is 2^53 - 1, still exact as a double, so it marks the accepted side of the
    // key's limit. The pages value shows that a string holding a whole number is accepted, unlike
    // "12x" above.
    write(QStringLiteral("exact.json"), R"({"title": "a", "key": 9007199254740991, "pyear": 1402, "pages": "3"})");
    const ToolRun exact = publisher(add(QStringLiteral("exact.json"), QString(), QString()));
    EXPECT_EQ(exact.exitCode, 0) << exact.err.toStdString();
    // The tab right after the digits proves that the key came through with all 16 of them.
    EXPECT_TRUE(exact.out.startsWith(QStringLiteral("9007199254740991\t"))) << exact.out.toStdString();
}

// The engine module is loaded by its path, so a library of the same name on the library search
// path is never taken in its place.
TEST_F(PublisherTool, TheEngineModuleIsNotTakenFromTheLibrarySearchPath)
{
    const QString decoys = dir.filePath(QStringLiteral("decoys"));
    QDir().mkpath(decoys);
    // Both spellings are planted because a lookup by name may try a library with and without the
    // "lib" prefix.
    for (const QString &name : {QStringLiteral("libruvo-pdfengine.so"), QStringLiteral("ruvo-pdfengine.so")}) {
        QFile decoy(decoys + QLatin1Char('/') + name);
        ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
        // This text cannot be loaded as a library, so if a decoy were picked up the engine would
        // be unavailable and the add below would fail.
        decoy.write("not a library");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the child process only; the test's own environment stays as it is.
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), decoys);
    const ToolRun run = publisher(add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QString()), environment);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

TEST_F(PublisherTool, SearchTakesTheQueryLanguageOrARawExpression)
{
    ASSERT_EQ(publisher(add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QString())).exitCode, 0);
    // The counts are of pages, not publications: the first query finds both pages of the one book.
    // The second spells its word with the Arabic kaf instead of the Persian one and must still
    // find page 2.
    const struct { QStringList args; QString count; } cases[] = {
        {{QStringLiteral("search"), home, QStringLiteral("کتاب | بهار")}, QStringLiteral("2 صفحه")},
        {{QStringLiteral("search"), home, QStringLiteral("كتاب")}, QStringLiteral("1 صفحه")},
        // The engine's own syntax: "|" is no operator there, the two words must meet.
        {{QStringLiteral("search"), home, QStringLiteral("کتاب | بهار"), QStringLiteral("--raw")},
         QStringLiteral("0 صفحه")},
        {{QStringLiteral("search"), home, QStringLiteral("کتاب OR بهار"), QStringLiteral("--raw")},
         QStringLiteral("2 صفحه")},
    };
    for (const auto &c : cases) {
        const ToolRun run = publisher(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The count is the last line of the output, after the hits.
        EXPECT_TRUE(run.out.endsWith(c.count + QLatin1Char('\n'))) << run.out.toStdString();
    }
}

TEST_F(PublisherTool, ReindexRebuildsTheWholeIndexOrNothing)
{
    ASSERT_EQ(publisher(add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QString())).exitCode, 0);
    // The output ends with a line break, so the last section is empty and the one before it is the
    // count line: "...\n1 صفحه\n" gives "1 صفحه".
    auto searchCount = [this](const QString &query) {
        return publisher({QStringLiteral("search"), home, query}).out.section(QLatin1Char('\n'), -2, -2);
    };
    {
        // An index written by another indexer: one page's text is not what the page says.
        auto db = openLibrary(LibraryHome(home));
        // The word is in no PDF, so as long as a search finds it the old index is still in place,
        // and once it is gone the page has been read anew.
        db->exec(QStringLiteral("update tblpagestext set content = 'stale' where pageno = 1"));
    }
    ASSERT_EQ(searchCount(QStringLiteral("stale")), QStringLiteral("1 صفحه"));

    // Without a key in its metadata the publication gets one from the tool; the statements below
    // reach it as idx <> 7.
    meta(QStringLiteral("second.json"), {{QStringLiteral("title"), QStringLiteral("دوم")}, {QStringLiteral("kind"), 1}});
    ASSERT_EQ(publisher(add(QStringLiteral("second.json"), QStringLiteral("book.pdf"), QString())).exitCode, 0);
    {
        auto db = openLibrary(LibraryHome(home));
        // A single zero byte is no PDF, so the rebuild must fail on this publication although
        // publication 7 is still readable.
        db->exec(QStringLiteral("update books set pdf = x'00' where idx <> 7"));
    }
    const ToolRun failed = publisher({QStringLiteral("reindex"), home});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(searchCount(QStringLiteral("stale")), QStringLiteral("1 صفحه")); // nothing changed

    {
        auto db = openLibrary(LibraryHome(home));
        // With null there is no PDF to read, so the rebuild passes over this publication and the
        // progress below counts one, not two.
        db->exec(QStringLiteral("update books set pdf = null where idx <> 7"));
    }
    const ToolRun rebuilt = publisher({QStringLiteral("reindex"), home});
    EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.err.toStdString();
    EXPECT_TRUE(rebuilt.err.contains(QStringLiteral("[1/1]"))) << rebuilt.err.toStdString();
    EXPECT_EQ(searchCount(QStringLiteral("stale")), QStringLiteral("0 صفحه"));
    // One page and not two: page 1 of publication 7 has its text back, and the pages indexed
    // earlier for the second publication are gone.
    EXPECT_EQ(searchCount(QStringLiteral("باغ")), QStringLiteral("1 صفحه"));
}

// A library indexed by an older version: engine row ids, no prefix indexes, no record of the
// layout. The rebuild lays it out as this version does; the search answers as before (the
// engine's merge of the index loses words still pending in the rebuild's transaction).
TEST_F(PublisherTool, ReindexLaysOutALibraryOfAnOlderVersion)
{
    ASSERT_EQ(publisher(add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QString())).exitCode, 0);
    {
        auto db = openLibrary(LibraryHome(home));
        // Both tables go: the index itself and the record of its layout, which a library of that
        // age does not have.
        db->exec(QStringLiteral("DROP TABLE tblpagestext"));
        db->exec(QStringLiteral("DROP TABLE tblpageslayout"));
        db->exec(QStringLiteral("CREATE VIRTUAL TABLE tblpagestext USING fts4(bookid, pageno, content, tokenize=unicode61)"));
        // Page 2 goes in before page 1, so the engine's row ids run against the page order: page 2
        // gets row 1 and page 1 gets row 2.
        db->exec(QStringLiteral("INSERT INTO tblpagestext (bookid,pageno,content) VALUES (7, 2, 'کتاب دوم'), (7, 1, 'باغ و بهار')"));
        // Makes sure that the hand-made tables really count as the old layout; otherwise the
        // rebuild would have nothing to convert.
        ASSERT_EQ(pagerows::detect(*db), pagerows::Layout::EngineRowIds);
    }
    // The whole output is kept, not just the count, so the comparison at the end also covers the
    // order and the text of the hits.
    const QString before = publisher({QStringLiteral("search"), home, QStringLiteral("باغ | کتاب")}).out;
    ASSERT_TRUE(before.endsWith(QStringLiteral("2 صفحه\n"))) << before.toStdString();

    const ToolRun rebuilt = publisher({QStringLiteral("reindex"), home});
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.err.toStdString();
    {
        auto db = openLibrary(LibraryHome(home));
        EXPECT_EQ(pagerows::detect(*db), pagerows::Layout::Encoded);
        // sqlite_master keeps the statement that created the table, which is where the prefix
        // option can be seen. FTS4 measures prefixes in UTF-8 bytes, so 4 and 6 stand for two and
        // three Persian letters.
        Statement table = db->prepare(QStringLiteral("select sql from sqlite_master where name = 'tblpagestext'"));
        ASSERT_TRUE(table.next());
        EXPECT_TRUE(table.text(0).contains(QStringLiteral("prefix=\"4,6\""))) << table.text(0).toStdString();
    }
    EXPECT_EQ(publisher({QStringLiteral("search"), home, QStringLiteral("باغ | کتاب")}).out, before);
}
