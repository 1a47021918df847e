#pragma once

class LibraryDatabase;

// Lays the tables of a new library (the program itself never creates or alters a table; the
// publisher tool and tests do) and its version row: dbver "1", ver "1".
void createLibrarySchema(LibraryDatabase &db);

// The prefix indexes of the full-text table, in bytes of UTF-8: a Persian letter takes two,
// so "4,6" serves prefixes of two and three letters (bench/search-bench-results.md).
extern const char kPagePrefixLengths[];

// The full-text table tblpagestext, empty, with the record of its row layout
// (pagerowlayout.h); `prefixLengths` as the engine's prefix option, none when empty. Also
// used by the index rebuild, which lays out an older library anew.
void createPageTextTable(LibraryDatabase &db, const char *prefixLengths = kPagePrefixLengths);
