// The engine's text of the search corpus as two writers typeset it (tests/corpus: the sample
// typesetter and LibreOffice), taken as a capture takes it.
#include "data/textnormalizer.h"
#include "reader/pdf/pdfdocument.h"

#include <QFile>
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
        QFile file(QStringLiteral(RUVO_SOURCE_DIR "/tests/corpus/") + QLatin1String(writer));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << writer;
        const auto document = PdfDocument::fromData(file.readAll());
        ASSERT_TRUE(document) << writer;
        for (const auto &c : cases) {
            const auto page = document->page(c.page);
            const QString captured = captureFoldedText(page->text(page->bounds()));
            EXPECT_TRUE(captured.contains(QString::fromUtf16(c.printed)))
                << writer << " page " << c.page << ": " << captured.toStdString();
        }
    }
}
