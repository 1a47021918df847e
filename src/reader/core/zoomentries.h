#pragma once

#include <QStringList>

// The zoom list of the reader's tool bars: fit width, fit page, then fixed percentages.
// The entries read "عرض", "صفحه", then 50 to 400 percent in Persian digits with the Persian
// percent sign after the number ("۷۵٪").
namespace zoomentries {

QStringList texts();
// "۷۵٪" for 75.
QString percentText(int percent);

struct Choice
{
    enum Kind { FitWidth, FitPage, Percent };
    Kind kind = FitWidth;
    int percent = 0; // for Percent
};

// The choice of an entry (0-based); an index outside the list gives fit width.
Choice choiceAt(int index);

// The entry that stands for a view's zoom setting: 0 for fit width, 1 for fit page, the
// percentage's entry for a listed percentage, and -1 for anything else.
int entryFor(const Choice &setting);

// The zoom keys (Ctrl+plus, Ctrl+minus, Ctrl+wheel) step through the listed percentages: the
// first listed one above (direction 1) or below (-1) the present percentage, or the present one
// when none lies that way.
int steppedPercent(double presentPercent, int direction);

} // namespace zoomentries
