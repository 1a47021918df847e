#pragma once

#include <QStringList>

// The zoom list of the reader's tool bars: fit width, fit page, then fixed percentages.
// The entries read "عرض", "صفحه", "%50", "%75", "%100", "%125", "%150", "%175", "%200",
// "%300", "%400"; a percentage entry's value is its text after the first character.
namespace zoomentries {

QStringList texts();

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

} // namespace zoomentries
