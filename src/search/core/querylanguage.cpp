#include "search/core/querylanguage.h"

#include "search/core/querytext.h"
#include "search/core/searchterm.h"

#include <algorithm>

namespace {

bool isOperatorCharacter(QChar c)
{
    return c == u'(' || c == u')' || c == u'&' || c == u'|';
}

bool isAndOr(const QString &token)
{
    return token == u"&" || token == u"|";
}

bool isWord(const QString &token)
{
    return !token.isEmpty() && !(token.size() == 1 && isOperatorCharacter(token.at(0)));
}

// No neighbour (empty), or one after which no operator may stand.
bool opensNothing(const QString &prev)
{
    return prev.isEmpty() || prev == u"(" || isAndOr(prev);
}

// No neighbour (empty), or one before which no operator may stand.
bool closesNothing(const QString &next)
{
    return next.isEmpty() || next == u")" || isAndOr(next);
}

// The rules of the clean-up for one token that do not depend on counting brackets: whether
// it goes regardless of the counts.
bool misplaced(const QString &token, const QString &prev, const QString &next)
{
    if (isAndOr(token))
        return opensNothing(prev) || closesNothing(next);
    if (token == u"(")
        return !opensNothing(prev) || closesNothing(next);
    if (token == u")")
        return (!next.isEmpty() && (isWord(next) || next == u"(")) || opensNothing(prev);
    return false;
}

} // namespace

QStringList tokenizeQuery(const QString &text)
{
    QStringList tokens;
    QString word;
    auto flushWord = [&tokens, &word] {
        const QString trimmed = trimControls(word);
        if (!trimmed.isEmpty())
            tokens.append(trimmed);
        word.clear();
    };
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        if (isOperatorCharacter(c) && !quoted) {
            flushWord();
            tokens.append(QString(c));
        } else {
            word.append(c);
        }
    }
    flushWord();
    return tokens;
}

QStringList dropWordsWithoutText(const QStringList &tokens)
{
    QStringList kept;
    for (const QString &token : tokens) {
        const bool word = isWord(token);
        if (!word || std::any_of(token.cbegin(), token.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
            kept.append(token);
    }
    return kept;
}

CleanedTokens cleanTokens(const QStringList &input)
{
    QStringList tokens = input;
    int open = 0;
    int close = 0;

    // Main pass: a removal brings the next token to the same position, which is examined in
    // turn; a kept token moves the walk on.
    int i = 0;
    while (i < tokens.size()) {
        const QString token = tokens.at(i);
        const QString prev = i > 0 ? tokens.at(i - 1) : QString();
        const QString next = i + 1 < tokens.size() ? tokens.at(i + 1) : QString();
        bool remove = misplaced(token, prev, next);
        if (!remove && token == u"(")
            ++open;
        if (!remove && token == u")") {
            if (open > close)
                ++close;
            else
                remove = true;
        }
        if (remove)
            tokens.removeAt(i);
        else
            ++i;
    }

    // A removal near the end can leave an operator or "(" last ("a | ((" keeps "a | (" after
    // the main pass). Examining the last token only once, as the search box originally did,
    // leaves "a |" with a bracket to close, an expression ("a OR )") that the engine rejects.
    // So the last token is examined until it stays, and a "(" dropped here no longer counts
    // as open. A ")" kept by the main pass still has a word or ")" before it, so it stays.
    while (!tokens.isEmpty()) {
        const QString last = tokens.last();
        const QString prev = tokens.size() > 1 ? tokens.at(tokens.size() - 2) : QString();
        if (!misplaced(last, prev, QString()))
            break;
        if (last == u"(")
            --open;
        tokens.removeLast();
    }
    if (tokens.isEmpty())
        return {};
    return {tokens, open - close};
}

QString buildMatchExpression(const QStringList &cleanedTokens, int bracketsToClose)
{
    QStringList tokens = cleanedTokens;
    for (int i = 0; i < bracketsToClose; ++i)
        tokens.append(QStringLiteral(")"));

    QString expression;
    bool afterOperator = true;
    for (const QString &token : tokens) {
        if (token == u"|") {
            expression += QLatin1String(" OR ");
            afterOperator = true;
        } else if (token == u"&") {
            expression += QLatin1String(" AND ");
            afterOperator = true;
        } else if (token == u"(" || token == u")") {
            expression += token;
            afterOperator = true;
        } else {
            if (!afterOperator)
                expression += QLatin1String(" OR ");
            expression += matchTerm(token);
            afterOperator = false;
        }
    }
    return expression;
}

OperatorInsertion insertOperator(const QString &text, int selectionStart, int selectionLength,
                                 QChar op)
{
    const int start = qBound(0, selectionStart, int(text.size()));
    const int end = qBound(start, selectionStart + selectionLength, int(text.size()));
    return {text.left(end) + op + text.mid(end), end + 1};
}

SearchQuery SearchQuery::fromString(const QString &typed)
{
    SearchQuery query;
    query.m_typed = typed;
    const CleanedTokens cleaned = cleanTokens(dropWordsWithoutText(tokenizeQuery(typed)));
    query.m_expression = buildMatchExpression(cleaned.tokens, cleaned.bracketsToClose);
    return query;
}

bool SearchQuery::isRunnable() const
{
    return !isBlank() && !m_expression.isEmpty() && m_expression != u"\"*\"";
}
