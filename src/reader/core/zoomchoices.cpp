/*
 * Lists the zoom texts and translates between list entries and zoom choices. The percentages exist
 * only as text, so choiceAt() reads the number back out of the entry.
 */
#include "reader/core/zoomchoices.h"

namespace zoomchoices {

QStringList entries()
{
    return {QStringLiteral("عرض"), QStringLiteral("صفحه"), QStringLiteral("%50"),
            QStringLiteral("%75"), QStringLiteral("%100"), QStringLiteral("%125"),
            QStringLiteral("%150"), QStringLiteral("%175"), QStringLiteral("%200"),
            QStringLiteral("%300"), QStringLiteral("%400")};
}

std::optional<Choice> choiceAt(int index)
{
    const QStringList all = entries();
    if (index < 0 || index >= all.size())
        return std::nullopt;
    if (index == fitWidthEntry)
        return Choice{Choice::FitWidth, 0};
    if (index == fitPageEntry)
        return Choice{Choice::FitPage, 0};
    // Dropping the first character turns "%125" into 125. An entry with the sign after its number
    // would parse as 0.
    return Choice{Choice::Percent, all.at(index).mid(1).toInt()};
}

std::optional<int> entryForZoom(double zoom, double zoomWidth, double zoomPage)
{
    if (zoom == zoomWidth)
        return fitWidthEntry;
    if (zoom == zoomPage)
        return fitPageEntry;
    return std::nullopt;
}

} // namespace zoomchoices
