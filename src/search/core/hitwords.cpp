#include "search/core/hitwords.h"

#include "search/core/querylanguage.h"
#include "search/core/querytext.h"
#include "search/core/searchterm.h"

void HitWords::add(const QString &word)
{
    if (word.size() < 2 || m_words.contains(word, Qt::CaseInsensitive))
        return;
    m_words.append(word);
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
