#include "updates/core/updatereply.h"

#include <gtest/gtest.h>

namespace {

using updatereply::parse;
using updatereply::parseLine;
using updatereply::splitLines;

QString qs(const char *utf8) { return QString::fromUtf8(utf8); }

UpdateRecord fullRow()
{
    UpdateRecord row;
    row.id = 1;
    row.updateNo = QStringLiteral("101");
    row.bookId = 57;
    row.bookTitle = qs("باغ");
    row.bookSubtitle = qs("جلد دوم");
    row.vol = 2;
    row.pubYear = QStringLiteral("1392");
    row.edition = 1;
    row.pages = 120;
    row.kind = 1;
    row.fileSize = 1048576;
    row.ver = QStringLiteral("1.0");
    row.filePath = QStringLiteral("/p/57.pkg");
    return row;
}

const char kFullLine[] = "1;101;57;باغ;جلد دوم;2;1392;1;120;1;whatever;1048576;1.0;/p/57.pkg";

TEST(UpdateReply, FourteenFieldsFillEveryColumnAndTheEleventhIsKeptNowhere)
{
    const auto row = parseLine(qs(kFullLine));
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, fullRow());
    EXPECT_FALSE(row->ok);
}

TEST(UpdateReply, LinesOfOtherShapes)
{
    struct Case
    {
        QString line;
        std::function<void(UpdateRecord &)> expect; // changes to an empty row
    } cases[] = {
        {qs("1;2;3;"), [](UpdateRecord &r) { r.id = 1; r.updateNo = QStringLiteral("2"); r.bookId = 3; }},
        {qs("/p/9.pkg"), [](UpdateRecord &r) { r.filePath = QStringLiteral("/p/9.pkg"); }},
        // fifteen fields: field 14 ignored, field 15 the path
        {qs("1;101;57;t;s;2;1392;1;120;1;x;10;v;IGNORED;/p/15.pkg"),
         [](UpdateRecord &r) {
             r.id = 1; r.updateNo = QStringLiteral("101"); r.bookId = 57;
             r.bookTitle = QStringLiteral("t"); r.bookSubtitle = QStringLiteral("s"); r.vol = 2;
             r.pubYear = QStringLiteral("1392"); r.edition = 1; r.pages = 120; r.kind = 1;
             r.fileSize = 10; r.ver = QStringLiteral("v"); r.filePath = QStringLiteral("/p/15.pkg");
         }},
        // twelve ";": ver stays empty, the rest is the path
        {qs(";;;;;;;;;;;;/p"), [](UpdateRecord &r) { r.filePath = QStringLiteral("/p"); }},
        // empty numbers stay unset, blanks around numbers are allowed
        {qs(" 7 ;;;;;;; ;-3;65535;;9223372036854775807;"),
         [](UpdateRecord &r) { r.id = 7; r.pages = -3; r.kind = 65535; r.fileSize = 9223372036854775807LL; }},
        // widths: 60 characters of title keep 50, a five-digit year keeps four, updateno five
        {qs(";1234567;;") + QString(60, QChar(0x062F)) + qs(";;;13920;;;;;;123456;"),
         [](UpdateRecord &r) {
             r.updateNo = QStringLiteral("12345");
             r.bookTitle = QString(50, QChar(0x062F));
             r.pubYear = QStringLiteral("1392");
             r.ver = QStringLiteral("12345");
         }},
        // ANSI columns keep what code page 1256 keeps: presentation forms fold, CJK becomes "?"
        {qs(";\xef\xba\x8e\xe4\xb8\x80;;;;;;;;;;;;/\xd8\xa8.pkg"),
         [](UpdateRecord &r) { r.updateNo = qs("ا?"); r.filePath = qs("/ب.pkg"); }},
        // a title is never cut through a surrogate pair
        {qs(";;;") + QString(49, QLatin1Char('a')) + qs("\xf0\x9f\x93\x96;"),
         [](UpdateRecord &r) { r.bookTitle = QString(49, QLatin1Char('a')); }},
    };
    for (const Case &c : cases) {
        UpdateRecord expected;
        c.expect(expected);
        const auto row = parseLine(c.line);
        ASSERT_TRUE(row) << c.line.toStdString();
        EXPECT_EQ(*row, expected) << c.line.toStdString();
    }
}

TEST(UpdateReply, ALineThatCannotBecomeARowIsDroppedWhole)
{
    const char *lines[] = {
        "",
        "   ",
        "x;101;57;t;;;;;;;;;;/p",             // id not a number
        "1;101;2147483648;t;;;;;;;;;;/p",     // bookID past 32 bits
        "1;101;57;t;;32768;;;;;;;;/p",        // vol past 16 bits
        "1;101;57;t;;;;;;-1;;;;/p",           // kind is unsigned
        "1;101;57;t;;;;;;65536;;;;/p",
        "1;101;57;t;;;;;;;;1e6;;/p",          // filesize not decimal
        "1;101;57;t;;;;;;;;9223372036854775808;;/p",
        "1;101;57;t;;;;1.5;;;;;;/p",
        "1;101;57;t;;;;;۱۲۰;;;;;/p",          // Persian digits are not the service's form
        "1;101;57;t;;;;;+;;;;;/p",
    };
    for (const char *line : lines)
        EXPECT_FALSE(parseLine(qs(line))) << line;
    // Text columns take anything, including what a number column would refuse.
    EXPECT_TRUE(parseLine(qs("1;abc;57;x;y;;abcd;;;;not a number;;zz;/p")));
}

TEST(UpdateReply, LinesEndAtCrLfLoneCrOrLoneLf)
{
    const struct
    {
        QByteArray body;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\rc\nd", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {"a\r\n", {QStringLiteral("a")}},
        {"a\n\nb\n", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"a\n\r\nb", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"\xef\xbb\xbf" "a", {QStringLiteral("a")}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitLines(c.body), c.lines) << c.body.toStdString();
}

TEST(UpdateReply, InstalledUpdatesAreLeftOutAndBadLinesSkipped)
{
    const QByteArray body = QByteArray(kFullLine) + "\r\n"
        + "2;102;58;second;;;;;;;;;;/p/58\r\n"
        + "\r\n"                                   // blank line inside the reply
        + "3;103;bad;third;;;;;;;;;;/p/59\n"       // dropped whole
        + "4;102;60;again;;;;;;;;;;/p/60\r";       // same updateno, not installed: kept
    std::vector<UpdateRecord> rows = parse(body, {});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], fullRow());
    EXPECT_EQ(rows[1].bookTitle, QStringLiteral("second"));
    EXPECT_EQ(rows[2].bookTitle, QStringLiteral("again"));

    rows = parse(body, {QStringLiteral("101")});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].updateNo, QStringLiteral("102"));
    // The test is exact: "10" or " 101" installed does not hide "101".
    EXPECT_EQ(parse(body, {QStringLiteral("10"), QStringLiteral(" 101")}).size(), 3u);
}

TEST(UpdateReply, AtMostMaxRowsAreRead)
{
    QByteArray body;
    for (int i = 0; i < updatereply::maxRows + 5; ++i)
        body += "/p\n";
    EXPECT_EQ(parse(body, {}).size(), size_t(updatereply::maxRows));
}

} // namespace
