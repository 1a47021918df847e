#pragma once

#include <QString>
#include <QStringList>

// The search box's query language: words, "&" (and), "|" (or) and brackets. A typed query
// becomes a full-text match expression in the engine's enhanced syntax in three passes that
// never fail: misplaced operators and brackets are dropped, missing closing brackets added.
//
// Tokens: the operators "(", ")", "&", "|", and words. A word is a run of other characters,
// trimmed of code units up to U+0020 at both ends; it may hold inner spaces (a phrase) and "*"
// (a prefix search). Operator characters split words, except between double quotes, so a
// word never equals an operator; the quotes themselves only group.

// Splits the typed text into tokens, in input order.
QStringList tokenizeQuery(const QString &text);

// Drops the words that hold no letter or digit («'», «؟», «*»): the engine finds no token in
// them, and one beside an operator makes the whole expression malformed («t & '»).
QStringList dropWordsWithoutText(const QStringList &tokens);

struct CleanedTokens
{
    QStringList tokens;
    int bracketsToClose = 0; // "(" kept without a matching ")"
};

// Drops the operators and brackets that have nothing to join or enclose: an operator needs a
// word, "(" or ")" beside it on the proper side, "(" may not follow a word or ")", and ")" may
// not precede a word or "(", and closes only a bracket that is open.
CleanedTokens cleanTokens(const QStringList &tokens);

// The match expression: "&" is " AND ", "|" is " OR ", brackets stay, a word is written in the
// index's form by matchTerm() (searchterm.h; quoted when it holds a space or "*"), two words
// side by side are joined by " OR ", and one ")" is added per bracket to close. Empty when no
// token is left.
QString buildMatchExpression(const QStringList &cleanedTokens, int bracketsToClose);

// An operator button on the search box: the selection (or, with none, the caret at
// selectionStart) gets the operator character after it; the caret ends after the operator.
struct OperatorInsertion
{
    QString text;
    int cursorPosition = 0;
};
OperatorInsertion insertOperator(const QString &text, int selectionStart, int selectionLength,
                                 QChar op);

// One search as typed, with its match expression: tokenized, words without text dropped,
// cleaned and translated. Every word is folded as the index folds
// page text (searchterm.h): letters, digits, marks and half-spaces.
//
//   typed                    match expression
//   law & civil              law AND civil
//   law | civil              law OR civil
//   civil law                "civil law"
//   contr*                   "contr*"
//   (law | rule) & civil     (law OR rule) AND civil
//   a & (b | c)) & d         a AND (b OR c) AND d
//   ((law                    ((law))
//   law (civil               law OR civil
//   a (b) c                  a OR b OR c
//   law & & civil            law AND civil
//   law & (                  law
//   a | ((                   a
//   (                        (empty: not run)
//   *                        (empty: not run)
//   law & '                  law
//   ماده ۱۰                  "ماده 10"
//   "a | b"                  "a | b"
//   كتاب                     کتاب
class SearchQuery
{
public:
    static SearchQuery fromString(const QString &typed);

    const QString &typedText() const { return m_typed; }
    // The expression that the reader window keeps as its last one, also when it is not run.
    const QString &matchExpression() const { return m_expression; }

    // An empty search box: a search does nothing at all, not even replace the last expression.
    bool isBlank() const { return m_typed.isEmpty(); }
    // Whether the search runs: not blank, an expression left, and not a lone "*".
    bool isRunnable() const;

private:
    QString m_typed;
    QString m_expression;
};
