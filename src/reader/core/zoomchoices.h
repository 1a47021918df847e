#pragma once

#include <QStringList>
#include <optional>

// The zoom list of the reader page and the full-screen view: "عرض" (fit width), "صفحه" (fit
// page), then percentages from "%50" to "%400".
namespace zoomchoices {

QStringList entries();
constexpr int fitWidthEntry = 0;
constexpr int fitPageEntry = 1;

struct Choice
{
    enum Kind { FitWidth, FitPage, Percent };
    Kind kind = FitWidth;
    int percent = 0; // for Percent: the entry's text after its first character
};

// What choosing an entry does; nothing for an index outside the list.
std::optional<Choice> choiceAt(int index);

// The entry that stands for a viewer zoom: fit width or fit page when the zoom equals one of
// the two special values; nothing otherwise.
std::optional<int> entryForZoom(double zoom, double zoomWidth, double zoomPage);

} // namespace zoomchoices
