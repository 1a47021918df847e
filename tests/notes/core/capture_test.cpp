/*
 * Follows a captured passage from raw page text to a note document. The text is normalised and its
 * line breaks repaired, then split into lines; captureDocument makes a paragraph of each line and
 * puts the citation in a footnote after the last one, and appendCapture joins the result to an
 * existing note. The tests take these steps one by one on plain values, without a database or a
 * window.
 */
#include "notes/core/capturedocument.h"
#include "notes/core/capturetext.h"
#include "notes/core/citation.h"
#include "reader/core/openbookinfo.h"

#include <gtest/gtest.h>

namespace {

QString u16(const char16_t *text) { return QString::fromUtf16(text); }

// Code units, so that a failure shows what differs in a right-to-left text.
std::string units(const QString &text)
{
    std::string out;
    // Printable ASCII stays as it is and everything else becomes its code: a line break prints as
    // <000D><000A>, and U+06A9 as <06A9>.
    for (QChar c : text)
        out += c.unicode() < 0x80 && c.isPrint() ? std::string(1, char(c.unicode()))
                                                 : QString::asprintf("<%04X>", c.unicode()).toStdString();
    return out;
}

TEST(CaptureLineBreaks, KeepSentenceEndsAndJoinWrappedLines)
{
    // A break stays after a full stop, a colon or an Arabic question mark, also when a closing
    // guillemet follows the full stop; otherwise it becomes one space. In "several lines", "one"
    // and "three" end without such a mark and are joined to the next line, while "two." and
    // "four:" keep their breaks.
    const struct { const char *what; const char16_t *in, *out; } cases[] = {
        {"empty", u"", u""},
        {"wrapped line joined with one space", u"\u06A9\u062A\u0627\u0628\r\n\u062E\u0648\u0628", u"\u06A9\u062A\u0627\u0628 \u062E\u0648\u0628"},
        {"full stop kept", u"a.\r\nb", u"a.\r\nb"},
        {"Arabic question mark kept", u"a\u061F\r\nb", u"a\u061F\r\nb"},
        {"colon kept", u"a:\r\nb", u"a:\r\nb"},
        {"full stop and guillemet kept", u"\u00ABa.\u00BB\r\nb", u"\u00ABa.\u00BB\r\nb"},
        {"guillemet alone joined", u"\u00ABa\u00BB\r\nb", u"\u00ABa\u00BB b"},
        {"exclamation mark joined", u"a!\r\nb", u"a! b"},
        {"Latin question mark joined", u"a?\r\nb", u"a? b"},
        {"space before the break squeezed", u"a \r\nb", u"a b"},
        {"space after the break squeezed", u"a\r\n b", u"a b"},
        {"leading space dropped", u" a", u"a"},
        {"doubled spaces within a line", u"a  b", u"a b"},
        {"several lines", u"one\r\ntwo.\r\nthree\r\nfour:\r\nfive", u"one two.\r\nthree four:\r\nfive"},
        {"closing break kept", u"a.\r\n", u"a.\r\n"},
        {"closing break of a wrapped line", u"a\r\n", u"a "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(units(repairCaptureLineBreaks(u16(c.in))), units(u16(c.out))) << c.what;
}

TEST(CaptureText, NormalisesFoldsAndRepairs)
{
    // Glyph text as the engine gives it: final yeh, a line break, a space the reader variant
    // drops, Arabic kaf, a reversed digit run; nothing left to capture is empty.
    EXPECT_EQ(units(captureText(u16(u"\uFEF2\r\n \u0643 21"))), units(u16(u"\u06CC \u06A9 12")));
    // A lone direction mark leaves nothing to capture.
    EXPECT_EQ(units(captureText(u16(u"\u202B"))), units(QString()));
}

TEST(CaptureText, LinesOfThePassage)
{
    EXPECT_EQ(captureLines(QStringLiteral("a.\r\nb")), (QStringList{QStringLiteral("a."), QStringLiteral("b")}));
    // The closing break ends the last line and does not start an empty one.
    EXPECT_EQ(captureLines(QStringLiteral("a.\r\n")), QStringList{QStringLiteral("a.")});
    // A single CR or LF does not separate lines here; it turns into a space.
    EXPECT_EQ(captureLines(QStringLiteral("a\rb\nc")), QStringList{QStringLiteral("a b c")});
}

OpenBookInfo book(const QString &subtitle, quint16 vol)
{
    OpenBookInfo b;
    b.author = QStringLiteral("مریم کاشانی");
    b.title = QStringLiteral("راهنمای باغبانی");
    b.subtitle = subtitle;
    b.publisher = QStringLiteral("نشر تاوو");
    b.pubplace = QStringLiteral("اصفهان");
    b.period = QStringLiteral("2");
    b.pubyear = QStringLiteral("1401");
    b.vol = vol;
    return b;
}

TEST(Citation, PartsOnlyWhenPresent)
{
    // Volume 0 means no volume. A subtitle stands in brackets after the title, and a volume stands
    // between the year and the page, as in "ج2، ص120".
    const struct { const char *what; OpenBookInfo book; int page; QString expected; } cases[] = {
        {"no subtitle, no volume", book(QString(), 0), 15,
         QStringLiteral("مریم کاشانی، راهنمای باغبانی، نشر تاوو، اصفهان، چاپ 2، 1401ش، ص15")},
        {"a subtitle", book(QStringLiteral("گیاهان"), 0), 7,
         QStringLiteral("مریم کاشانی، راهنمای باغبانی،  (گیاهان)، نشر تاوو، اصفهان، چاپ 2، 1401ش، ص7")},
        {"volume 2", book(QString(), 2), 120,
         QStringLiteral("مریم کاشانی، راهنمای باغبانی، نشر تاوو، اصفهان، چاپ 2، 1401ش، ج2، ص120")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(citationText(c.book, c.page), c.expected) << c.what;
}

TEST(CaptureDocument, ParagraphPerLineAndOneFootnoteAtTheEnd)
{
    const NoteDocument doc = captureDocument(
        {QStringLiteral("یک"), QStringLiteral("دو"), QStringLiteral("سه")}, QStringLiteral("منبع، ص3"));
    ASSERT_EQ(doc.paragraphs.size(), 3u);
    for (const NoteParagraph &p : doc.paragraphs) {
        EXPECT_EQ(p.format, captureParagraphFormat());
        EXPECT_EQ(p.items.front().format, captureCharFormat());
    }
    EXPECT_EQ(doc.plainText(), QStringLiteral("یک\nدو\nسه[1]"));
    const auto notes = footnotesInOrder(doc);
    ASSERT_EQ(notes.size(), 1u);
    // Both indexes count from 0: the third paragraph holds its text as item 0 and the footnote as
    // item 1.
    EXPECT_EQ(notes[0].paragraph, 2);
    EXPECT_EQ(notes[0].item, 1);
    const NoteItem &footnote = doc.paragraphs[2].items[1];
    EXPECT_TRUE(footnote.format.superscript);
    // Its own text is the number, ". " and the citation, in the capture's text style.
    EXPECT_EQ(notePlainText(footnote.footnote, 1), QStringLiteral("[1]. منبع، ص3"));
    EXPECT_EQ(footnote.footnote[0].items[0].format, captureCharFormat());
    EXPECT_EQ(captureCharFormat().family, QStringLiteral("Tahoma"));
    EXPECT_EQ(captureCharFormat().pointSize, 9);
}

TEST(CaptureDocument, AppendingBreaksThePageOnlyAfterAnItem)
{
    const NoteDocument passage = captureDocument({QStringLiteral("تازه")}, QStringLiteral("منبع"));
    NoteDocument old = captureDocument({QStringLiteral("کهنه")}, QStringLiteral("منبع"));
    // Set on the old note only, so the layout check below shows that the joined note keeps the old
    // note's layout and not the passage's.
    old.layout.leftMargin = 40;

    // The last case is a note whose single paragraph has no items. The passage takes its place, so
    // one paragraph remains, and it gets no page break although a new page is asked for.
    const struct { const char *what; NoteDocument note; bool newPage; size_t paragraphs; bool pageBreak; } cases[] = {
        {"new page asked", old, true, 2, true},
        {"no new page", old, false, 2, false},
        {"empty note: no break, no empty line", NoteDocument{old.layout, {NoteParagraph{}}}, true, 1, false},
    };
    for (const auto &c : cases) {
        const NoteDocument joined = appendCapture(c.note, passage, c.newPage);
        ASSERT_EQ(joined.paragraphs.size(), c.paragraphs) << c.what;
        EXPECT_EQ(joined.paragraphs.back().pageBreakBefore, c.pageBreak) << c.what;
        EXPECT_EQ(joined.layout, old.layout) << c.what;
    }
    // The passage's own footnote was [1]; behind the old note's footnote it counts as [2].
    EXPECT_EQ(appendCapture(old, passage, true).plainText(), QStringLiteral("کهنه[1]\nتازه[2]"));
}

} // namespace
