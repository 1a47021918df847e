#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The words of the last search that are marked on a page when a hit is opened.
//
// From the typed query: the operators and brackets are left out and every word token gives
// its marked words (searchterm.h), folded as the index folds page text (data/searchform.h).
// Repeats (compared without regard to case) and words of one character are dropped. A prefix
// search ("contr*") thus marks every word beginning with "contr", and a phrase marks each of
// its words wherever it stands on the page.
//
// A page word (already through highlightWordText()) is marked once for every searched word it
// begins with, exactly and case-sensitively.
class HitWords
{
public:
    // A half-space word is marked as one word, not as its pieces.
    static HitWords fromQuery(const QString &typed);

    const QStringList &words() const { return m_words; }
    bool isEmpty() const { return m_words.isEmpty(); }

    // How many searched words the page word begins with (a hit box for each).
    int matchCount(const QString &pageWord) const;
    bool marks(const QString &pageWord) const { return matchCount(pageWord) > 0; }

private:
    void add(const QString &word);

    QStringList m_words;
    // The searched words again, for finding those a page word begins with by looking up its
    // beginnings: a pasted query of tens of thousands of words stays linear.
    QSet<QString> m_lookup;
    QSet<QString> m_folded; // the words case-folded, for dropping repeats
    int m_longest = 0;
};
