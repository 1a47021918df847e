#include "publisher/commands.h"

#include "data/openlibrary.h"
#include "search/core/querytext.h"

namespace publisher {

void searchLibrary(const QStringList &args)
{
    const LibraryHome home(requireArgument(args, 0, "پوشه‌ی کتابخانه"));
    const QString expression = requireArgument(args, 1, "عبارت جستجو");
    auto db = openLibrary(home);
    Statement query = db->prepare(QStringLiteral(
        "select CAST(p.bookid as INT), CAST(p.pageno as INT), b.title,"
        " snippet(tblpagestext, '[', ']', '…', 2, 12)"
        " from tblpagestext p join tblbooks b on b.bookid = CAST(p.bookid as INT)"
        " where p.content MATCH ? order by 1, 2"));
    query.bindText(1, db->matchExpression(foldTypedDigits(expression)));
    int count = 0;
    while (query.next()) {
        ++count;
        print(QStringLiteral("%1\t%2\t%3\t%4")
                  .arg(query.integer(0)).arg(query.integer(1)).arg(query.text(2), query.text(3)));
    }
    print(QStringLiteral("%1 صفحه").arg(count));
}

} // namespace publisher
