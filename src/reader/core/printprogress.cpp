/*
 * Builds the printing messages from the numbers passed in, keeping no state.
 */
#include "reader/core/printprogress.h"

#include "data/persiandigits.h"

std::optional<QString> printProgressText(int nextPage, int firstPage, int lastPage)
{
    // The closing report of pageprinter::print, last + 1, ends here.
    if (nextPage > lastPage)
        return std::nullopt;
    // Next page 7 of the range 5 to 9 reads as 3 of 5.
    return QStringLiteral("در حال چاپ صفحه %1 از %2")
        .arg(persianNumber(nextPage - firstPage + 1), persianNumber(lastPage - firstPage + 1));
}

QString printFailedText()
{
    return QStringLiteral("چاپ انجام نشد: چاپگری در دسترس نیست یا چاپگر کار چاپ را نپذیرفت.\n"
                          "چاپگر را روشن و وصل کنید یا در پنجرهٔ چاپ چاپگر دیگری برگزینید و دوباره بکوشید.");
}
