// Feeds arbitrary bytes to the PDF engine adapter the way the program uses a publication: open
// it, then for each page (at most a few) count its glyphs, read its words and text and
// normalise the text for the index. Poppler itself is not instrumented; the adapter is.
#include "data/textnormalizer.h"
#include "reader/pdf/pdfdocument.h"
#include "reader/pdf/pdfenginemodule.h"

#include <QGuiApplication>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::unique_ptr<PdfDocument> document(ruvoPdfEngineOpen(bytes, &error));
    if (!document)
        return 0;
    const int pages = std::min(document->pageCount(), 3);
    for (int number = 1; number <= pages; ++number) {
        const std::unique_ptr<PdfPage> page = document->page(number);
        if (!page)
            continue;
        page->hasTooManyGlyphs();
        for (const PdfWord &word : page->words())
            highlightWordText(word.text);
        indexPageText(page->text(page->bounds()));
    }
    return 0;
}
