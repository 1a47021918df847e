#include "publisher/commands.h"

#include "data/libraryschema.h"
#include "data/openlibrary.h"
#include "data/ruvoerror.h"
#include "updates/core/pageindexer.h"

#include <QTextStream>

namespace publisher {

namespace {

struct StoredBook
{
    qint64 key = 0;
    qint64 volume = 0;
    QString title;
    QString subtitle;
};

} // namespace

// Rebuilds the whole full-text index with the indexer of this version, in one transaction: a
// failure or an interruption leaves the library's index as it was. An older library comes out
// in the row layout of this version (data/pagerowlayout.h). Progress goes to standard
// error, one line per publication.
void reindexLibrary(const QStringList &args)
{
    const LibraryHome home(requireArgument(args, 0, "پوشه‌ی کتابخانه"));
    auto db = openLibrary(home);

    QVector<StoredBook> books;
    {
        Statement query = db->prepare(QStringLiteral(
            "select idx, vol, title, subtitle from books where pdf is not null order by idx"));
        while (query.next())
            books.append({query.integer(0), query.integer(1), query.text(2), query.text(3)});
    }

    QTextStream progress(stderr);
    int pages = 0;
    db->transaction([&] {
        // The table is made anew: a library indexed by an older version gets the row layout
        // and the prefix indexes of this one.
        db->exec(QStringLiteral("DROP TABLE IF EXISTS tblpagestext"));
        db->exec(QStringLiteral("DROP TABLE IF EXISTS tblpageslayout"));
        createPageTextTable(*db);
        db->exec(QStringLiteral("delete from tblbooks"));
        for (int i = 0; i < books.size(); ++i) {
            const StoredBook &book = books.at(i);
            int bookPages = 0;
            PageIndexer indexer(*db);
            const auto result = indexer.indexBook(
                book.key, book.volume, book.subtitle, book.title, [&](int page, int count) {
                    bookPages = count;
                    progress << QStringLiteral("\r[%1/%2] %3: %4 از %5")
                                    .arg(i + 1).arg(books.size()).arg(book.title).arg(page).arg(count)
                             << Qt::flush;
                });
            progress << Qt::endl;
            if (result != PageIndexer::Indexed)
                throw RuvoError(QStringLiteral("نمایه‌ی نشریه‌ی %1 ساخته نشد: %2")
                                    .arg(book.key).arg(indexer.lastError()));
            pages += bookPages;
        }
    });
    // Merging the index into one segment comes after the commit: this engine's merge loses
    // the words still pending in the transaction of a table with prefix indexes. An
    // interrupted merge leaves the index whole, only less compact.
    db->exec(QStringLiteral("INSERT INTO tblpagestext(tblpagestext) VALUES('optimize')"));
    print(QStringLiteral("%1 نشریه، %2 صفحه نمایه شد").arg(books.size()).arg(pages));
}

} // namespace publisher
