/*
 * Writes one unpacked package into the library database within a single transaction. install()
 * writes the book row with a PDF column of zeros, fills that column from the work file, has
 * PageIndexer index the same PDF, and adds the updates row before it commits. Failures travel as
 * exceptions to inner handlers that roll back, then to outer ones that turn them into a Result and
 * keep the text for lastError().
 */
#include "updates/core/packageinstaller.h"

#include "data/booktitle.h"
#include "data/librarydatabase.h"
#include "data/ruvoerror.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// Thrown inside the transaction to carry the result code out to the rollback.
struct InstallFailure
{
    // A RuvoError comes out of install() as StatementFailed; this type lets UnpackFailed or the
    // indexer's own code through instead.
    PackageInstaller::Result result;
    QString text;
};

} // namespace

PackageInstaller::PackageInstaller(LibraryDatabase &db) : m_db(db) {}

// Runs before writePdf(), which can only open a blob in an existing row and cannot change its
// length. The returned key is what the blob and the page index are tied to.
qint64 PackageInstaller::writeBookRow(const packageformat::Unpacked &package, const PackageOrder &order)
{
    const BookInfo &info = package.info;
    // Chooses between UPDATE and INSERT. With UPDATE, columns that the statement does not name
    // keep their values.
    Statement lookup = m_db.prepare(QStringLiteral("SELECT idx FROM books where idx=:p"));
    lookup.bindInt(1, order.bookID);
    const bool exists = lookup.next();

    // The PDF goes in as a zero-filled blob of its size and is then written piece by piece;
    // the cover is bound as it is. The stored bytes are the package's bytes.
    Statement write = m_db.prepare(exists
        ? QStringLiteral("UPDATE books SET title=?2, pages=?3, title2=?4, period=?5, tiraj=?6, pyear=?7,"
                         " size=?8, isbn=?9, kind=?10, abstract=?11, publisher=?12, pubplace=?13,"
                         " author=?14, subtitle=?15, vol=?16, pdf=zeroblob(?17), art=?18 WHERE idx=?1")
        : QStringLiteral("INSERT INTO books (idx, title, pages, title2, period, tiraj, pyear, size, isbn,"
                         " kind, abstract, publisher, pubplace, author, subtitle, vol, pdf, art)"
                         " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16,"
                         " zeroblob(?17), ?18)"));
    // Both statements number their parameters alike, ?1 to ?18, so one chain serves either. A new
    // column needs the same number in both texts and a bind here. title2 is not in the record: it
    // is built from title, volume and subtitle.
    write.bindInt(1, order.bookID)
        .bindText(2, info.title)
        .bindInt(3, info.pages)
        .bindText(4, volumeTitle(info.title, info.vol, info.subtitle))
        .bindInt(5, info.period)
        .bindInt(6, info.tiraj)
        .bindText(7, info.pubyear)
        .bindText(8, info.size)
        .bindText(9, info.isbn)
        .bindInt(10, info.kind)
        .bindText(11, info.abstraction)
        .bindText(12, info.publisher)
        .bindText(13, info.pubplace)
        .bindText(14, info.author)
        .bindText(15, info.subtitle)
        .bindInt(16, info.vol)
        .bindInt(17, package.pdfSize)
        .bindBlob(18, package.cover);
    write.exec();
    return order.bookID;
}

void PackageInstaller::writePdf(qint64 key, const QString &pdfFile)
{
    QFile file(pdfFile);
    if (!file.open(QIODevice::ReadOnly))
        throw RuvoError(QStringLiteral("سند PDF بسته خوانده نشد."));
    sqlite3_blob *blob = nullptr;
    // The key is used as a rowid, so idx has to be the table's rowid. The 1 asks for write access.
    // Closing a null handle does nothing, so the failure path may do it in either case.
    if (sqlite3_blob_open(m_db.handle(), "main", "books", "pdf", key, 1, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        throw RuvoError(m_db.lastError());
    }
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    qint64 offset = 0;
    int rc = SQLITE_OK;
    while (rc == SQLITE_OK) {
        const qint64 count = file.read(buffer.data(), buffer.size());
        // The end of the file is a success only if the blob is full; a shorter file would leave
        // zeros at its tail. A PDF of 2,500,000 bytes goes in as 1,048,576, 1,048,576 and 402,848.
        if (count <= 0) {
            if (count < 0 || offset != sqlite3_blob_bytes(blob))
                rc = SQLITE_IOERR;
            break;
        }
        // Refuses a file longer than the reserved space. It also keeps the int casts below in
        // range, as the blob's size is itself an int.
        if (offset + count > sqlite3_blob_bytes(blob)) {
            rc = SQLITE_IOERR;
            break;
        }
        rc = sqlite3_blob_write(blob, buffer.constData(), int(count), int(offset));
        offset += count;
    }
    // Closed on success and failure alike, before anything is thrown. Closing can report an error
    // of its own, so its result counts too.
    const int closed = sqlite3_blob_close(blob);
    if (rc != SQLITE_OK || closed != SQLITE_OK)
        throw RuvoError(QStringLiteral("سند PDF در پایگاه داده نوشته نشد (%1).").arg(m_db.lastError()));
}

PackageInstaller::Result PackageInstaller::install(const packageformat::Unpacked &package,
                                                   const PackageOrder &order,
                                                   const PageIndexer::Progress &progress)
{
    m_lastError.clear();
    const BookInfo &info = package.info;
    try {
        // Outside the inner try: if this throws, there is no transaction to roll back.
        m_db.begin();
        try {
            const qint64 key = writeBookRow(package, order);
            writePdf(key, package.pdfFile);

            QFile pdfFile(package.pdfFile);
            if (!pdfFile.open(QIODevice::ReadOnly))
                throw InstallFailure{UnpackFailed, QStringLiteral("سند PDF بسته خوانده نشد.")};
            // The PDF is read from the work file through the page cache, not copied into memory.
            uchar *mapped = package.pdfSize > 0 ? pdfFile.map(0, package.pdfSize) : nullptr;
            // The array borrows the mapped bytes, so pdfFile must stay open until indexing is
            // done. The int cast fits because unpack() caps a PDF at 999,999,999 bytes. Without a
            // mapping the indexer gets an empty array.
            const QByteArray pdf = mapped
                ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), int(package.pdfSize))
                : QByteArray("");
            PageIndexer indexer(m_db);
            const PageIndexer::Result indexed =
                indexer.indexBookPdf(key, info.vol, info.subtitle, info.title, pdf, progress);
            // The indexer's code is carried over by number, so its enum and this Result must keep
            // the same values.
            if (indexed != PageIndexer::Indexed)
                throw InstallFailure{Result(int(indexed)), indexer.lastError()};

            Statement record = m_db.prepare(
                QStringLiteral("INSERT INTO updates (updateno, bookid, booktitle, kind) VALUES (?,?,?,?)"));
            record.bindText(1, order.updateno)
                .bindInt(2, order.bookID)
                .bindText(3, order.booktitle)
                .bindInt(4, order.kind)
                .exec();
            m_db.commit();
        } catch (const InstallFailure &) {
            // Unwinding has already destroyed the statement, the indexer and the file declared in
            // the try block, so none of them is in use during the rollback. The rethrow then lets
            // the outer handler choose the result.
            m_db.rollback();
            throw;
        } catch (const RuvoError &) {
            m_db.rollback();
            throw;
        }
    } catch (const InstallFailure &failure) {
        m_lastError = failure.text;
        return failure.result;
    } catch (const RuvoError &e) {
        m_lastError = e.text();
        return StatementFailed;
    }
    return Installed;
}
