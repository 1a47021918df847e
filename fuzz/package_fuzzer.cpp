// Feeds arbitrary bytes to the package reader at each of its layers. The first byte picks the
// layer that the rest stands for; the layers outside it are made whole around it, so the fuzzer
// reaches the inner archive without having to guess the passwords:
//   0  the package as downloaded (scrambled outer archive)
//   1  the outer archive (then scrambled)
//   2  the base64 text of "book.enc" (then zipped and scrambled)
//   3  the inner archive (then base64, zipped and scrambled)
//   4  the data.csv record alone
// Whatever it gets, unpacking either fails with an error or gives parts within their caps.
#include "data/ruvoerror.h"
#include "updates/core/bookinfo.h"
#include "updates/core/bytescrambler.h"
#include "updates/core/packageformat.h"
#include "updates/core/packagesecrets.h"
#include "updates/core/ziparchive.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

PackageSecrets secrets()
{
    PackageSecrets s;
    s.outerText = "fuzz-outer-16chr";
    s.innerText = "fuzz-inner-18chars";
    s.multiplier = 0x2F3B;
    s.addend = 0x1357;
    s.start = 0xA5C3;
    return s;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray zipped(const QDir &dir, const QByteArray &text, const QByteArray &password)
{
    const QString path = dir.filePath(QStringLiteral("wrap.zip"));
    ZipWriter writer(path);
    writer.addBytes(QStringLiteral("book.enc"), text, password);
    writer.close();
    return readFile(path);
}

} // namespace

// With RUVO_FUZZ_SEEDS set to a folder, writes one whole input per layer there and stops.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const QByteArray seeds = qgetenv("RUVO_FUZZ_SEEDS");
    if (seeds.isEmpty())
        return 0;
    const PackageSecrets s = secrets();
    QTemporaryDir work;
    const QDir dir(work.path());
    const QByteArray record = "title;sub;pub;author;1402;place;1;1000;2;12;1;3;isbn;abstract; more";
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QBuffer jpegBuffer;
    jpegBuffer.open(QIODevice::WriteOnly);
    picture.save(&jpegBuffer, "JPEG");
    const QByteArray jpeg = jpegBuffer.data();
    const QString inner = dir.filePath(QStringLiteral("inner.zip"));
    {
        ZipWriter writer(inner);
        writer.addBytes(QStringLiteral("book.pdf"), QByteArray("%PDF-1.4\n%%EOF\n"), s.innerPassword());
        writer.addBytes(QStringLiteral("art.jpg"), jpeg, s.innerPassword());
        writer.addBytes(QStringLiteral("data.csv"), record, s.innerPassword());
        writer.close();
    }
    const QByteArray innerBytes = readFile(inner);
    const QByteArray text = innerBytes.toBase64();
    const QByteArray outer = zipped(dir, text, s.outerPassword());
    QByteArray scrambled = outer;
    ByteScrambler(s, ByteScrambler::Scramble).apply(scrambled);
    const QDir out(QString::fromLocal8Bit(seeds));
    writeFile(out.filePath(QStringLiteral("package")), char(0) + scrambled);
    writeFile(out.filePath(QStringLiteral("outer")), char(1) + outer);
    writeFile(out.filePath(QStringLiteral("text")), char(2) + text);
    writeFile(out.filePath(QStringLiteral("inner")), char(3) + innerBytes);
    writeFile(out.filePath(QStringLiteral("record")), char(4) + record);
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/package-fuzz-XXXXXX"));
    const QDir folder(dir.path());
    const PackageSecrets s = secrets();
    QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    switch (data[0] % 5) {
    case 4: {
        // A record that parses survives writing it again, whenever it can be written.
        const auto info = BookInfo::parse(bytes);
        if (info) {
            try {
                const auto again = BookInfo::parse(info->toRecord());
                if (!again || again->title != info->title || again->abstraction != info->abstraction)
                    std::abort();
            } catch (const RuvoError &) {
            }
        }
        return 0;
    }
    case 3:
        bytes = bytes.toBase64();
        [[fallthrough]];
    case 2:
        bytes = zipped(folder, bytes, s.outerPassword());
        [[fallthrough]];
    case 1:
        ByteScrambler(s, ByteScrambler::Scramble).apply(bytes);
        break;
    default:
        break;
    }

    const QString package = folder.filePath(QStringLiteral("package"));
    writeFile(package, bytes);
    const QString work = folder.filePath(QStringLiteral("work"));
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    try {
        const packageformat::Unpacked unpacked = packageformat::unpack(package, s, work);
        if (unpacked.pdfSize > packageformat::kMaxPdfBytes || unpacked.cover.size() > packageformat::kMaxCoverBytes
            || QFile(unpacked.pdfFile).size() != unpacked.pdfSize)
            std::abort();
    } catch (const RuvoError &) {
    }
    return 0;
}
