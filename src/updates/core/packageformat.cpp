/*
 * Turns a package file into a PDF, a cover and a parsed record, and builds such a file from the
 * same parts. unpack() peels the layers from the outside in, each into its own file in the work
 * folder, and deletes an intermediate file once the next is complete; pack() goes the other way.
 * Small helpers turn a failed open, write or flush into a RuvoError. A failure therefore leaves by
 * exception, and files written so far may stay for the owner of the work folder to clear.
 */
#include "updates/core/packageformat.h"

#include "data/ruvoerror.h"
#include "updates/core/base64stream.h"
#include "updates/core/bytescrambler.h"
#include "updates/core/packagesecrets.h"
#include "updates/core/ziparchive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace packageformat {
namespace {

constexpr qint64 kChunk = 1024 * 1024;
// 57 bytes make one base64 line of 76 characters.
constexpr qint64 kBase64Chunk = 57 * 1024;

QString inFolder(const QString &folder, const char *name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

void openOrThrow(QFile &file, QIODevice::OpenMode mode)
{
    if (!file.open(mode))
        throw RuvoError(QStringLiteral("پرونده باز نشد: %1").arg(isolatedPath(file.fileName())));
}

// A short write counts as a failure, since a layer with bytes missing would only show up later as
// a damaged archive.
void writeOrThrow(QIODevice &file, const char *bytes, qint64 size)
{
    if (file.write(bytes, size) != size)
        throw RuvoError(QStringLiteral("نوشتن در پرونده نشد (دیسک پر است؟)."));
}

void flushOrThrow(QFile &file)
{
    // QFile buffers its writes, so a full disk may show only now. close() returns nothing, hence
    // the separate flush before it.
    if (!file.flush())
        throw RuvoError(QStringLiteral("نوشتن در پرونده نشد (دیسک پر است؟)."));
    file.close();
}

// The smaller of the fixed limit and 64 times the archive's size plus 1 MiB. For the cover in a
// 100,000-byte archive that is 6,400,000 + 1,048,576 = 7,448,576 bytes, well under the fixed
// 33,554,432. The added MiB keeps very small archives from being refused over a record that
// compresses well.
qint64 capFor(const QString &archiveFile, qint64 absolute)
{
    return qMin(absolute, QFileInfo(archiveFile).size() * kMaxExpansion + 1024 * 1024);
}

// Copies `from` to `to` through the scrambler, piece by piece.
void scrambleFile(const QString &from, const QString &to, const PackageSecrets &secrets,
                  ByteScrambler::Direction direction)
{
    QFile in(from);
    openOrThrow(in, QIODevice::ReadOnly);
    QFile out(to);
    openOrThrow(out, QIODevice::WriteOnly | QIODevice::Truncate);
    ByteScrambler scrambler(secrets, direction);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        // Negative is an error and 0 the end; taken together, a failed read would pass for a
        // complete file.
        const qint64 count = in.read(buffer.data(), kChunk);
        if (count < 0)
            throw RuvoError(QStringLiteral("پرونده خوانده نشد: %1").arg(isolatedPath(from)));
        if (count == 0)
            break;
        scrambler.apply(buffer.data(), count);
        writeOrThrow(out, buffer.constData(), count);
    }
    flushOrThrow(out);
}

bool isJpeg(const QByteArray &bytes)
{
    if (!bytes.startsWith("\xFF\xD8\xFF"))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    // The size comes from the picture's header; the pixels are not decoded.
    return reader.canRead() && !reader.size().isEmpty();
}

} // namespace

Unpacked unpack(const QString &packageFile, const PackageSecrets &secrets, const QString &workFolder)
{
    const QString outerFile = inFolder(workFolder, "outer.zip");
    // Nothing in this step tells right secrets from wrong ones; that shows only when the result is
    // read as an archive.
    scrambleFile(packageFile, outerFile, secrets, ByteScrambler::Unscramble);

    const QString innerFile = inFolder(workFolder, "inner.zip");
    {
        // This block closes both files before outer.zip is removed and inner.zip is opened again;
        // Windows does not delete an open file.
        ZipReader outer(outerFile, kMaxEntries);
        QFile inner(innerFile);
        openOrThrow(inner, QIODevice::WriteOnly | QIODevice::Truncate);
        // One decoder serves all pieces, because a piece may break off inside a group of four
        // characters. finish() then settles whether the text was complete.
        Base64Decoder decoder;
        QByteArray decoded;
        // Base64 spells 3 bytes with 4 characters: 999,999,999 / 3 * 4 = 1,333,333,332, plus
        // 19,999,999 on top. capFor() lowers this for a small archive.
        const qint64 cap = capFor(outerFile, kMaxPdfBytes / 3 * 4 + kMaxPdfBytes / 50);
        outer.extract(QStringLiteral("book.enc"), secrets.outerPassword(), cap,
                      [&](const char *text, qint64 size) {
                          decoded.clear();
                          if (!decoder.feed(text, size, &decoded))
                              throw RuvoError(QStringLiteral("متن base64 بسته آسیب دیده است."));
                          writeOrThrow(inner, decoded.constData(), decoded.size());
                      });
        if (!decoder.finish())
            throw RuvoError(QStringLiteral("متن base64 بسته ناتمام است."));
        flushOrThrow(inner);
    }
    QFile::remove(outerFile);

    Unpacked result;
    {
        ZipReader inner(innerFile, kMaxEntries);
        const QByteArray password = secrets.innerPassword();
        // The record and the cover come before the PDF, so a bad one fails before the large
        // extraction.
        const QByteArray record = inner.extract(QStringLiteral("data.csv"), password,
                                                capFor(innerFile, kMaxRecordBytes));
        const std::optional<BookInfo> info = BookInfo::parse(record);
        if (!info)
            throw RuvoError(QStringLiteral("مشخصات نشریه در بسته (data.csv) درست نیست."));
        result.info = *info;

        result.cover = inner.extract(QStringLiteral("art.jpg"), password, capFor(innerFile, kMaxCoverBytes));
        if (!isJpeg(result.cover))
            throw RuvoError(QStringLiteral("جلد نشریه در بسته (art.jpg) تصویر JPEG نیست."));

        result.pdfFile = inFolder(workFolder, "book.pdf");
        QFile pdf(result.pdfFile);
        openOrThrow(pdf, QIODevice::WriteOnly | QIODevice::Truncate);
        inner.extract(QStringLiteral("book.pdf"), password, capFor(innerFile, kMaxPdfBytes),
                      [&](const char *bytes, qint64 size) { writeOrThrow(pdf, bytes, size); });
        flushOrThrow(pdf);
        // Measured on disk after the flush. PackageInstaller reserves exactly this many bytes in
        // the database, so it must match the file.
        result.pdfSize = QFileInfo(result.pdfFile).size();
    }
    QFile::remove(innerFile);
    return result;
}

void pack(const QString &pdfFile, const QString &coverFile, const BookInfo &info,
          const PackageSecrets &secrets, const QString &workFolder, const QString &packageFile)
{
    const QString innerFile = inFolder(workFolder, "inner.zip");
    {
        ZipWriter inner(innerFile);
        inner.addFile(QStringLiteral("book.pdf"), pdfFile, secrets.innerPassword());
        inner.addFile(QStringLiteral("art.jpg"), coverFile, secrets.innerPassword());
        inner.addBytes(QStringLiteral("data.csv"), info.toRecord(), secrets.innerPassword());
        // A ZIP's directory stands at its end, so the archive is closed before it is read below.
        inner.close();
    }

    const QString textFile = inFolder(workFolder, "book.enc");
    {
        QFile in(innerFile);
        openOrThrow(in, QIODevice::ReadOnly);
        QFile out(textFile);
        openOrThrow(out, QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray buffer(kBase64Chunk, Qt::Uninitialized);
        for (;;) {
            const qint64 count = in.read(buffer.data(), kBase64Chunk);
            if (count < 0)
                throw RuvoError(QStringLiteral("پرونده خوانده نشد: %1").arg(isolatedPath(innerFile)));
            if (count == 0)
                break;
            // fromRawData() borrows the buffer, and toBase64() makes its own text before the next
            // read overwrites it. A full chunk of 58,368 bytes gives 77,824 characters, exactly
            // 1,024 lines of 76, so with full reads a short line or padding appears only at the
            // end of the file.
            const QByteArray text = QByteArray::fromRawData(buffer.constData(), int(count)).toBase64();
            for (int line = 0; line < text.size(); line += 76) {
                const QByteArray piece = text.mid(line, 76) + "\r\n";
                writeOrThrow(out, piece.constData(), piece.size());
            }
        }
        flushOrThrow(out);
    }
    QFile::remove(innerFile);

    const QString outerFile = inFolder(workFolder, "outer.zip");
    {
        ZipWriter outer(outerFile);
        outer.addFile(QStringLiteral("book.enc"), textFile, secrets.outerPassword());
        outer.close();
    }
    QFile::remove(textFile);

    // The package appears under its name only when it is whole.
    const QString partFile = packageFile + QStringLiteral(".part");
    scrambleFile(outerFile, partFile, secrets, ByteScrambler::Scramble);
    QFile::remove(outerFile);
    // QFile::rename() does not overwrite, so an older package must go first.
    QFile::remove(packageFile);
    if (!QFile::rename(partFile, packageFile)) {
        QFile::remove(partFile);
        throw RuvoError(QStringLiteral("بسته نوشته نشد: %1").arg(isolatedPath(packageFile)));
    }
}

} // namespace packageformat
