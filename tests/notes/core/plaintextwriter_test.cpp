/*
 * Checks how a paragraph is cut into lines and how a whole note becomes the bytes of a plain text
 * file. The wrapping tests call wrapParagraph() directly with plain strings. The file tests build
 * a note, pass it to noteFile() and compare the text that decodeUtf16() gets from the bytes.
 */
#include "notes/core/plaintextwriter.h"

#include "notes/core/richnote.h"

#include <gtest/gtest.h>

namespace {

TEST(PlainTextWrap, BreaksAtSpacesWithinTheWidth)
{
    const struct
    {
        const char16_t *paragraph;
        // Counted in UTF-16 units, not characters: in the last case "ab" and the pair would make
        // four units against a width of 3, so the pair moves down and fills a line together with
        // "c".
        int width;
        // An empty paragraph still gives one empty line. Spaces at a break belong to neither line,
        // so all three after "aaa" disappear.
        QStringList lines;
    } cases[] = {
        {u"", 10, {QString()}},
        {u"کتاب خوب", 10, {QStringLiteral("کتاب خوب")}},
        {u"aaa bbb ccc", 7, {QStringLiteral("aaa bbb"), QStringLiteral("ccc")}},
        {u"aaa   bbb", 4, {QStringLiteral("aaa"), QStringLiteral("bbb")}},
        // A word longer than a line is cut at the width.
        {u"abcdefghij kl", 4,
         {QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ij"),
          QStringLiteral("kl")}},
        // A surrogate pair (U+1D400) is never cut in two.
        {u"ab\U0001D400cd", 3, {QStringLiteral("ab"), QString::fromUtf16(u"\U0001D400c"),
                                QStringLiteral("d")}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(plaintext::wrapParagraph(QString::fromUtf16(c.paragraph), c.width), c.lines)
            << QString::fromUtf16(c.paragraph).toStdString();
    }
}

TEST(PlainTextWrap, NoLineOfARealParagraphIsLongerThan80)
{
    QString paragraph;
    for (int i = 0; i < 200; ++i)
        paragraph += QStringLiteral("واژه%1 ").arg(i);
    const QStringList lines = plaintext::wrapParagraph(paragraph);
    // Keeps the loop below from passing on an empty or barely wrapped result.
    ASSERT_GT(lines.size(), 10);
    for (const QString &line : lines)
        EXPECT_LE(line.size(), 80);
    // The words are one space apart, so joining the lines with single spaces must give the text
    // back; a lost or split word would show here.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), paragraph.trimmed());
}

QString decodeUtf16(const QByteArray &bytes)
{
    // FF FE is the little-endian byte order mark. Its two bytes are skipped, and the rest is
    // counted in units of two bytes.
    EXPECT_TRUE(bytes.startsWith("\xff\xfe"));
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
}

TEST(PlainTextFile, Utf16WithFootnotesAfterTheBody)
{
    NoteDocument note;
    note.paragraphs.push_back(richnote::paragraph(QStringLiteral("متن")));
    note.paragraphs.back().items.push_back(richnote::footnote(QStringLiteral("یک")));
    note.paragraphs.push_back(richnote::paragraph(QString()));
    note.paragraphs.push_back(richnote::paragraph(QStringLiteral("دوم")));
    note.paragraphs.back().items.push_back(NoteItem::pictureItem(richnote::pngPicture(), {4, 4}));
    note.paragraphs.back().items.push_back(richnote::footnote(QStringLiteral("دو")));
    // The empty paragraph leaves a blank line and the picture leaves nothing. The footnotes follow
    // a blank line and a rule of 20 characters, with the same markers as in the body.
    EXPECT_EQ(decodeUtf16(plaintext::noteFile(note)),
              QStringLiteral("متن[۱]\n\nدوم[۲]\n\n") + QString(20, QChar(0x2500))
                  + QStringLiteral("\n[۱]. یک\n[۲]. دو\n"));
    EXPECT_EQ(plaintext::footnoteMarker(12), QStringLiteral("[۱۲]"));
}

TEST(PlainTextFile, AnEmptyNoteIsOneEmptyLine)
{
    EXPECT_EQ(decodeUtf16(plaintext::noteFile(NoteDocument())), QStringLiteral("\n"));
}

} // namespace
