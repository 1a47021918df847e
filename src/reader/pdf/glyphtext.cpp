/*
 * Rewrites engine text in place, one rule per function. Two of the functions work on runs between
 * U+202A and U+202C, the others on single characters or digit runs anywhere in the text. No
 * function changes the text's length; characters are only moved or replaced one for one.
 */
#include "reader/pdf/glyphtext.h"

#include <algorithm>

namespace glyphtext {

bool isDigitRunChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= 0x0660 && c <= 0x0669) || c == u'/';
}

void reverseDigitRuns(QString &text)
{
    QChar *data = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (!isDigitRunChar(data[i].unicode())) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && isDigitRunChar(data[end].unicode()))
            ++end;
        std::reverse(data + i, data + end);
        i = end;
    }
}

void baseArabicKaf(QString &text)
{
    for (QChar &c : text)
        if (c.unicode() >= 0xFED9 && c.unicode() <= 0xFEDC)
            c = QChar(char16_t(0x0643));
}

void moveEmbeddedSpaces(QString &text)
{
    constexpr char16_t lre = 0x202A, pdf = 0x202C;
    qsizetype start = text.indexOf(QChar(lre));
    while (start >= 0) {
        qsizetype spaces = 0;
        while (start + 1 + spaces < text.size() && text.at(start + 1 + spaces) == QLatin1Char(' '))
            ++spaces;
        const qsizetype end = text.indexOf(QChar(pdf), start + 1);
        if (spaces > 0 && end > 0) {
            text.remove(start + 1, spaces);
            // Removing the spaces shifted the closing control from end to end - spaces, so this
            // index is just behind it. With the opening control at 4, one space and the closing
            // control at 10, the control moves to 9 and the space goes in at 10.
            text.insert(end - spaces + 1, QString(spaces, QLatin1Char(' ')));
        }
        start = text.indexOf(QChar(lre), start + 1);
    }
}

namespace {

bool isDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

// Signs that stand between the digits of one number: 1,000 3.5 12:30 1402/5/12 ٣٫٥ ١٬٠٠٠.
bool isNumberSeparator(char16_t c)
{
    return c == u'.' || c == u',' || c == u':' || c == u'/' || c == 0x066B || c == 0x066C;
}

// The pieces of a run in reverse order; a number (digits with single separators between them)
// is one piece.
QString reversedPieces(QStringView run)
{
    QString out;
    out.reserve(run.size());
    qsizetype end = run.size();
    while (end > 0) {
        qsizetype start = end - 1;
        if (isDigit(run[start].unicode())) {
            // Walks left over digits, and over a separator only if a digit stands on its far side.
            // "(12:30" thus gives the pieces "12:30" and "(", while "1..2" falls apart into four
            // pieces and becomes "2..1".
            while (start > 0 && (isDigit(run[start - 1].unicode())
                                 || (start > 1 && isNumberSeparator(run[start - 1].unicode())
                                     && isDigit(run[start - 2].unicode()))))
                --start;
        }
        out += run.mid(start, end - start);
        end = start;
    }
    return out;
}

} // namespace

void orderNumberRuns(QString &text)
{
    constexpr char16_t lre = 0x202A, pdf = 0x202C;
    qsizetype start = text.indexOf(QChar(lre));
    while (start >= 0) {
        const qsizetype end = text.indexOf(QChar(pdf), start + 1);
        // Without a closing control after this point, no later run can be closed either, so the
        // scan stops.
        if (end < 0)
            return;
        const QStringView run = QStringView(text).mid(start + 1, end - start - 1);
        // Digits are not DirL in Unicode, so a run of digits and punctuation alone does not count
        // as having a letter.
        const bool hasLeftToRightLetter = std::any_of(run.begin(), run.end(), [](QChar c) {
            return c.direction() == QChar::DirL;
        });
        const bool hasDigit = std::any_of(run.begin(), run.end(), [](QChar c) { return isDigit(c.unicode()); });
        // The run is a view into text, so the new string is built in full before text changes. It
        // has the same length, which keeps end on the closing control for the next search.
        if (!hasLeftToRightLetter && hasDigit && run.size() > 1)
            text.replace(start + 1, run.size(), reversedPieces(run));
        start = text.indexOf(QChar(lre), end + 1);
    }
}

} // namespace glyphtext
