#include "search/core/hitwords.h"

#include "search/core/querytext.h"

#include <algorithm>

HitWords HitWords::fromMatchExpression(const QString &matchExpression)
{
    QString rest = foldTypedDigits(matchExpression);
    for (const char *removed : {"AND", "OR", "*", "(", ")", "\"", "'"})
        rest.remove(QLatin1String(removed), Qt::CaseInsensitive);

    HitWords hitWords;
    QSet<QString> seenFolded;
    for (const QString &piece : trimControls(rest).split(QLatin1Char(' '))) {
        if (piece.size() < 2)
            continue;
        const QString folded = piece.toCaseFolded();
        if (seenFolded.contains(folded))
            continue;
        seenFolded.insert(folded);
        hitWords.m_words.append(piece);
        hitWords.m_lookup.insert(piece);
        hitWords.m_longest = std::max(hitWords.m_longest, int(piece.size()));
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
