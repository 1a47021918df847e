/*
 * Checks the package format from its smallest parts up to whole packages. The first tests pin the
 * passwords, the scrambler, the base64 decoder and the book record on their own, with values
 * worked out beforehand, so a fault in one of them shows there first. The later tests send a
 * package through pack and unpack, then feed unpack packages with one thing spoiled at a time and
 * expect a RuvoError. The last test alters the headers of a ZIP file by hand to make an entry lie
 * about its size.
 */
#include "data/ruvoerror.h"
#include "packagefixtures.h"
#include "support/fixtures.h"
#include "updates/core/base64stream.h"
#include "updates/core/bytescrambler.h"
#include "updates/core/packageformat.h"
#include "updates/core/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace packagefixtures;

namespace {

// Fixed values make each run scramble the same way. The two texts have 16 and 18 characters, the
// same lengths as the ones the settings test expects to be made.
PackageSecrets secrets(quint16 multiplier = 0x3A1D, quint16 addend = 0x1234, quint16 start = 0xBEEF)
{
    PackageSecrets s;
    s.outerText = "Outer-text-16chr";
    s.innerText = "Inner-text-18chars";
    s.multiplier = multiplier;
    s.addend = addend;
    s.start = start;
    return s;
}

} // namespace

TEST(PackageSecrets, PasswordsAreUppercaseMd5OfTheTexts)
{
    // The hex digits themselves serve as the password text, so their case matters: lower-case
    // digits would be a different password.
    EXPECT_EQ(md5Hex(""), QByteArray("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(md5Hex("abc"), QByteArray("900150983CD24FB0D6963F7D28E17F72"));
}

TEST(PackageSecrets, SettingsKeepOneSetOfValues)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ruvo.ini"));
    // This has to come first: ensureInSettings writes the values, and after that the same file can
    // be read without an error.
    EXPECT_THROW(PackageSecrets::fromSettings(file), RuvoError);
    const PackageSecrets made = PackageSecrets::ensureInSettings(file);
    EXPECT_EQ(made.outerText.size(), 16);
    EXPECT_EQ(made.innerText.size(), 18);
    // The second call must find the values of the first one. If it made new ones, packages packed
    // with the old values could no longer be opened.
    const PackageSecrets again = PackageSecrets::ensureInSettings(file);
    EXPECT_EQ(again.outerText, made.outerText);
    // The start value is read through fromSettings, so this also covers the numbers and the second
    // way into the file.
    EXPECT_EQ(PackageSecrets::fromSettings(file).start, made.start);
    // The texts are not stored as they are.
    EXPECT_FALSE(readFile(file).contains(made.outerText));
}

// Worked by hand from the rule: o = b XOR high(k); k = ((plain + low(k)) mod 256) * M + A.
TEST(ByteScrambler, FollowsTheRunningKeyOfThePlainBytes)
{
    // The small multiplier and addend keep the running key easy to work by hand, and a start with
    // a different high and low byte shows which half is used for what.
    const PackageSecrets s = secrets(3, 5, 0x0102);
    QByteArray bytes("\x10\x20", 2);
    ByteScrambler(s, ByteScrambler::Scramble).apply(bytes);
    // k = 0x0102: 0x10 ^ 0x01 = 0x11; k = ((0x10 + 0x02) % 256) * 3 + 5 = 0x3B -> 0x20 ^ 0x00.
    EXPECT_EQ(bytes, QByteArray("\x11\x20", 2));
    // Going back, the key must advance on the recovered byte, not on the scrambled one: 0x11 ^
    // 0x01 gives 0x10, which leads to the same next key 0x3B. Advancing on 0x11 would give 0x3E.
    ByteScrambler(s, ByteScrambler::Unscramble).apply(bytes);
    EXPECT_EQ(bytes, QByteArray("\x10\x20", 2));
}

TEST(ByteScrambler, PiecesOfAnySizeGiveTheSameBytes)
{
    QByteArray plain(100000, Qt::Uninitialized);
    // The cast keeps the low eight bits. i * 7 alone would repeat every 256 bytes; adding i / 251
    // shifts the pattern, so a piece that is misplaced or done twice is not hidden by equal data.
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = char(i * 7 + i / 251);
    QByteArray whole = plain;
    ByteScrambler(secrets(), ByteScrambler::Scramble).apply(whole);
    QByteArray pieces = plain;
    // One object is used for all the pieces, because the running key has to carry over from one
    // apply call to the next. The whole-buffer calls use a new object each, which begins at the
    // start value again.
    ByteScrambler scrambler(secrets(), ByteScrambler::Scramble);
    // The piece sizes run 1, 4, 13, 40, 121, 364, 1093, 3280, 1643 and so on, so the cuts fall at
    // uneven places. The position moves by the old step before the next one is worked out, the
    // added 1 keeps a step from being zero, and qMin shortens the last piece to what is left.
    for (int at = 0, step = 1; at < pieces.size(); at += step, step = step * 3 % 4099 + 1)
        scrambler.apply(pieces.data() + at, qMin<qint64>(step, pieces.size() - at));
    EXPECT_EQ(pieces, whole);
    ByteScrambler(secrets(), ByteScrambler::Unscramble).apply(whole);
    EXPECT_EQ(whole, plain);
}

TEST(Base64Decoder, DecodesStrictly)
{
    // The expected bytes count only where ok is true; for refused texts they are a filler and are
    // not compared.
    struct Case { const char *text; bool ok; const char *bytes; };
    const Case cases[] = {
        {"", true, ""},
        {"QUJD", true, "ABC"},
        {"QUI=", true, "AB"},
        {"QQ==", true, "A"},
        {"QU\r\nJD\n", true, "ABC"},   // line breaks anywhere
        {"QUJ", false, ""},            // ends inside a group
        {"QQ=", false, ""},            // padding cut short
        {"QQ==QUJD", false, ""},       // data after the padding
        {"Q===", false, ""},
        {"QU JD", false, ""},          // the old decoder stopped here silently
        {"QU*D", false, ""},
        {"QUJD-", false, ""},
    };
    for (const Case &c : cases) {
        Base64Decoder decoder;
        QByteArray out;
        const QByteArray text(c.text);
        // Fed one character at a time, as pieces may split anywhere.
        bool ok = true;
        // feed stands before "&& ok" so that it still runs after a refusal. A later good character
        // can then not turn a refused text back into an accepted one.
        for (char ch : text)
            ok = decoder.feed(&ch, 1, &out) && ok;
        // Some faults show only here: each character of "QUJ" is valid, and that the group lacks
        // its fourth one is known only when the text ends.
        ok = decoder.finish() && ok;
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(out, QByteArray(c.bytes)) << c.text;
    }
}

TEST(BookInfo, ReadsTheRecordOfThePart)
{
    // The last four fields are read only when ok is true, so refused records leave them empty.
    struct Case { QString record; bool ok; QString isbn; QString abstract; QString size; int vol; };
    // The first eight fields, each closed by its semicolon, so every case that uses this text
    // begins at the volume. With all fields present a record has thirteen semicolons; further ones
    // belong to the abstract, as in "a;b;c".
    const QString head = QStringLiteral("عنوان;زیر;ناشر;نویسنده;1392;تهران;1;1000;");
    const Case cases[] = {
        {head + QStringLiteral("2;120;1;4;978;چکیده"), true, QStringLiteral("978"), QStringLiteral("چکیده"), QStringLiteral("پالتویی"), 2},
        {head + QStringLiteral("0;120;1;0;978;a;b;c"), true, QStringLiteral("978"), QStringLiteral("a;b;c"), QString(), 0},
        // Twelve ";": the ISBN is empty and the rest is the abstract.
        {head + QStringLiteral("0;120;1;3;چکیده"), true, QString(), QStringLiteral("چکیده"), QStringLiteral("رقعی"), 0},
        {head + QStringLiteral(";120;1;3;978;x"), false, {}, {}, {}, 0},     // empty volume
        {head + QStringLiteral("2;12a;1;3;978;x"), false, {}, {}, {}, 0},    // pages not a number
        {head + QStringLiteral("2;120;70000;3;978;x"), false, {}, {}, {}, 0}, // kind out of range
        {QStringLiteral("only a title"), false, {}, {}, {}, 0},
    };
    for (const Case &c : cases) {
        const auto info = BookInfo::parse(toCodePage1256(c.record));
        // A fatal check, as the lines below read through info. Records that are rightly refused
        // have nothing more to compare and are passed over.
        ASSERT_EQ(bool(info), c.ok) << qPrintable(c.record);
        if (!info)
            continue;
        EXPECT_EQ(info->title, QStringLiteral("عنوان"));
        EXPECT_EQ(info->isbn, c.isbn);
        EXPECT_EQ(info->abstraction, c.abstract);
        EXPECT_EQ(info->size, c.size);
        EXPECT_EQ(info->vol, c.vol);
        EXPECT_EQ(info->pages, 120);
    }
}

// The record is compared after a trip through bytes, since the one-byte code page is where letters
// could be lost or changed.
TEST(BookInfo, RecordRoundTripsThroughCodePage1256)
{
    const BookInfo info = sampleInfo();
    const QByteArray record = info.toRecord();
    const auto back = BookInfo::parse(record);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, info.title);          // ZWNJ, Persian yeh and keheh kept
    EXPECT_EQ(back->abstraction, info.abstraction);
    EXPECT_EQ(back->size, info.size);
    // Compared with a literal, so sampleInfo has to keep a tiraj of 1100 for this to hold.
    EXPECT_EQ(back->tiraj, 1100);

    // Persian digits have no byte of their own: the code page's best fit gives ASCII digits.
    BookInfo digits = info;
    digits.pubyear = QStringLiteral("۱۴۰۲");
    EXPECT_EQ(BookInfo::parse(digits.toRecord())->pubyear, QStringLiteral("1402"));

    BookInfo bad = info;
    // A semicolon in a field before the abstract would shift all the fields after it when the
    // record is read back, so writing refuses it.
    bad.publisher = QStringLiteral("a;b");
    EXPECT_THROW(bad.toRecord(), RuvoError);
    // Starts again from the good record, so that the title is the only reason left to refuse.
    // These letters have no byte in the code page and no best fit, and are refused rather than
    // replaced.
    bad = info;
    bad.title = QStringLiteral("中文");
    EXPECT_THROW(bad.toRecord(), RuvoError);
}

TEST(PackageFormat, PackedPackageUnpacksToTheSameParts)
{
    QTemporaryDir dir;
    const QByteArray pdf = fixtures::makePdf({QStringLiteral("صفحه‌ی یکم"), QStringLiteral("صفحه‌ی دوم")});
    const QString pdfFile = writeFile(dir.filePath(QStringLiteral("book.pdf")), pdf);
    const QString coverFile = writeFile(dir.filePath(QStringLiteral("art.jpg")), jpeg());
    const QString package = dir.filePath(QStringLiteral("out.package"));
    const PackageSecrets s = secrets();
    packageformat::pack(pdfFile, coverFile, sampleInfo(), s, dir.path(), package);

    // The outer layer is scrambled: no ZIP signature at the start.
    EXPECT_FALSE(readFile(package).startsWith("PK"));

    // unpack gets a folder of its own, because dir already holds book.pdf, art.jpg and the
    // package; the listing at the end must show only what unpack left behind.
    QDir().mkpath(dir.filePath(QStringLiteral("work")));
    const auto unpacked = packageformat::unpack(package, s, dir.filePath(QStringLiteral("work")));
    // The PDF comes back as a file together with its size, while the cover and the record come
    // back in memory.
    EXPECT_EQ(readFile(unpacked.pdfFile), pdf);
    EXPECT_EQ(unpacked.pdfSize, pdf.size());
    EXPECT_EQ(unpacked.cover, jpeg());
    EXPECT_EQ(unpacked.info.title, sampleInfo().title);
    EXPECT_EQ(unpacked.info.abstraction, sampleInfo().abstraction);
    // Only the PDF is left in the work folder.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("work"))).entryList(QDir::Files), QStringList{QStringLiteral("book.pdf")});
}

// Every kind of broken package fails with a reason, never with a partial result.
TEST(PackageFormat, BrokenPackagesFailToUnpack)
{
    const PackageSecrets s = secrets();
    const QByteArray pdf = fixtures::makePdf({QStringLiteral("متن")});
    // Only one bit in the high byte of the start differs, 0xBFEF instead of 0xBEEF. A leading 'P'
    // (0x50) is stored as 0xEE and read back as 0x51, and the wrong byte then spoils the key for
    // the bytes after it.
    PackageSecrets otherScrambler = s;
    otherScrambler.start ^= 0x0100;
    // The scrambler values stay right here, so the reader gets past that layer and fails at the
    // password of the outer ZIP.
    PackageSecrets otherOuter = s;
    otherOuter.outerText = "another-text-16c";

    // spoil changes the layers before they are packed, spoilBytes changes the finished file, and
    // an empty function means that step is skipped. Packages are always built with s; readWith is
    // what unpack is given.
    struct Case
    {
        const char *name;
        std::function<void(Layers &)> spoil;
        std::function<void(QByteArray &)> spoilBytes;
        PackageSecrets readWith;
    };
    // The "whole" case is the control: it shows that buildPackage makes a package unpack accepts,
    // so the other cases fail because of their damage and not because of how they were built.
    const Case cases[] = {
        {"whole", {}, {}, s},
        {"truncated", {}, [](QByteArray &b) { b.truncate(b.size() / 2); }, s},
        {"empty", {}, [](QByteArray &b) { b.clear(); }, s},
        {"other scrambler values", {}, {}, otherScrambler},
        {"wrong outer password", {}, {}, otherOuter},
        {"wrong inner password", [](Layers &l) { l.innerPassword = md5Hex("nope"); }, {}, s},
        {"no book.enc", [](Layers &l) { l.outerEntry = QStringLiteral("other.enc"); }, {}, s},
        {"damaged base64", [](Layers &l) { l.editText = [](QByteArray &t) { t[t.size() / 2] = '*'; }; }, {}, s},
        {"cut base64", [](Layers &l) { l.editText = [](QByteArray &t) { t.chop(3); }; }, {}, s},
        {"missing art.jpg", [](Layers &l) { l.inner.remove(QStringLiteral("art.jpg")); }, {}, s},
        {"missing book.pdf", [](Layers &l) { l.inner.remove(QStringLiteral("book.pdf")); }, {}, s},
        {"missing data.csv", [](Layers &l) { l.inner.remove(QStringLiteral("data.csv")); }, {}, s},
        {"cover not a JPEG", [](Layers &l) { l.inner[QStringLiteral("art.jpg")] = QByteArray("\x89PNG\r\n\x1a\n", 8); }, {}, s},
        {"non-numeric field", [](Layers &l) { l.inner[QStringLiteral("data.csv")] = "t;s;p;a;1392;x;1;1000;2;12x;1;3;isbn;abs"; }, {}, s},
        {"zip bomb", [](Layers &l) { l.inner[QStringLiteral("book.pdf")] = QByteArray(30 * 1024 * 1024, '\0'); }, {}, s},
        {"too many entries", [](Layers &l) {
             // The twenty extra entries stand beside the ones a package needs, which are all still
             // there, so their number is the only thing wrong.
             for (int i = 0; i < 20; ++i)
                 l.inner[QStringLiteral("x%1").arg(i)] = "x";
         }, {}, s},
    };
    for (const Case &c : cases) {
        // Each case gets a new folder and new layers, so the damage of one case does not reach the
        // next.
        QTemporaryDir dir;
        Layers layers = wholeLayers(s, pdf);
        if (c.spoil)
            c.spoil(layers);
        QString package = buildPackage(dir.path(), s, layers);
        if (c.spoilBytes) {
            QByteArray bytes = readFile(package);
            c.spoilBytes(bytes);
            writeFile(package, bytes);
        }
        const QString work = dir.filePath(QStringLiteral("work"));
        QDir().mkpath(work);
        // Made into a QByteArray so that the text is compared and not the two pointers.
        const bool whole = QByteArray(c.name) == "whole";
        try {
            // Returning and throwing are both outcomes to judge, so each branch checks against
            // whole. Only a RuvoError counts as a refusal; an exception of another type leaves the
            // test body and fails the test.
            packageformat::unpack(package, c.readWith, work);
            EXPECT_TRUE(whole) << c.name << " unpacked";
        } catch (const RuvoError &e) {
            EXPECT_FALSE(whole) << c.name << ": " << e.what();
        }
    }
}

// An entry whose data is longer than its headers say is cut off at the declared size.
TEST(PackageFormat, AnEntryThatUnderstatesItsSizeIsRefused)
{
    const PackageSecrets s = secrets();
    QTemporaryDir dir;
    const QString zipFile = dir.filePath(QStringLiteral("liar.zip"));
    {
        // The inner block ends the writer before the file is read back and changed.
        ZipWriter writer(zipFile);
        writer.addBytes(QStringLiteral("data.csv"), QByteArray(5000, 'a'), s.innerPassword());
        writer.close();
    }
    QByteArray bytes = readFile(zipFile);
    // Uncompressed size: offset 22 of the local header and 24 of the central one.
    const int central = bytes.indexOf("PK\x01\x02");
    // The first entry's local header is at offset 0, so the central header must lie further on; -1
    // would mean that its signature was not found, and the offsets below would be wrong.
    ASSERT_GT(central, 0);
    // Both headers must tell the same lie. Sizes are stored lowest byte first: 5000 is 88 13 00
    // 00, and writing 10 00 over the first two bytes makes it 16, as the upper two are zero
    // already.
    for (int at : {22, central + 24}) {
        bytes[at] = char(0x10);
        bytes[at + 1] = char(0x00);
    }
    writeFile(zipFile, bytes);
    try {
        ZipReader reader(zipFile, 4);
        // The reader believes the headers at this point; the mismatch can only show once the data
        // is unpacked.
        EXPECT_EQ(reader.entrySize(QStringLiteral("data.csv")), 16);
        reader.extract(QStringLiteral("data.csv"), s.innerPassword(), 1000);
        // Reached only when extract returns, which is the failure this test looks for.
        ADD_FAILURE() << "an entry longer than declared was read";
    } catch (const RuvoError &) {
    }
}
