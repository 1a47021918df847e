/*
 * Moves both bounds inward before one copy is made; text of blanks alone gives an empty string.
 */
#include "search/core/querytext.h"

QString trimControls(const QString &text)
{
    int start = 0;
    int end = int(text.size());
    while (start < end && text.at(start).unicode() <= 0x20)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(start, end - start);
}
