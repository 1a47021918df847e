#pragma once

#include <QString>
#include <QtGlobal>

// One page that a search found.
struct SearchHit
{
    qint64 bookId = 0;
    int pageNo = 0;   // from 1, as the viewer counts pages
    QString title;    // the publication's display title from tblbooks
    qint64 rowId = 0; // the page's row in tblpagestext, to fetch its context when shown

    bool operator==(const SearchHit &other) const
    {
        return bookId == other.bookId && pageNo == other.pageNo && title == other.title
               && rowId == other.rowId;
    }
};
// Moved as plain bytes when a result list grows (half a million hits are no rarity).
Q_DECLARE_TYPEINFO(SearchHit, Q_RELOCATABLE_TYPE);
