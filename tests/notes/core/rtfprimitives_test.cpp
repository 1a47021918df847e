/*
 * Checks the building blocks of RTF output by comparing exact bytes: escaped text, the colour and
 * font tables, and a pass that corrects RTF for right-to-left text. The tests are independent, and
 * each table object keeps its entries only within its own test.
 */
#include "notes/core/rtfprimitives.h"

#include <gtest/gtest.h>

namespace {

TEST(RtfText, EscapesWithCodePageFallback)
{
    const struct
    {
        const char16_t *text;
        const char *rtf;
    } cases[] = {
        {u"plain", "plain"},
        {u"a\\b{c}", "a\\\\b\\{c\\}"},
        {u"x\ty", "x\\tab y"},
        // Persian letters: the Unicode escape and the code page 1256 byte.
        {u"\u0628\u067E", "\\u1576\\'c8\\u1662\\'81"},
        // Yeh U+06CC has a best-fit byte; a letter outside the code page falls back to '?'.
        {u"\u06CC\u4E2D", "\\u1740\\'ed\\u20013\\'3f"},
        // Units above 32767 are written negative, as RTF counts them.
        {u"\uFEFB", "\\u-261\\'3f"},
        {u"\U0001D400", "\\u-10187\\'3f\\u-9216\\'3f"},
        {u"a\u0001b", "ab"},
    };
    // Escapes are made per UTF-16 unit, less 65536 when above 32767: U+FEFB is 65275 and gives
    // -261, and U+1D400 gives two escapes, one for each surrogate. The space after \tab ends the
    // control word and is not text. The control character U+0001 is dropped.
    for (const auto &c : cases)
        EXPECT_EQ(rtf::text(QString::fromUtf16(c.text)), QByteArray(c.rtf));
}

TEST(RtfTables, ReuseEntries)
{
    // Indices start at 1 because the group opens with an empty entry, the lone semicolon, which is
    // entry 0 and stands for the automatic colour.
    rtf::ColourTable colours;
    EXPECT_EQ(colours.index(0xff0000), 1);
    EXPECT_EQ(colours.index(0x00ff00), 2);
    EXPECT_EQ(colours.index(0xff0000), 1);
    EXPECT_EQ(colours.group(), QByteArray("{\\colortbl;\\red255\\green0\\blue0;"
                                          "\\red0\\green255\\blue0;}"));
    // Fonts have no such reserved entry, so they count from 0, matching \f0 in the group.
    rtf::FontTable fonts;
    EXPECT_EQ(fonts.index(QStringLiteral("Vazirmatn")), 0);
    EXPECT_EQ(fonts.index(QStringLiteral("B Lotus")), 1);
    EXPECT_EQ(fonts.index(QStringLiteral("Vazirmatn")), 0);
    EXPECT_EQ(fonts.group(), QByteArray("{\\fonttbl{\\f0\\fnil\\fcharset178 Vazirmatn;}"
                                        "{\\f1\\fnil\\fcharset178 B Lotus;}}"));
}

TEST(RtfCorrections, RightToLeftForWordAndLibreOffice)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1256 x}", "{\\rtf1\\fbidis\\ansi\\ansicpg1256 x}"},
        {"  \r\n{\\RTF1\\ANSI\\deff0}\r\n", "{\\rtf1\\fbidis\\ansi\\deff0}"},
        {"\\pard\\qr\\ri0\\rtlpar a\\par\\pard\\QR\\RI0\\RTLPAR b",
         "\\pard\\rtlpar\\qr\\ri0 a\\par\\pard\\rtlpar\\qr\\ri0 b"},
        {"\\pard\\ql\\li0\\ltrpar a", "\\pard\\ql\\li0\\ltrpar a"},
    };
    // \fbidis goes in right after \rtf1, and \rtlpar moves ahead of \qr wherever the pair occurs.
    // The control words come out in lower case and white space around the document is removed.
    // Left-to-right paragraphs stay as they are.
    for (const auto &c : cases)
        EXPECT_EQ(rtf::correctForRightToLeft(QByteArray(c.in)), QByteArray(c.out)) << c.in;
}

} // namespace
