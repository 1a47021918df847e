#include "search/core/searchterm.h"

#include "data/searchform.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// More forms than this for one phrase and its later half-space words are looked up joined only.
constexpr int kMaxForms = 8;

QStringList foldedPieces(const QString &typedWord)
{
    QString text = typedWord;
    text.remove(QLatin1Char('"'));
    return foldSearchLetters(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The engine reads these in a bare word as syntax: a name before ":" filters a column
// (bookid:1 would list a whole book), "^" asks for the first word of a column, a double quote
// opens a phrase, and a control character such as NUL ends the expression.
bool isSyntaxCharacter(QChar c)
{
    return c.unicode() < 0x20 || c == u'"' || c == u':' || c == u'^';
}

// The capital keywords of the engine (NEAR also as NEAR/n); typed, they are words.
bool isEngineKeyword(const QString &form)
{
    static const QRegularExpression keyword(QStringLiteral("^(AND|OR|NOT|NEAR(/[0-9]*)?)$"));
    return keyword.match(form).hasMatch();
}

// A form as the engine must read it: always as words, never as syntax. One that holds a space,
// "*" (a prefix, which the search language offers), a syntax character or is a keyword is
// written as a phrase, its syntax characters turned into spaces: they part words for the
// engine's tokenizer just as they did, so the words found stay the same.
QString quotedWhereNeeded(const QString &form)
{
    const bool syntax = std::any_of(form.cbegin(), form.cend(), isSyntaxCharacter);
    if (!syntax && !isEngineKeyword(form) && !form.contains(QLatin1Char(' '))
        && !form.contains(QLatin1Char('*')))
        return form;
    QString phrase = form;
    std::replace_if(phrase.begin(), phrase.end(), isSyntaxCharacter, QChar(u' '));
    return QLatin1Char('"') + phrase + QLatin1Char('"');
}

} // namespace

QString matchTerm(const QString &typedWord)
{
    const QStringList pieces = foldedPieces(typedWord);
    if (pieces.isEmpty())
        return quotedWhereNeeded(typedWord);
    QString unquoted = typedWord;
    unquoted.remove(QLatin1Char('"'));
    const QString folded = foldSearchLetters(unquoted).trimmed();
    if (!folded.contains(QChar(0x200C)) && !folded.contains(QChar(0x200F)))
        return quotedWhereNeeded(folded); // inner spaces as typed

    QStringList forms{QString()};
    for (const QString &piece : pieces) {
        const SearchWord word = searchWord(piece);
        const bool split = !word.parts.isEmpty() && forms.size() * 2 <= kMaxForms;
        QStringList next;
        for (const QString &form : forms) {
            const QString lead = form.isEmpty() ? form : form + QLatin1Char(' ');
            next.append(lead + word.joined);
            if (split)
                next.append(lead + word.parts.join(QLatin1Char(' ')));
        }
        forms = next;
    }
    if (forms.size() == 1)
        return quotedWhereNeeded(forms.first());
    QStringList quoted;
    for (const QString &form : forms)
        quoted.append(quotedWhereNeeded(form));
    return QLatin1Char('(') + quoted.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

QStringList markedWords(const QString &typedWord)
{
    QString text = typedWord;
    text.remove(QLatin1Char('*'));
    QStringList words;
    for (const QString &piece : foldedPieces(text)) {
        const QString joined = searchWord(piece).joined;
        if (!joined.isEmpty())
            words.append(joined);
    }
    return words;
}
