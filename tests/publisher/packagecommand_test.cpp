/*
 * Makes update packages with the publisher tool, run as a separate process, and checks them from
 * the receiving side. The first test carries one package all the way: made from files, unpacked,
 * installed into a library and found by the tool's search. The others cover input that must be
 * refused and the list of offers kept in the library's service folder. The tests start by creating
 * a library in a temporary folder, because the package command takes that library as its first
 * argument.
 */
#include "data/openlibrary.h"
#include "support/fixtures.h"
#include "updates/core/packageformat.h"
#include "updates/core/packageinstaller.h"
#include "updates/core/packagesecrets.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolResult
{
    int exitCode;
    QString out;
    QString err;
};

// Blocks until the tool ends, for up to a minute, so the files it wrote can be read as soon as
// this returns.
ToolResult tool(const QStringList &args)
{
    QProcess process;
    process.start(fixtures::binaryPath(QStringLiteral("src/publisher/ruvo-publisher")), args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    // Closing is left to the destructor: by the time the caller has the path, the bytes are on
    // disk for the tool to read. A file of the same name is overwritten.
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

} // namespace

// The tool's package is what the program installs: made from files, unpacked with the keys of the
// library's settings, installed and found by a word of its pages.
TEST(PackageCommand, MakesAPackageThatInstalls)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("library"));
    ASSERT_EQ(tool({QStringLiteral("create"), home}).exitCode, 0);
    QImage cover(30, 40, QImage::Format_RGB32);
    cover.fill(Qt::darkRed);
    // The picture is encoded in memory, then saved by the same helper as the other input files.
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    cover.save(&jpeg, "JPEG");
    const QString coverFile = write(dir, QStringLiteral("cover.jpg"), jpeg.data());
    // Two texts make two pages; the page count and the search further down both rely on this.
    const QString pdfFile = write(dir, QStringLiteral("book.pdf"),
                                  fixtures::makePdf({QStringLiteral("کاروان شتر"), QStringLiteral("صحرای خاموش")}));
    // The title has quotes, and the abstract a semicolon and a line break, the characters most
    // likely to upset a line of fields parted by semicolons or a database statement.
    const QString metaFile = write(dir, QStringLiteral("meta.json"), QJsonDocument(QJsonObject{
        {QStringLiteral("key"), 12}, {QStringLiteral("title"), QStringLiteral("سفرنامه‌ی 'شرق'")},
        {QStringLiteral("kind"), 2}, {QStringLiteral("vol"), 1}, {QStringLiteral("subtitle"), QStringLiteral("بخش یکم")},
        {QStringLiteral("size"), QStringLiteral("وزیری")}, {QStringLiteral("pyear"), QStringLiteral("1402")},
        {QStringLiteral("abstract"), QStringLiteral("سفری؛ با ; و\nسطر دوم")}}).toJson());
    const QString package = dir.filePath(QStringLiteral("travel.pkg"));

    const ToolResult made = tool({QStringLiteral("package"), home, QStringLiteral("--meta"), metaFile, QStringLiteral("--pdf"), pdfFile,
                           QStringLiteral("--cover"), coverFile, QStringLiteral("--out"), package,
                           QStringLiteral("--update-no"), QStringLiteral("0101")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // The tool prints the package's line of offer, with fields parted by semicolons. Were the
    // abstract's semicolon to get into it unescaped, the count of 14 would be wrong.
    const QStringList line = made.out.trimmed().split(QLatin1Char(';'));
    ASSERT_EQ(line.size(), 14) << made.out.toStdString();
    EXPECT_EQ(line.at(1), QStringLiteral("0101"));
    EXPECT_EQ(line.at(2), QStringLiteral("12"));
    EXPECT_EQ(line.at(8), QStringLiteral("2"));  // pages, from the PDF
    // The size in the line must be that of the finished file, in bytes.
    EXPECT_EQ(line.at(11), QString::number(QFile(package).size()));
    // With --out the line holds just the file name after a slash, not the folder it was written
    // to.
    EXPECT_EQ(line.at(13), QStringLiteral("/travel.pkg"));
    // The tool's working folder must be gone from beside the package; the filter asks for hidden
    // folders because the name starts with a dot.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".ruvo-package-*")}, QDir::Dirs | QDir::Hidden).isEmpty());

    const LibraryHome library(home);
    // Has to outlive the installation below, since the folder and what was unpacked into it are
    // deleted with this object.
    QTemporaryDir work;
    const auto unpacked = packageformat::unpack(package, PackageSecrets::fromSettings(library.settingsFile()), work.path());
    // The abstract comes back out of the package whole, with its semicolon and line break.
    EXPECT_EQ(unpacked.info.abstraction, QStringLiteral("سفری؛ با ; و\nسطر دوم"));
    EXPECT_EQ(unpacked.info.size, QStringLiteral("وزیری"));
    // The order repeats what the package was made with: key 12, update number 0101 and kind 2,
    // with the title as the line of offer gives it.
    PackageOrder order;
    order.bookID = 12;
    order.updateno = QStringLiteral("0101");
    order.booktitle = line.at(3);
    order.kind = 2;
    auto db = openLibrary(library);
    PackageInstaller installer(*db);
    ASSERT_EQ(installer.install(unpacked, order), PackageInstaller::Installed) << installer.lastError().toStdString();
    // Closes this process's connection before the tool opens the same library. The installer
    // refers to the database and must not be used from here on.
    db.reset();

    // The word stands on the second page only, so a hit shows that the text of later pages was
    // indexed too.
    const ToolResult found = tool({QStringLiteral("search"), home, QStringLiteral("صحرای")});
    EXPECT_TRUE(found.out.contains(QStringLiteral("12\t2\t"))) << found.out.toStdString();
    // The shown title is put together from three fields: the title, volume 1 in brackets and the
    // subtitle.
    EXPECT_TRUE(found.out.contains(QStringLiteral("سفرنامه‌ی 'شرق' (ج 1) بخش یکم"))) << found.out.toStdString();
}

// A package needs the publication's key (the update service's records keep it in 31 bits), its
// PDF and its cover; without any of them nothing is written.
TEST(PackageCommand, RefusesIncompleteInput)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("library"));
    ASSERT_EQ(tool({QStringLiteral("create"), home}).exitCode, 0);
    const QString pdfFile = write(dir, QStringLiteral("book.pdf"), fixtures::makePdf({QStringLiteral("متن")}));
    QImage picture(30, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString cover = dir.filePath(QStringLiteral("cover.jpg"));
    ASSERT_TRUE(picture.save(cover, "JPEG"));
    const QString hugePdf = dir.filePath(QStringLiteral("huge.pdf"));
    {
        // The inner block closes the file before the tool is run on it. Its size is 1 << 30, or
        // 1073741824 bytes.
        QFile huge(hugePdf); // sparse: no disk is used
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
    }
    // Shared by the rows whose metadata is in order, so that the cover or the PDF is the one thing
    // wrong there.
    const QJsonObject keyed{{QStringLiteral("title"), QStringLiteral("کتاب")}, {QStringLiteral("key"), 12}};
    // Each row has a single fault and a word its message must contain. The key 2147483648 is 2 to
    // the power 31, one more than 31 bits can hold.
    const struct { const char *name; QJsonObject json; QString pdf; bool withCover; QString says; } cases[] = {
        {"no key", QJsonObject{{QStringLiteral("title"), QStringLiteral("بی کلید")}}, pdfFile, true, QStringLiteral("key")},
        {"key past 31 bits", QJsonObject{{QStringLiteral("title"), QStringLiteral("کتاب")},
                                         {QStringLiteral("key"), 2147483648.0}}, pdfFile, true, QStringLiteral("key")},
        {"no cover", keyed, pdfFile, false, QStringLiteral("--cover")},
        {"PDF too large", keyed, hugePdf, true, QStringLiteral("بزرگ")},
    };
    // The rows use the same output path, so a package left by one of them would also fail the rows
    // after it.
    for (const auto &c : cases) {
        QStringList args = {QStringLiteral("package"), home, QStringLiteral("--meta"),
                            write(dir, QStringLiteral("meta.json"), QJsonDocument(c.json).toJson()),
                            QStringLiteral("--pdf"), c.pdf, QStringLiteral("--out"), dir.filePath(QStringLiteral("x.pkg"))};
        if (c.withCover)
            args << QStringLiteral("--cover") << cover;
        const ToolResult run = tool(args);
        // Bad input ends with 1, unlike a malformed command line, for which the tool's other tests
        // expect 2.
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.err.contains(c.says)) << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.pkg")))) << c.name;
    }
}

// Without --out the package goes into the library's service folder and its line on offer, so
// that `serve` offers it; a package made again replaces its line instead of adding one.
TEST(PackageCommand, PutsThePackageOnOfferInTheServiceFolder)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("library"));
    ASSERT_EQ(tool({QStringLiteral("create"), home}).exitCode, 0);
    QImage cover(30, 40, QImage::Format_RGB32);
    cover.fill(Qt::darkGreen);
    cover.save(dir.filePath(QStringLiteral("cover.jpg")), "JPEG");
    const QString pdfFile = write(dir, QStringLiteral("book.pdf"), fixtures::makePdf({QStringLiteral("برگ")}));
    // Makes a package for a key with metadata of its own and the same PDF and cover. Anything in
    // extra goes at the end of the command.
    auto package = [&](int key, const QStringList &extra) {
        const QString meta = write(dir, QStringLiteral("meta%1.json").arg(key), QJsonDocument(QJsonObject{
            {QStringLiteral("key"), key}, {QStringLiteral("title"), QStringLiteral("کتاب %1").arg(key)}}).toJson());
        return tool(QStringList{QStringLiteral("package"), home, QStringLiteral("--meta"), meta, QStringLiteral("--pdf"),
                                pdfFile, QStringLiteral("--cover"), dir.filePath(QStringLiteral("cover.jpg"))}
                    + extra);
    };
    const QString service = QDir(home).filePath(QStringLiteral("service"));
    // Reads the list afresh at each call, so it shows the state after the latest run. Lines end in
    // CR LF, and the empty piece after the last one is dropped.
    auto offers = [&] {
        QFile file(QDir(service).filePath(QStringLiteral("offers.txt")));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };

    // Key 12 is packaged, then 13, then 12 again. The repeated one loses its old line and gets a
    // new one at the end, so 13 comes first in the list.
    ASSERT_EQ(package(12, {}).exitCode, 0);
    ASSERT_EQ(package(13, {QStringLiteral("--update-no"), QStringLiteral("0131")}).exitCode, 0);
    const ToolResult again = package(12, {});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    const QStringList lines = offers();
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    // The default file name is the key, a hyphen and the update number: 13 with 0131 gives
    // 13-0131.pkg.
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(";/applications/Ruvo/packages/13-0131.pkg")));
    EXPECT_EQ(lines.at(1), again.out.trimmed());
    // Without --update-no the key serves as the update number too, hence 12 in both fields and
    // 12-12.pkg as the name.
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("12;12;12;")));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(";/applications/Ruvo/packages/12-12.pkg")));
    // Field 11, counted from 0, must match the package now on disk, not the one it replaced.
    EXPECT_EQ(lines.at(1).section(QLatin1Char(';'), 11, 11),
              QString::number(QFileInfo(QDir(service).filePath(QStringLiteral("packages/12-12.pkg"))).size()));

    // A name that could leave the packages folder is refused and nothing changes.
    EXPECT_EQ(package(14, {QStringLiteral("--name"), QStringLiteral("../x.pkg")}).exitCode, 1);
    EXPECT_EQ(offers(), lines);
    // Three packages were made but two files remain, because the second package for key 12 took
    // the place of the first.
    EXPECT_EQ(QDir(QDir(service).filePath(QStringLiteral("packages"))).entryList(QDir::Files).size(), 2);
}
