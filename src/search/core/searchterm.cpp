/*
 * Brings one typed word into the index's spelling, for searching with matchTerm() and for marking
 * with markedWords(). Both fold the text through foldedPieces() and join half-spaces with
 * searchWord(), so the marks follow what was searched.
 */
#include "search/core/searchterm.h"

#include "data/searchform.h"

namespace {

// More forms than this for one phrase and its later half-space words are looked up joined only.
constexpr int kMaxForms = 8;

QStringList foldedPieces(const QString &typedWord)
{
    QString text = typedWord;
    text.remove(QLatin1Char('"'));
    return foldSearchLetters(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString quotedWhereNeeded(const QString &form)
{
    if (form.contains(QLatin1Char(' ')) || form.contains(QLatin1Char('*')))
        return QLatin1Char('"') + form + QLatin1Char('"');
    return form;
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
    // Without a half-space (U+200C) or a right-to-left mark (U+200F) there is one spelling, and no
    // OR group is needed.
    if (!folded.contains(QChar(0x200C)) && !folded.contains(QChar(0x200F)))
        return quotedWhereNeeded(folded); // inner spaces as typed

    QStringList forms{QString()};
    for (const QString &piece : pieces) {
        const SearchWord word = searchWord(piece);
        // Each split doubles the forms: three split words give 8, and a fourth, which would give
        // 16, is added joined only.
        const bool split = !word.parts.isEmpty() && forms.size() * 2 <= kMaxForms;
        QStringList next;
        for (const QString &form : forms) {
            // The first piece starts from an empty form and must not get a leading space.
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
    // The star has to go before the folding, or it would stay attached to the word to be marked.
    text.remove(QLatin1Char('*'));
    QStringList words;
    for (const QString &piece : foldedPieces(text)) {
        const QString joined = searchWord(piece).joined;
        if (!joined.isEmpty())
            words.append(joined);
    }
    return words;
}
