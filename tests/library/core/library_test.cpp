/*
 * Stores publications, a note and update rows in a temporary library and checks what the Library
 * facade answers about them. The fixture's add() writes a publication with a cover and, when it is
 * given page texts, a PDF and its search index; the tests then query through the facade. Where a
 * test needs raw table contents it writes them with SQL on lib.db, so the facade has to read the
 * stored state. The search test depends on the indexing in add(), while the browser test needs
 * only the rows.
 */
#include "library/core/library.h"

#include "data/bookrecord.h"
#include "data/librarydatabase.h"
#include "data/ruvoerror.h"
#include "reader/pdf/pdfdocument.h"
#include "search/core/fulltextsearch.h"
#include "search/core/pagecontext.h"
#include "search/core/querylanguage.h"
#include "support/fixtures.h"
#include "updates/core/pageindexer.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

// The pages' questions asked of a real encrypted library through the facade, without a screen.
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QByteArray jpegCover()
{
    QImage picture(12, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return buffer.data();
}

class LibraryFacadeTest : public testing::Test
{
protected:
    // Returns the new book's key. Without pages the book gets an empty PDF and is not indexed;
    // without a node it has no place in the tree.
    qint64 add(const QString &title, PublicationKind kind, const QStringList &pages = {},
               std::optional<qint64> node = std::nullopt)
    {
        BookRecord book;
        book.title = title;
        book.kind = kind;
        book.node = node;
        qint64 key = 0;
        // Storing and indexing share one transaction. The fatal assertion has to sit in this
        // lambda, which returns nothing; in add() itself, which returns a key, it would not
        // compile.
        lib.db->transaction([&] {
            key = insertBook(*lib.db, book, pages.isEmpty() ? QByteArray() : fixtures::makePdf(pages),
                             jpegCover());
            if (!pages.isEmpty()) {
                PageIndexer indexer(*lib.db);
                ASSERT_EQ(indexer.indexBook(key, 0, QString(), title), PageIndexer::Indexed)
                    << indexer.lastError().toStdString();
            }
        });
        return key;
    }

    fixtures::TempLibrary lib;
    // Refers to the object behind lib.facade, so lib must stay declared first: members are
    // initialised in declaration order.
    Library &library = *lib.facade;
};

TEST_F(LibraryFacadeTest, TheBrowserGetsOneListPerKindAndTheNodesOfTheTree)
{
    // Rain and tea share node 4, one as a book and one as a booklet; the other two have no node.
    const qint64 rain = add(text("باران"), PublicationKind::Book, {}, 4);
    const qint64 water = add(text("آب"), PublicationKind::Book);
    const qint64 tea = add(text("چای"), PublicationKind::Booklet, {}, 4);
    const qint64 leaflet = add(text("راهنما"), PublicationKind::Brochure);

    const PublicationLists lists = library.publicationLists();
    const auto keys = [&](PublicationKind kind) {
        QVector<qint64> found;
        for (const PublicationEntry &entry : lists[size_t(kindIndex(kind))])
            found.append(entry.idx);
        return found;
    };
    // Water was stored after rain and still comes first, so this is not the order of insertion.
    EXPECT_EQ(keys(PublicationKind::Book), (QVector<qint64>{water, rain})); // by title
    EXPECT_EQ(keys(PublicationKind::Booklet), QVector<qint64>{tea});
    EXPECT_TRUE(keys(PublicationKind::Periodical).isEmpty());
    EXPECT_EQ(keys(PublicationKind::Brochure), QVector<qint64>{leaflet});

    // The library's home has no tree file: the lists come all the same, the tree says why.
    const BrowserContents contents = library.browserContents();
    EXPECT_EQ(contents.lists, lists);
    EXPECT_FALSE(contents.treeError.isEmpty());

    // Node 4 opens the book before the booklet: kind order.
    EXPECT_EQ(publicationAtNode(library.nodedPublications(), 4), rain);
}

TEST_F(LibraryFacadeTest, TheReaderOpensAPublicationAndItsInformation)
{
    const qint64 key = add(text("قانون مدنی"), PublicationKind::Periodical,
                           {text("ماده ۱۰ قانون مدنی"), text("اموال و مالکیت")});

    const PublicationOpening opening = library.openPublication(key);
    ASSERT_EQ(opening.outcome, PublicationOpening::Outcome::Opened) << opening.error.toStdString();
    EXPECT_EQ(opening.document->pageCount(), 2);
    EXPECT_EQ(opening.info.title, text("قانون مدنی"));
    EXPECT_EQ(opening.info.kind, PublicationKind::Periodical);
    // Nothing was stored under key + 1. The opening reports that as an outcome, bookInformation
    // below as an empty optional.
    EXPECT_EQ(library.openPublication(key + 1).outcome, PublicationOpening::Outcome::NoPdf);

    const std::optional<BookInformation> info = library.bookInformation(key);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dialogTitle(), text("معرفی نشریه"));
    EXPECT_FALSE(decodeCover(info->cover).isNull()); // the stored cover comes with it
    EXPECT_FALSE(library.bookInformation(key + 1));
}

// The search runs on a connection of its own to the same encrypted file; the contexts of its
// hits and the pages' own words are read on the shell's connection.
TEST_F(LibraryFacadeTest, TheSearchReadsTheSameLibraryOnItsOwnConnection)
{
    const qint64 key = add(text("قانون مدنی"), PublicationKind::Book,
                           {text("اموال و مالکیت"), text("ماده ۱۰ قانون مدنی درباره اشخاص")});
    // The word is in the title and on the second page, but not on the first. One hit with pageNo 2
    // is expected, so pages count from 1.
    const QString expression = SearchQuery::fromString(text("مدنی")).matchExpression();

    // The first call returns a function and the second one opens the connection, which the test
    // then owns and keeps alive while the search reads through it.
    const std::unique_ptr<LibraryDatabase> worker = library.searchConnection()();
    ASSERT_TRUE(worker);
    const QVector<SearchHit> hits = FullTextSearch(*worker, expression).hits().value();
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits.at(0).bookId, key);
    EXPECT_EQ(hits.at(0).pageNo, 2);

    EXPECT_TRUE(library.hitContexts(expression)->context(hits.at(0)).contains(text("b/مدنیb/")));
    // The page's words as printed, with its Persian digits, read back from the real PDF.
    const QString page = library.hitPageText()->pageText(key, 2);
    EXPECT_TRUE(page.contains(text("ماده ۱۰ قانون مدنی"))) << page.toStdString();
}

TEST_F(LibraryFacadeTest, NotesAndInstalledUpdatesAreTheLibrarysOwn)
{
    CaptureToSave capture;
    capture.name = text("یادداشت");
    capture.lines = {text("بندی از کتاب")};
    capture.citation = text("قانون مدنی، صفحه ۲");
    EXPECT_EQ(library.saveCapture(capture).status, CaptureSaveResult::Status::Created);
    ASSERT_EQ(library.notes().list().size(), 1u);
    EXPECT_EQ(library.notes().list().front().title, text("یادداشت"));

    // The row goes in by SQL, so the facade's set has to come from the table.
    lib.db->exec(QStringLiteral(
        "insert into updates (updateno, bookid, booktitle, kind) values ('101', 57, 'x', 1)"));
    EXPECT_EQ(library.installedUpdateNumbers(), QSet<QString>{QStringLiteral("101")});
}

TEST_F(LibraryFacadeTest, TheVersionRowIsReadByItsColumnNames)
{
    const std::optional<VersionRow> stored = library.version();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ver, QStringLiteral("1"));

    // The columns now stand in another order, with an extra one in front, so reading them by
    // position would give a wrong dbver.
    lib.db->exec(QStringLiteral("DROP TABLE ver"));
    lib.db->exec(QStringLiteral("CREATE TABLE ver (note TEXT, ver TEXT, dbver TEXT)"));
    EXPECT_FALSE(library.version()); // empty: nothing to check
    lib.db->exec(QStringLiteral("INSERT INTO ver VALUES ('x', '1', '1402.7')"));
    EXPECT_EQ(library.version()->dbver, QStringLiteral("1402.7"));

    // A row without a ver column throws, unlike the table without rows above, which gives an empty
    // optional.
    lib.db->exec(QStringLiteral("DROP TABLE ver"));
    lib.db->exec(QStringLiteral("CREATE TABLE ver (dbver TEXT)"));
    lib.db->exec(QStringLiteral("INSERT INTO ver VALUES ('1')"));
    EXPECT_THROW(library.version(), RuvoError);
}

} // namespace
