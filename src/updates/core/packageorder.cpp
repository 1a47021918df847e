/*
 * Turns one row of the update list into a plain order, so later steps need not test optionals; a 0
 * there can mean absent.
 */
#include "updates/core/packageorder.h"

#include "updates/core/updaterecord.h"

PackageOrder PackageOrder::of(const UpdateRecord &row)
{
    PackageOrder order;
    order.updateno = row.updateNo;
    order.bookID = row.bookId.value_or(0);
    order.booktitle = row.bookTitle;
    order.kind = row.kind.value_or(0);
    order.pages = row.pages.value_or(0);
    order.filesize = row.fileSize.value_or(0);
    order.filepath = row.filePath;
    return order;
}
