/*
 * Drives the ruvo-publisher binary through its create, add, list, search and reindex commands and
 * judges it by exit code, output and the state of the library. A fixture gives each test a fresh
 * library and a few input files in a temporary directory; add() composes the arguments,
 * publisher() runs them and returns a ToolRun. The reindex test also edits the database directly
 * between runs, closing its handle each time before the tool opens the library again.
 */
#include "data/openlibrary.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    int exitCode;
    QString out;
    QString err;
};

// Blocks until the tool ends, for at most 60 seconds, and decodes both streams as UTF-8, which the
// Persian texts in the expectations need.
ToolRun publisher(const QStringList &args)
{
    QProcess process;
    process.start(fixtures::binaryPath(QStringLiteral("src/publisher/ruvo-publisher")), args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class PublisherTool : public ::testing::Test
{
protected:
    // The library has to exist before any add, and a failed create ends the setup and keeps the
    // test body from running.
    void SetUp() override
    {
        home = dir.filePath(QStringLiteral("library"));
        ASSERT_EQ(publisher({QStringLiteral("create"), home}).exitCode, 0);
        // The two pages share no search word, so a hit count tells which pages matched: کتاب gives
        // one page, کتاب or بهار gives two.
        write(QStringLiteral("book.pdf"), fixtures::makePdf({QStringLiteral("باغ و بهار"), QStringLiteral("کتاب دوم")}));
        QImage cover(40, 60, QImage::Format_RGB32);
        cover.fill(Qt::darkCyan);
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        cover.save(&jpeg, "JPEG");
        write(QStringLiteral("cover.jpg"), jpeg.data());
        // A signature with no picture after it; the cover check is expected to refuse it for not
        // being JPEG.
        write(QStringLiteral("cover.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
        write(QStringLiteral("broken.pdf"), QByteArray("%PDF-1.4\nnot really"));
        // Tests rely on this key: a second add of the same metadata must collide, and the SQL
        // below picks the publication by idx 7.
        meta(QStringLiteral("meta.json"), {{QStringLiteral("title"), QStringLiteral("باغ")},
                                           {QStringLiteral("kind"), 1}, {QStringLiteral("key"), 7}});
    }

    // Creates or overwrites a file in the temporary directory and returns its full path. Leaving
    // the function closes the file, so the tool sees complete content.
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

    // Pass file names, not paths: each is resolved inside the temporary directory. An empty string
    // drops the option, so a publication can be added without a PDF or a cover.
    QStringList add(const QString &metaName, const QString &pdf, const QString &cover)
    {
        QStringList args = {QStringLiteral("add"), home, QStringLiteral("--meta"), dir.filePath(metaName)};
        if (!pdf.isEmpty())
            args << QStringLiteral("--pdf") << dir.filePath(pdf);
        if (!cover.isEmpty())
            args << QStringLiteral("--cover") << dir.filePath(cover);
        return args;
    }

    // Owns all files of a test, the library included, and deletes them when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QString home;
};

} // namespace

TEST_F(PublisherTool, AddsIndexesListsAndSearches)
{
    const ToolRun added = publisher(add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QStringLiteral("cover.jpg")));
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();

    const ToolRun listed = publisher({QStringLiteral("list"), home});
    // Matches a run of tab-separated columns, so a moved or missing column fails as surely as a
    // wrong value.
    EXPECT_TRUE(listed.out.contains(QStringLiteral("7\t1\t0\t2\tyes\t2\tباغ (ج 0) ")))
        << listed.out.toStdString();

    const ToolRun found = publisher({QStringLiteral("search"), home, QStringLiteral("کتاب")});
    EXPECT_EQ(found.exitCode, 0) << found.err.toStdString();
    EXPECT_TRUE(found.out.contains(QStringLiteral("7\t2\tباغ"))) << found.out.toStdString();

    auto db = openLibrary(LibraryHome(home));
    // Reads the row itself to confirm that the page count was taken from the PDF and that cover
    // bytes were stored; the comparison yields 1 when art is not empty.
    Statement row = db->prepare(QStringLiteral("select pages, length(art) > 0, title2 from books where idx = 7"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.integer(0), 2);
    EXPECT_EQ(row.integer(1), 1);
}

TEST_F(PublisherTool, BadInputGivesOneMessageAndLeavesTheLibraryUnchanged)
{
    // This add must succeed first: it occupies key 7 for the duplicate case and gives the library
    // content that the failing runs could damage.
    ASSERT_EQ(publisher(add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QString())).exitCode, 0);
    const QString before = publisher({QStringLiteral("list"), home}).out;
    meta(QStringLiteral("untitled.json"), {{QStringLiteral("kind"), 1}});
    meta(QStringLiteral("other.json"), {{QStringLiteral("title"), QStringLiteral("دیگر")}});

    // Each case pairs a command with a piece of the message it must cause, such as the name of the
    // missing file, so that a refusal for some other reason does not count.
    const struct { QStringList args; QString says; } cases[] = {
        {add(QStringLiteral("other.json"), QStringLiteral("missing.pdf"), QString()), QStringLiteral("missing.pdf")},
        {add(QStringLiteral("other.json"), QStringLiteral("broken.pdf"), QString()), QStringLiteral("broken.pdf")},
        {add(QStringLiteral("other.json"), QStringLiteral("book.pdf"), QStringLiteral("cover.png")), QStringLiteral("JPEG")},
        {add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QString()), QStringLiteral("7")},
        {add(QStringLiteral("untitled.json"), QString(), QString()), QStringLiteral("عنوان")},
        {add(QStringLiteral("none.json"), QString(), QString()), QStringLiteral("none.json")},
        {{QStringLiteral("create"), home}, QStringLiteral("از پیش")},
    };
    for (const auto &c : cases) {
        const ToolRun run = publisher(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        // One line only: after trimming there may be no line break left inside the message.
        EXPECT_EQ(run.err.trimmed().count(QLatin1Char('\n')), 0) << run.err.toStdString();
    }
    // Checked once after all cases, since a change made by any of them would still be visible in
    // the list.
    EXPECT_EQ(publisher({QStringLiteral("list"), home}).out, before);
}

TEST_F(PublisherTool, SearchTakesTheQueryLanguageOrARawExpression)
{
    ASSERT_EQ(publisher(add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QString())).exitCode, 0);
    // Results are counted in pages, so one publication can give 2. The query with the Arabic kaf
    // must match the Persian spelling in the PDF.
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
        EXPECT_TRUE(run.out.endsWith(c.count + QLatin1Char('\n'))) << run.out.toStdString();
    }
}

TEST_F(PublisherTool, ReindexRebuildsTheWholeIndexOrNothing)
{
    ASSERT_EQ(publisher(add(QStringLiteral("meta.json"), QStringLiteral("book.pdf"), QString())).exitCode, 0);
    // Takes the next-to-last piece of the output split at line breaks, because the final break
    // leaves an empty piece after the count line.
    auto searchCount = [this](const QString &query) {
        return publisher({QStringLiteral("search"), home, query}).out.section(QLatin1Char('\n'), -2, -2);
    };
    {
        // An index written by another indexer: one page's text is not what the page says.
        auto db = openLibrary(LibraryHome(home));
        // Plants a word that no PDF contains. It works as a marker: found means the old index, not
        // found means a rebuilt one.
        db->exec(QStringLiteral("update tblpagestext set content = 'stale' where pageno = 1"));
    }
    ASSERT_EQ(searchCount(QStringLiteral("stale")), QStringLiteral("1 صفحه"));

    // No key is given here, so the tool picks one, and idx <> 7 selects this publication later.
    meta(QStringLiteral("second.json"), {{QStringLiteral("title"), QStringLiteral("دوم")}, {QStringLiteral("kind"), 1}});
    ASSERT_EQ(publisher(add(QStringLiteral("second.json"), QStringLiteral("book.pdf"), QString())).exitCode, 0);
    {
        auto db = openLibrary(LibraryHome(home));
        // Makes one of the two stored PDFs unreadable, so the rebuild has to give up as a whole,
        // leaving the marker in the index of publication 7 as well.
        db->exec(QStringLiteral("update books set pdf = x'00' where idx <> 7"));
    }
    const ToolRun failed = publisher({QStringLiteral("reindex"), home});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(searchCount(QStringLiteral("stale")), QStringLiteral("1 صفحه")); // nothing changed

    {
        auto db = openLibrary(LibraryHome(home));
        // Removing the PDF, instead of spoiling it, leaves nothing to index for this publication;
        // the rebuild can succeed and reports one of one.
        db->exec(QStringLiteral("update books set pdf = null where idx <> 7"));
    }
    const ToolRun rebuilt = publisher({QStringLiteral("reindex"), home});
    EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.err.toStdString();
    EXPECT_TRUE(rebuilt.err.contains(QStringLiteral("[1/1]"))) << rebuilt.err.toStdString();
    EXPECT_EQ(searchCount(QStringLiteral("stale")), QStringLiteral("0 صفحه"));
    // Had the second publication's old pages stayed in the index, this would be 2, as it was added
    // from the same PDF.
    EXPECT_EQ(searchCount(QStringLiteral("باغ")), QStringLiteral("1 صفحه"));
}
