/*
 * Lays notes out for A4, prints them to a PDF in a temporary folder and checks the pages by the
 * text that pdftotext finds on them. Latin tags make the pieces traceable: P for a body paragraph,
 * F for a footnote and L for a line of the very long footnote, each followed by its number.
 * PrintedNote holds the writer and the layout; a test prints a range of pages first and only then
 * passes the path to pdfPages. The pdftotext program has to be installed for the tests that read
 * pages.
 */
#include "notes/core/noteprintlayout.h"
#include "notes/core/notertfwriter.h"

#include "notes/core/richnote.h"


#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The text of each page of a PDF, as pdftotext reads it.
QStringList pdfPages(const QString &path)
{
    // The final "-" sends the text to standard output, and -layout keeps the lines as they stand
    // on the page, which the checks of what is above what depend on.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path,
                                                   QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    // Presentation forms folded to letters, bidirectional marks left out.
    QString text = QString::fromUtf8(pdftotext.readAllStandardOutput())
                       .normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}]")));
    // pdftotext ends each page with a form feed, so two pages "a\fb\f" split into three pieces.
    // The blank last piece is dropped to make the list as long as the page count; a blank piece
    // further up stays and counts as a page.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The members are built in the order they are declared and destroyed in reverse: the path needs
// the folder, the writer needs the path, and the layout goes before the writer it was given.
struct PrintedNote
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("note.pdf"));
    QPdfWriter writer{path};
    std::unique_ptr<NotePrintLayout> layout;

    explicit PrintedNote(const NoteDocument &note)
    {
        // Page size, margins and resolution are set before the layout is made, because the layout
        // receives the writer as its device. A4 less 20 mm on each side leaves 170 by 257 mm.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        writer.setResolution(300);
        layout = std::make_unique<NotePrintLayout>(note, notertf::pageHeaderLine(), &writer);
    }
};

// Paragraph and footnote tags in Latin letters inside Persian sentences, so that each can be
// found on the printed pages whatever order the extractor gives the Persian words.
NoteDocument taggedNote(int paragraphs)
{
    NoteDocument note;
    for (int i = 1; i <= paragraphs; ++i) {
        NoteParagraph p = richnote::paragraph(
            QStringLiteral("بند P%1 از یادداشتی بلند برای چاپ با پانوشت‌ها و سرصفحه در هر برگ "
                           "که باید درست شکسته شود.")
                .arg(i));
        // The footnote carries its paragraph's number, so F14 belongs with P14. A note of 160
        // paragraphs gets 22 footnotes (7 to 154), one of 12 gets only F7, and one of 3 gets none.
        if (i % 7 == 0)
            p.items.push_back(richnote::footnote(QStringLiteral("پانوشت F%1 و متن آن").arg(i)));
        note.paragraphs.push_back(p);
    }
    return note;
}

TEST(NotePrintLayout, EveryPageHasTheHeaderAndEachFootnoteSitsWithItsMarker)
{
    PrintedNote printed(taggedNote(160));
    const int count = printed.layout->pageCount();
    // Guards the test's worth: with fewer pages there would be hardly any page edges to check.
    ASSERT_GT(count, 3);
    ASSERT_TRUE(printed.layout->print(&printed.writer, 1, count));

    const QStringList pages = pdfPages(printed.path);
    ASSERT_EQ(pages.size(), count);
    const QString header = notertf::pageHeaderLine();
    for (int page = 0; page < count; ++page) {
        // The header's words, whatever order the extractor puts them in.
        for (const QString &word : {QStringLiteral("انتشارات"), QStringLiteral("نیلوند")})
            EXPECT_TRUE(pages[page].contains(word)) << "page " << page + 1;
    }
    for (int i = 7; i <= 160; i += 7) {
        // The lookahead refuses a further digit, so that P7 is not found in P70 or P77.
        const QRegularExpression marker(QStringLiteral("P%1(?!\\d)").arg(i));
        const QRegularExpression footnote(QStringLiteral("F%1(?!\\d)").arg(i));
        // -1 means not found yet. It also exposes a footnote that appears on a second page, since
        // by then the value is a real page.
        int markerPage = -1;
        int footnotePage = -1;
        for (int page = 0; page < count; ++page) {
            if (pages[page].contains(marker))
                markerPage = page;
            if (pages[page].contains(footnote)) {
                EXPECT_EQ(footnotePage, -1) << "footnote " << i << " printed twice";
                footnotePage = page;
            }
        }
        ASSERT_NE(markerPage, -1) << "paragraph " << i << " lost";
        EXPECT_EQ(footnotePage, markerPage) << "footnote " << i;
    }
    // The footnotes stand below the body, never over it: pdftotext gives lines top to bottom.
    for (int page = 0; page < count; ++page) {
        // On a page without body tags this is -1, which still counts as above the first footnote.
        const int lastBody = int(pages[page].lastIndexOf(QRegularExpression(QStringLiteral("P\\d"))));
        const int firstFootnote = int(pages[page].indexOf(QRegularExpression(QStringLiteral("F\\d"))));
        if (firstFootnote >= 0)
            EXPECT_LT(lastBody, firstFootnote) << "page " << page + 1;
    }
    // Nothing of the body is lost at a page's edge.
    for (int i = 1; i <= 160; ++i) {
        const QRegularExpression marker(QStringLiteral("P%1(?!\\d)").arg(i));
        // Counts matches over all the pages, so both a lost paragraph (0) and one repeated across
        // a page break (2) fail.
        int seen = 0;
        for (const QString &page : pages)
            seen += page.count(marker);
        EXPECT_EQ(seen, 1) << "paragraph " << i;
    }
}

TEST(NotePrintLayout, APageBreakStartsANewPageAndAShortNoteIsOnePage)
{
    // Three short paragraphs without footnotes, so that the break set below is the only reason for
    // a second page.
    NoteDocument note = taggedNote(3);
    EXPECT_EQ(PrintedNote(note).layout->pageCount(), 1);
    // Index 2 is the paragraph tagged P3, so P2 must end the first page and P3 open the second.
    note.paragraphs[2].pageBreakBefore = true;
    PrintedNote broken(note);
    ASSERT_EQ(broken.layout->pageCount(), 2);
    ASSERT_TRUE(broken.layout->print(&broken.writer, 1, 2));
    const QStringList pages = pdfPages(broken.path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("P2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("P3")));
    // A note with no paragraphs still has one page to print.
    EXPECT_EQ(PrintedNote(NoteDocument()).layout->pageCount(), 1);
}

TEST(NotePrintLayout, EveryPropertyAndThePictureFitOnPaper)
{
    PrintedNote printed(richnote::everyProperty());
    ASSERT_EQ(printed.layout->pageCount(), 2);
    // Only the second page is printed, so the PDF holds one page although the layout has two; the
    // header must be on it all the same.
    ASSERT_TRUE(printed.layout->print(&printed.writer, 2, 2));
    const QStringList pages = pdfPages(printed.path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("نیلوند")));
}

// A footnote taller than a page goes on at the foot of the pages after its marker's, line by
// line in order, never over the body or the header, and the body after it is not lost.
TEST(NotePrintLayout, AFootnoteTallerThanAPageGoesOnAtTheNextFeet)
{
    NoteDocument note = taggedNote(12);
    // This paragraph is the first of the footnote and starts with ". " because the footnote's
    // number stands in front of it.
    NoteParagraph own = richnote::paragraph(QStringLiteral(". آغاز پانوشت بلند"));
    std::vector<NoteParagraph> lines{own};
    const int footnoteLines = 150;
    for (int i = 1; i <= footnoteLines; ++i)
        lines.push_back(richnote::paragraph(QStringLiteral("سطر L%1 از پانوشتی بلند").arg(i)));
    NoteCharFormat number = richnote::charFormat();
    number.superscript = true;
    // Index 4 is the paragraph tagged P5. Its footnote has 151 paragraphs: the opening one and L1
    // to L150.
    note.paragraphs[4].items.push_back(NoteItem::newFootnote(number, lines));

    PrintedNote printed(note);
    const int count = printed.layout->pageCount();
    ASSERT_GE(count, 3);
    ASSERT_TRUE(printed.layout->print(&printed.writer, 1, count));
    const QStringList pages = pdfPages(printed.path);
    ASSERT_EQ(pages.size(), count);
    // Lists the zero-based pages where the pattern occurs, each page once however often it matches
    // there. A size of 1 therefore means "on one page only".
    const auto pageOf = [&](const QString &pattern) {
        std::vector<int> found;
        for (int page = 0; page < count; ++page) {
            if (pages[page].contains(QRegularExpression(pattern)))
                found.push_back(page);
        }
        return found;
    };
    const std::vector<int> markerPage = pageOf(QStringLiteral("P5(?!\\d)"));
    ASSERT_EQ(markerPage.size(), 1u);
    // The next footnote follows the long one, on the page of its own marker.
    EXPECT_EQ(pageOf(QStringLiteral("F7(?!\\d)")), pageOf(QStringLiteral("P7(?!\\d)")));
    // Starting from the marker's page also keeps the first footnote line from standing on a page
    // before its marker.
    int previous = markerPage[0];
    for (int i = 1; i <= footnoteLines; ++i) {
        const std::vector<int> at = pageOf(QStringLiteral("L%1(?!\\d)").arg(i));
        ASSERT_EQ(at.size(), 1u) << "footnote line " << i;
        EXPECT_GE(at[0], previous) << "footnote line " << i << " out of order";
        previous = at[0];
    }
    // The last line must be at least two pages past the marker, for example page index 2 or later
    // for a marker on page 0, so the footnote crosses a whole page in between.
    EXPECT_GT(previous, markerPage[0] + 1) << "the footnote is taller than a page";
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(pageOf(QStringLiteral("P%1(?!\\d)").arg(i)).size(), 1u) << "paragraph " << i;
    for (int page = 0; page < count; ++page) {
        const QString &text = pages[page];
        const int header = int(text.indexOf(QStringLiteral("نیلوند")));
        ASSERT_GE(header, 0) << "page " << page + 1;
        // The first tag of whatever kind, body or footnote. A page without tags passes, but the
        // header itself was required just above.
        const int firstTag = int(text.indexOf(QRegularExpression(QStringLiteral("[PFL]\\d"))));
        EXPECT_TRUE(firstTag < 0 || header < firstTag) << "page " << page + 1;
        const int lastBody = int(text.lastIndexOf(QRegularExpression(QStringLiteral("P\\d"))));
        // Continued lines (L) count as footnote text here just as F does, so a page that carries
        // on the long footnote keeps its body above it too.
        const int firstFoot = int(text.indexOf(QRegularExpression(QStringLiteral("[FL]\\d"))));
        if (firstFoot >= 0)
            EXPECT_LT(lastBody, firstFoot) << "page " << page + 1;
    }
}

} // namespace
