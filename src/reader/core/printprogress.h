#pragma once

#include <QString>
#include <optional>

// The print progress panel's text for one printing report (next page, first and last page of
// the range): "در حال چاپ صفحه N از M", N counted within the range and M the number of pages
// printed, in Persian digits; nothing once the next page lies past the last, when printing is
// done and the panel goes away.
std::optional<QString> printProgressText(int nextPage, int firstPage, int lastPage);

// The message when the printer could not be opened or failed on the way.
QString printFailedText();
