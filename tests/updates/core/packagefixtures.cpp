/*
 * Builds book packages layer by layer, so that a test can spoil one layer and leave the rest
 * whole. wholeLayers() gives a sound set of parts; the test may change entries, passwords or the
 * text between the layers, and buildPackage() then zips, encodes, zips again and scrambles
 * whatever it is given.
 */
#include "packagefixtures.h"

#include "updates/core/bytescrambler.h"
#include "updates/core/ziparchive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace packagefixtures {

QByteArray jpeg(int width, int height)
{
    QImage cover(width, height, QImage::Format_RGB32);
    cover.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "JPEG");
    return buffer.data();
}

BookInfo sampleInfo()
{
    BookInfo info;
    info.title = QStringLiteral("حقوق مدنی «ابن‌سینا»");
    info.subtitle = QStringLiteral("اموال و مالکیت");
    info.publisher = QStringLiteral("نشر آزمون");
    info.author = QStringLiteral("نویسنده‌ی یکم");
    info.pubyear = QStringLiteral("1392");
    info.pubplace = QStringLiteral("تهران");
    info.period = 3;
    info.tiraj = 1100;
    info.vol = 2;
    info.pages = 2;
    info.kind = 1;
    info.size = QStringLiteral("رقعی");
    info.isbn = QStringLiteral("978-964-00-0000-1");
    // The semicolon and the line break inside the value are characters that a record could mistake
    // for separators, so toRecord() has to carry them through.
    info.abstraction = QStringLiteral("چکیده؛ با «;» در میان\r\nو سطر دوم");
    return info;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Replaces any earlier content and returns the path, so a call can stand as an argument where a
// file name is wanted.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

// outerEntry and editText are left at their defaults; a test sets them only to build a faulty
// package.
Layers wholeLayers(const PackageSecrets &secrets, const QByteArray &pdf)
{
    Layers layers;
    layers.inner[QStringLiteral("book.pdf")] = pdf;
    layers.inner[QStringLiteral("art.jpg")] = jpeg();
    layers.inner[QStringLiteral("data.csv")] = sampleInfo().toRecord();
    layers.innerPassword = secrets.innerPassword();
    layers.outerPassword = secrets.outerPassword();
    return layers;
}

QString buildPackage(const QString &folder, const PackageSecrets &secrets, const Layers &layers)
{
    const QDir dir(folder);
    {
        // The block ends the writer before the archive is read back; close() has to come first,
        // since a ZIP's directory is written at its end.
        ZipWriter inner(dir.filePath(QStringLiteral("fixture-inner.zip")));
        for (auto it = layers.inner.begin(); it != layers.inner.end(); ++it)
            inner.addBytes(it.key(), it.value(), layers.innerPassword);
        inner.close();
    }
    QByteArray text = readFile(dir.filePath(QStringLiteral("fixture-inner.zip"))).toBase64();
    // The hook changes the Base64 text before it is zipped, so the outer archive stays valid
    // around damaged content.
    if (layers.editText)
        layers.editText(text);
    {
        ZipWriter outer(dir.filePath(QStringLiteral("fixture-outer.zip")));
        outer.addBytes(layers.outerEntry, text, layers.outerPassword);
        outer.close();
    }
    QByteArray bytes = readFile(dir.filePath(QStringLiteral("fixture-outer.zip")));
    // Scrambling changes the bytes in place and comes last, over the finished outer archive, so a
    // reader has to undo it first.
    ByteScrambler(secrets, ByteScrambler::Scramble).apply(bytes);
    return writeFile(dir.filePath(QStringLiteral("fixture.package")), bytes);
}

} // namespace packagefixtures
