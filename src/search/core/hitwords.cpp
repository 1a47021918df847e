/*
 * Collects the distinct searched words of a typed query and counts how many of them a page word
 * begins with, by looking up the page word's beginnings in a hash set.
 */
#include "search/core/hitwords.h"

#include "search/core/querylanguage.h"
#include "search/core/searchterm.h"

#include <algorithm>

void HitWords::add(const QString &word)
{
    if (word.size() < 2)
        return;
    const QString folded = word.toCaseFolded();
    if (m_folded.contains(folded))
        return;
    m_folded.insert(folded);
    m_words.append(word);
    m_lookup.insert(word);
    m_longest = std::max(m_longest, int(word.size()));
}

HitWords HitWords::fromQuery(const QString &typed)
{
    HitWords hitWords;
    for (const QString &token : tokenizeQuery(typed)) {
        if (token.size() == 1 && QStringLiteral("()&|").contains(token))
            continue;
        for (const QString &word : markedWords(token))
            hitWords.add(word);
    }
    return hitWords;
}

int HitWords::matchCount(const QString &pageWord) const
{
    int count = 0;
    const int longest = std::min(m_longest, int(pageWord.size()));
    // Starts at 2 because add() keeps no shorter word and stops at the longest one kept: with "ab"
    // and "abc" searched, "abcd" is looked up as "ab" and "abc" and gives 2.
    for (int length = 2; length <= longest; ++length) {
        if (m_lookup.contains(pageWord.left(length)))
            ++count;
    }
    return count;
}
