/*
 * Prints one tab-separated line for each row of the books table, ordered by kind, title and
 * volume, under a header that appears even when the library is empty.
 */
#include "publisher/commands.h"

#include "data/openlibrary.h"

namespace publisher {

void listLibrary(const QStringList &args)
{
    const LibraryHome home(requireArgument(args, 0, "پوشه‌ی کتابخانه"));
    auto db = openLibrary(home);
    Statement query = db->prepare(QStringLiteral(
        "select idx, kind, vol, pages, title2, pdf is not null,"
        " (select count(*) from tblpagestext where bookid MATCH books.idx)"
        " from books order by kind, title, vol"));
    print(QStringLiteral("key\tkind\tvol\tpages\tpdf\tindexed\ttitle"));
    while (query.next()) {
        // The title is filled in last, so a percent sign in it is not taken for a placeholder.
        print(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7")
                  .arg(query.integer(0)).arg(query.integer(1)).arg(query.integer(2))
                  .arg(query.integer(3))
                  .arg(query.integer(5) ? QStringLiteral("yes") : QStringLiteral("no"))
                  .arg(query.integer(6)).arg(query.text(4)));
    }
}

} // namespace publisher
