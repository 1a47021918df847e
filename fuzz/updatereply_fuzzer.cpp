// Fuzzes the update service's reply parser: any body must give rows within the list's widths
// and bounds, and never crash or hang.
#include "updates/core/updatereply.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::vector<UpdateRecord> rows = updatereply::parse(body, {QStringLiteral("101")});
    if (rows.size() > size_t(updatereply::maxRows))
        std::abort();
    for (const UpdateRecord &row : rows) {
        if (row.updateNo.size() > 5 || row.bookTitle.size() > 50 || row.bookSubtitle.size() > 50
            || row.pubYear.size() > 4 || row.ver.size() > 5 || row.filePath.size() > 150 || row.ok
            || row.updateNo == QStringLiteral("101"))
            std::abort();
        if (!row.bookTitle.isEmpty() && row.bookTitle.back().isHighSurrogate())
            std::abort();
    }
    return 0;
}
