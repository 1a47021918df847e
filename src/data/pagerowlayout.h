#pragma once

#include <QtGlobal>
#include <optional>

class LibraryDatabase;

// How the rows of the full-text table tblpagestext are numbered.
//
// A search that reads `bookid` and `pageno` of every match has to fetch and decrypt the page
// row of each one; on a common word that is most of its time. The full-text index itself
// knows the row id (docid) of every match, so libraries of this version give each page the
// row id bookid * 2^20 + pageno, and a search learns the publication and the page from the
// index alone. The columns keep their values, so the rows stay what other readers expect.
//
// Libraries indexed before carry row ids the engine chose. Which layout a library has is
// recorded in the one-row table tblpageslayout, which holds the largest row id the indexer
// left in tblpagestext. A row added by a writer that does not know the layout takes the
// largest row id plus one, so it no longer matches the record, and the library is searched
// the old way (reading each match's row) until `ruvo-publisher reindex` lays it out again.
namespace pagerows {

constexpr int kPageBits = 20; // pages of one publication: 1 to 2^20 - 1

// The row id of a page; nothing when the key or the page number does not fit the layout (the
// indexer then lets the engine choose, and the library falls back to the old search).
std::optional<qint64> rowIdOf(qint64 bookId, qint64 pageNo);
qint64 bookOf(qint64 rowId);
int pageOf(qint64 rowId);

enum class Layout {
    EngineRowIds, // row ids chosen by the engine: read bookid and pageno from each row
    Encoded,      // row ids encode the publication and the page
};

// The layout of the library's full-text rows as they are now: Encoded only when the record
// exists and still names the largest row id of tblpagestext.
Layout detect(const LibraryDatabase &db);

// Creates the record of a new, empty full-text table (publisher tool and tests).
void createRecord(LibraryDatabase &db);

// After the indexer wrote its rows in the encoded layout: the record names the largest row id
// again. Does nothing on a library without the record.
void updateRecord(LibraryDatabase &db);

} // namespace pagerows
