#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The words of the last search that are marked on a page when a hit is opened.
//
// From the match expression: every "AND", "OR", "*", bracket, double and single quote is
// removed, in any letter case and also from inside words ("order" loses its "or" and becomes
// "der"); the rest is trimmed and split at spaces. Empty pieces, repeats (compared without
// regard to case) and pieces of one character are dropped. The pieces are folded as the index
// folds page text (data/searchform.h). A prefix search ("contr*") thus marks every word beginning with
// "contr", and a phrase marks each of its words wherever it stands on the page.
//
// A page word (already through highlightWordText()) is marked once for every searched word it
// begins with, exactly and case-sensitively.
class HitWords
{
public:
    // From the words of a typed query (markedWords() of searchterm.h), the form the search
    // panel uses: a half-space word is marked as one word, not as its pieces.
    static HitWords fromQuery(const QString &typed);
    static HitWords fromMatchExpression(const QString &matchExpression);

    const QStringList &words() const { return m_words; }
    bool isEmpty() const { return m_words.isEmpty(); }

    // How many searched words the page word begins with (a hit box for each).
    int matchCount(const QString &pageWord) const;
    bool marks(const QString &pageWord) const { return matchCount(pageWord) > 0; }

    // Positions in the page's word list, one per match, in page order: the hit boxes to draw.
    QVector<int> hitPositions(const QStringList &pageWords) const;

private:
    void add(const QString &word);

    QStringList m_words;
};
