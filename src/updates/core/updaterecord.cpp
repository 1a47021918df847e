/*
 * Compares two records field by field, so a new field must join both std::tie lists at the same
 * place.
 */
#include "updates/core/updaterecord.h"

#include <tuple>

bool UpdateRecord::operator==(const UpdateRecord &o) const
{
    // An unset number differs from 0.
    return std::tie(id, updateNo, bookId, bookTitle, bookSubtitle, vol, pubYear, edition, pages,
                    kind, fileSize, ver, filePath, ok)
        == std::tie(o.id, o.updateNo, o.bookId, o.bookTitle, o.bookSubtitle, o.vol, o.pubYear,
                    o.edition, o.pages, o.kind, o.fileSize, o.ver, o.filePath, o.ok);
}
