/*
 * Adds one publication to a library from files on disk: a JSON object with its fields and, if
 * given, a PDF and a JPEG cover. The files are read and checked first; then the record is inserted
 * and the PDF's pages are indexed in one transaction. The reading and checking helpers throw
 * RuvoError and are shared with the package command.
 */
#include "publisher/commands.h"

#include "data/bookrecord.h"
#include "data/openlibrary.h"
#include "data/ruvoerror.h"
#include "reader/pdf/pdfdocument.h"
#include "updates/core/pageindexer.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>

namespace publisher {

QByteArray readFile(const QString &path, const QString &what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuvoError(QStringLiteral("%1 خوانده نشد: %2").arg(what, path));
    return file.readAll();
}

BookRecord readMetadata(const QString &path)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(readFile(path, QStringLiteral("پرونده‌ی مشخصات")), &error);
    // A failed parse leaves a null document, so this one test refuses broken JSON as well as a
    // top-level array.
    if (!json.isObject())
        throw RuvoError(QStringLiteral("پرونده‌ی مشخصات JSON درستی نیست: %1 (%2)").arg(path, error.errorString()));
    return BookRecord::fromJson(json.object());
}

void checkJpeg(const QByteArray &bytes, const QString &path)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // The reader opens the buffer itself. An unreadable picture gives an invalid size, which also
    // counts as empty.
    QImageReader reader(&buffer);
    if (!bytes.startsWith("\xFF\xD8\xFF") || reader.format() != "jpeg" || reader.size().isEmpty())
        throw RuvoError(QStringLiteral("جلد باید تصویر JPEG باشد: %1").arg(path));
}

void addPublication(const QStringList &args)
{
    const LibraryHome home(requireArgument(args, 0, "پوشه‌ی کتابخانه"));
    const QString metaPath = optionValue(args, QStringLiteral("--meta"));
    if (metaPath.isEmpty())
        throw RuvoError(QStringLiteral("پرونده‌ی مشخصات (--meta) داده نشده است."));
    BookRecord book = readMetadata(metaPath);

    // Every input is checked before the library is touched.
    QByteArray pdf;
    const QString pdfPath = optionValue(args, QStringLiteral("--pdf"));
    if (!pdfPath.isEmpty()) {
        pdf = readFile(pdfPath, QStringLiteral("سند PDF"));
        QString error;
        const auto document = PdfDocument::fromData(pdf, &error);
        if (!document)
            throw RuvoError(error + QStringLiteral(" (") + pdfPath + QLatin1Char(')'));
        // A page count in the metadata wins: 96 stays 96, while 0 or less is replaced by the PDF's
        // own count.
        if (book.pages <= 0)
            book.pages = document->pageCount();
    }
    QByteArray cover;
    const QString coverPath = optionValue(args, QStringLiteral("--cover"));
    if (!coverPath.isEmpty()) {
        cover = readFile(coverPath, QStringLiteral("تصویر جلد"));
        checkJpeg(cover, coverPath);
    }

    auto db = openLibrary(home);
    if (book.key && bookExists(*db, *book.key))
        throw RuvoError(QStringLiteral("کلید %1 را نشریه‌ی دیگری دارد.").arg(*book.key));

    qint64 key = 0;
    db->transaction([&] {
        key = insertBook(*db, book, pdf, cover);
        // Without --pdf the bytes stay null, and the record is stored with nothing to index.
        if (pdf.isNull())
            return;
        PageIndexer indexer(*db);
        // Throwing inside the transaction keeps a record without its index from staying in the
        // library.
        if (indexer.indexBook(key, book.vol, book.subtitle, book.title) != PageIndexer::Indexed)
            throw RuvoError(QStringLiteral("نمایه‌سازی صفحه‌ها نشد: %1").arg(indexer.lastError()));
    });
    print(QStringLiteral("%1\t%2").arg(key).arg(book.title));
}

} // namespace publisher
