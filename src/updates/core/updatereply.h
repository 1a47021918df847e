#pragma once

#include "updates/core/updaterecord.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The update service's reply: UTF-8 text, one package per line. A line ends at CR LF, a lone
// CR or a lone LF; a final line break starts no further line. Fields are separated by ";"
// without quoting; the first 13 are positional, the text after the last ";" is the package's
// path and fields between the 13th and the last ";" are ignored:
//
//   1 id (int32)          5 booksubtitle (50)   9 pages (int16)       13 ver (5, ANSI)
//   2 updateno (5, ANSI)  6 vol (int16)        10 kind (uint16)       last: filepath (150, ANSI)
//   3 bookID (int32)      7 pubyear (4, ANSI)  11 (discarded)
//   4 booktitle (50)      8 edition (int16)    12 filesize (int64)
//
//   "1;101;57;باغ;جلد دوم;2;1392;1;120;1;x;1048576;1.0;/p/57.pkg" gives id 1, updateno "101",
//   ..., filesize 1048576, ver "1.0", filepath "/p/57.pkg"; "/p/9.pkg" alone gives a row whose
//   only value is its path; "1;2;3;" has an empty path.
//
// Texts longer than their width are cut; ANSI columns hold what code page 1256 keeps of the
// text. An empty numeric field leaves the number unset. A line that cannot become a row (a
// number that is not a decimal number or does not fit its column, a blank line) is dropped
// whole.
namespace updatereply {

// Replies larger than this are refused by the check as a failed exchange.
constexpr qint64 maxReplyBytes = 4 * 1024 * 1024;
// Lines past this many are not read: no publisher offers more packages at once.
constexpr int maxRows = 10000;

// The lines of a reply body (decoded from UTF-8, a leading byte-order mark dropped).
QStringList splitLines(const QByteArray &body);

// One line as a row, or nothing when the line cannot become one.
std::optional<UpdateRecord> parseLine(const QString &line);

// The rows of a reply in their order, leaving out those whose updateno is in `installed`.
std::vector<UpdateRecord> parse(const QByteArray &body, const QSet<QString> &installed);

} // namespace updatereply
