// Feeds arbitrary UTF-16 text to the page-text indexing pipeline and to the query language:
// nothing may crash, the indexed form holds no line break pairs or doubled spaces, the search fold is idempotent, and
// every typed query gives an expression whose marked words are all in the folded form; putting
// the engine's number runs in reading order only moves characters, never loses one.
#include "data/searchform.h"
#include "data/textnormalizer.h"
#include "search/core/hitwords.h"
#include "reader/pdf/glyphtext.h"
#include "search/core/querylanguage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data),
                                            qsizetype(size / 2));
    const QString indexed = indexPageText(text);
    if (indexed.contains(QLatin1String("\r\n")) || indexed.contains(QLatin1String("  ")))
        std::abort();
    const QString folded = foldSearchLetters(text);
    if (foldSearchLetters(folded) != folded)
        std::abort();

    const SearchQuery query = SearchQuery::fromString(text);
    if (query.isRunnable() && query.matchExpression().isEmpty())
        std::abort();
    const HitWords marked = HitWords::fromQuery(text);
    for (const QString &word : marked.words())
        if (foldSearchLetters(word) != word || word.size() < 2)
            std::abort();
    (void)highlightWordText(text);

    QString settled = text;
    glyphtext::orderNumberRuns(settled);
    QString before = text;
    std::sort(before.begin(), before.end());
    std::sort(settled.begin(), settled.end());
    if (settled != before)
        std::abort();
    return 0;
}
