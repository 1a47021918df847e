#include "search/core/hitwords.h"

#include "search/core/querylanguage.h"
#include "search/core/querytext.h"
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

HitWords HitWords::fromMatchExpression(const QString &matchExpression)
{
    QString rest = matchExpression;
    for (const char *removed : {"AND", "OR", "*", "(", ")", "\"", "'"})
        rest.remove(QLatin1String(removed), Qt::CaseInsensitive);

    HitWords hitWords;
    for (const QString &piece : trimControls(rest).split(QLatin1Char(' '))) {
        for (const QString &word : markedWords(piece))
            hitWords.add(word);
    }
    return hitWords;
}

int HitWords::matchCount(const QString &pageWord) const
{
    int count = 0;
    const int longest = std::min(m_longest, int(pageWord.size()));
    for (int length = 2; length <= longest; ++length) {
        if (m_lookup.contains(pageWord.left(length)))
            ++count;
    }
    return count;
}

QVector<int> HitWords::hitPositions(const QStringList &pageWords) const
{
    QVector<int> positions;
    for (int i = 0; i < pageWords.size(); ++i) {
        for (int n = matchCount(pageWords.at(i)); n > 0; --n)
            positions.append(i);
    }
    return positions;
}
