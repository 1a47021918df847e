#include "reader/core/printprogress.h"

std::optional<QString> printProgressText(int nextPage, int firstPage, int lastPage)
{
    if (nextPage > lastPage)
        return std::nullopt;
    return QStringLiteral("در حال چاپ صفحه %1 از %2").arg(nextPage).arg(lastPage - firstPage + 1);
}
