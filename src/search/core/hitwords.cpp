#include "search/core/hitwords.h"

#include "search/core/querytext.h"

HitWords HitWords::fromMatchExpression(const QString &matchExpression)
{
    QString rest = foldTypedDigits(matchExpression);
    for (const char *removed : {"AND", "OR", "*", "(", ")", "\"", "'"})
        rest.remove(QLatin1String(removed), Qt::CaseInsensitive);

    HitWords hitWords;
    for (const QString &piece : trimControls(rest).split(QLatin1Char(' '))) {
        if (piece.size() < 2 || hitWords.m_words.contains(piece, Qt::CaseInsensitive))
            continue;
        hitWords.m_words.append(piece);
    }
    return hitWords;
}

int HitWords::matchCount(const QString &pageWord) const
{
    int count = 0;
    for (const QString &word : m_words) {
        if (pageWord.startsWith(word))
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
