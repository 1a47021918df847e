// The engine's text of the search corpus as two writers typeset it (tests/corpus: the sample
// typesetter and LibreOffice), taken as a capture takes it.
#include "data/textnormalizer.h"
#include "reader/pdf/pdfdocument.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(CorpusText, ACaptureReadsGuillemetsAndBracketsAsPrinted)
{
    // Both writers map each glyph to the character typed: the pairs must not be swapped.
    const struct { int page; const char16_t *printed; } cases[] = {
        {5, u"«گیاه بی‌نور»"},
        {6, u"(ج "},
        {3, u"] تا ["},
    };
    for (const char *writer : {"sample.pdf", "office.pdf"}) {
        const auto document = PdfDocument::fromData(fixtures::corpusPdf(writer));
        ASSERT_TRUE(document) << writer;
        for (const auto &c : cases) {
            const auto page = document->page(c.page);
            const QString captured = captureFoldedText(page->text(page->bounds()));
            EXPECT_TRUE(captured.contains(QString::fromUtf16(c.printed)))
                << writer << " page " << c.page << ": " << captured.toStdString();
        }
    }
}

TEST(CorpusText, TheWordsOfAPageAreTheWordsItsTextReads)
{
    // Words the engine's own layout split: a tanwin raised over its alef, the ezafe hamza, and
    // (LibreOffice, in its fallback font) a lam-alef ligature of one glyph. The hit marking
    // finds a word on the page by these.
    const struct { int page; const char16_t *word; } cases[] = {
        {1, u"کاملاً"},
        {1, u"کتابخانهٔ"},
        {6, u"لاله‌های"},
    };
    for (const char *writer : {"sample.pdf", "office.pdf"}) {
        const auto document = PdfDocument::fromData(fixtures::corpusPdf(writer));
        ASSERT_TRUE(document) << writer;
        for (const auto &c : cases) {
            const auto page = document->page(c.page);
            QStringList read;
            for (const PdfWord &word : page->words()) {
                QString logical = word.text;
                std::reverse(logical.begin(), logical.end());
                read << logical;
                EXPECT_TRUE(page->bounds().intersects(word.box)) << writer << " " << logical.toStdString();
            }
            EXPECT_TRUE(read.contains(QString::fromUtf16(c.word)))
                << writer << " page " << c.page << ": " << read.join(QLatin1Char(' ')).toStdString();
        }
    }
}
