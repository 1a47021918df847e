#pragma once

#include <QString>
#include <optional>

// The page number box under the page view.
namespace pagebox {

// At every key release: a number above the page count is replaced by the page count; any
// other text stays as typed. Answers the text the box shows.
QString clampedText(const QString &text, int pageCount);

// On Enter: the page to show, the number typed; a number below 1 shows page 1. Nothing when the
// box holds no number or there is no document.
std::optional<int> pageToShow(const QString &text, int pageCount);

} // namespace pagebox
