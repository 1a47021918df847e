#include "publisher/commands.h"

#include "data/bookrecord.h"
#include "data/openlibrary.h"
#include "data/regularfile.h"
#include "data/ruvoerror.h"
#include "reader/pdf/pdfdocument.h"
#include "updates/core/pageindexer.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>

namespace publisher {

// Bounds on the outside files `add` reads.
const qint64 kMaxMetadataBytes = 1 << 20;
const qint64 kMaxCoverBytes = 20 << 20;
const int kMaxCoverSide = 10000;
const qint64 kMaxFileBytes = 1000000000;

QByteArray readFile(const QString &path, const QString &what)
{
    return readRegularFile(path, kMaxFileBytes, what);
}

BookRecord readMetadata(const QString &path)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(
        readRegularFile(path, kMaxMetadataBytes, QStringLiteral("پرونده‌ی مشخصات")), &error);
    if (!json.isObject())
        throw RuvoError(QStringLiteral("پرونده‌ی مشخصات JSON درستی نیست: %1 (%2)").arg(path, error.errorString()));
    return BookRecord::fromJson(json.object());
}

// The cover is decoded whole: a JPEG whose header is sound but whose picture is cut short, or
// too large to decode, is refused. A cut-short JPEG still decodes (the decoder fills in grey), so
// its end marker is looked for after its last scan.
void checkJpeg(const QByteArray &bytes, const QString &path)
{
    const auto refuse = [&path](const QString &why) {
        return RuvoError(QStringLiteral("جلد باید تصویر JPEG درستی باشد: %1 (%2)").arg(isolatedPath(path), why));
    };
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    if (!bytes.startsWith("\xFF\xD8\xFF") || !reader.canRead())
        throw refuse(QStringLiteral("JPEG نیست"));
    const QSize size = reader.size();
    if (size.isEmpty() || size.width() > kMaxCoverSide || size.height() > kMaxCoverSide)
        throw refuse(QStringLiteral("اندازه‌ی تصویر پذیرفتنی نیست"));
    const qsizetype lastScan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    const qsizetype end = bytes.lastIndexOf(QByteArrayView("\xFF\xD9", 2));
    if (lastScan < 0 || end < lastScan)
        throw refuse(QStringLiteral("تصویر ناقص است"));
    if (reader.read().isNull())
        throw refuse(reader.errorString());
}

void addPublication(const QStringList &args)
{
    const CommandLine line = parseCommandLine(
        args, {QStringLiteral("پوشه‌ی کتابخانه")},
        {QStringLiteral("--meta"), QStringLiteral("--pdf"), QStringLiteral("--cover")});
    const LibraryHome home(line.positional.at(0));
    const QString metaPath = line.option("--meta");
    if (metaPath.isEmpty())
        throw RuvoError(QStringLiteral("پرونده‌ی مشخصات (--meta) داده نشده است."));
    BookRecord book = readMetadata(metaPath);

    // Every input is checked before the library is changed; the library is opened first only
    // to learn how large a value it stores.
    auto db = openLibrary(home);
    const qint64 room = db->maxValueBytes() - (1 << 20); // the row's texts and cover besides

    QByteArray cover;
    const QString coverPath = line.option("--cover");
    if (!coverPath.isEmpty()) {
        cover = readRegularFile(coverPath, kMaxCoverBytes, QStringLiteral("تصویر جلد"));
        checkJpeg(cover, coverPath);
    }
    QByteArray pdf;
    const QString pdfPath = line.option("--pdf");
    if (!pdfPath.isEmpty()) {
        pdf = readRegularFile(pdfPath, room - cover.size(), QStringLiteral("سند PDF"));
        QString error;
        const auto document = PdfDocument::fromData(pdf, &error);
        if (!document)
            throw RuvoError(error + QStringLiteral(" (") + isolatedPath(pdfPath) + QLatin1Char(')'));
        const int pageCount = document->pageCount();
        if (pageCount <= 0)
            throw RuvoError(QStringLiteral("سند PDF هیچ صفحه‌ای ندارد: %1").arg(isolatedPath(pdfPath)));
        if (book.pages <= 0)
            book.pages = pageCount;
    }

    if (book.key && bookExists(*db, *book.key))
        throw RuvoError(QStringLiteral("کلید %1 را نشریه‌ی دیگری دارد.").arg(*book.key));

    qint64 key = 0;
    QVector<int> skipped;
    db->transaction([&] {
        key = insertBook(*db, book, pdf, cover);
        if (pdf.isNull())
            return;
        PageIndexer indexer(*db);
        if (indexer.indexBook(key, book.vol, book.subtitle, book.title) != PageIndexer::Indexed)
            throw RuvoError(QStringLiteral("نمایه‌سازی صفحه‌ها نشد: %1").arg(indexer.lastError()));
        skipped = indexer.skippedPages();
    });
    print(QStringLiteral("%1\t%2").arg(key).arg(book.title));
    if (!skipped.isEmpty())
        printNote(PageIndexer::skippedPagesNote(skipped));
}

} // namespace publisher
