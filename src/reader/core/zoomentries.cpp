/*
 * Keeps the listed percentages in one table, from which the entry texts, the choices and the zoom
 * steps are all derived, so a change to the table reaches them together.
 */
#include "reader/core/zoomentries.h"

#include "data/persiandigits.h"

#include <array>

namespace zoomentries {

namespace {

// Must stay in ascending order, because steppedPercent() returns the first match from either end.
constexpr std::array<int, 9> kPercents{50, 75, 100, 125, 150, 175, 200, 300, 400};
constexpr int kFirstPercentEntry = 2;

} // namespace

QStringList texts()
{
    QStringList all{QStringLiteral("عرض"), QStringLiteral("صفحه")};
    for (int percent : kPercents)
        all.append(percentText(percent));
    return all;
}

QString percentText(int percent)
{
    return persianNumber(percent) + QChar(0x066A); // ARABIC PERCENT SIGN, after the number
}

Choice choiceAt(int index)
{
    if (index == 1)
        return {Choice::FitPage, 0};
    // Entry 4 gives position 2, which is 100 percent. Entry 0 gives -2 and so falls into the fit
    // width case below.
    const int at = index - kFirstPercentEntry;
    if (at < 0 || at >= int(kPercents.size()))
        return {Choice::FitWidth, 0};
    return {Choice::Percent, kPercents[at]};
}

int entryFor(const Choice &setting)
{
    if (setting.kind != Choice::Percent)
        return setting.kind == Choice::FitWidth ? 0 : 1;
    for (int i = 0; i < int(kPercents.size()); ++i)
        if (kPercents[i] == setting.percent)
            return kFirstPercentEntry + i;
    return -1;
}

int steppedPercent(double presentPercent, int direction)
{
    // A present zoom within half a percent of an entry counts as that entry.
    if (direction > 0) {
        // From 99.7 the step up is 125, as 100 is not above 100.2.
        for (int percent : kPercents)
            if (percent > presentPercent + 0.5)
                return percent;
    } else {
        for (auto it = kPercents.rbegin(); it != kPercents.rend(); ++it)
            if (*it < presentPercent - 0.5)
                return *it;
    }
    // Past either end the present zoom is kept, rounded: stepping up from 450 gives 450, not 400.
    return int(presentPercent + 0.5);
}

} // namespace zoomentries
