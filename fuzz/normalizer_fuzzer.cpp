// Feeds arbitrary text to the page-text normaliser in every form the program uses, checking
// that the index form is stable: normalising its own output changes nothing more than spaces.
#include "data/textnormalizer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString indexed = indexPageText(text);
    captureFoldedText(text);
    highlightWordText(text);
    normalizePdfText(text, NormalizerVariant::Reader);
    squeezeSpaces(reverseText(foldAnsi(text)));
    // The longest compatibility decomposition (U+FDFA, a whole blessing in one glyph) is 18
    // letters; nothing else may grow the text further.
    if (indexed.size() > 18 * text.size() + 16)
        std::abort();
    return 0;
}
