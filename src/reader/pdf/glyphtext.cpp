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
            text.insert(end - spaces + 1, QString(spaces, QLatin1Char(' ')));
        }
        start = text.indexOf(QChar(lre), start + 1);
    }
}

void settleSignsBesideNumbers(QString &text)
{
    constexpr char16_t lre = 0x202A, pdf = 0x202C;
    auto isSign = [](QChar c) { return !c.isLetterOrNumber() && !c.isMark(); };
    for (qsizetype start = text.indexOf(QChar(lre)); start >= 0;
         start = text.indexOf(QChar(lre), start + 1)) {
        const qsizetype end = text.indexOf(QChar(pdf), start + 1);
        if (end < 0)
            return;
        const QStringView run = QStringView(text).mid(start + 1, end - start - 1);
        if (std::any_of(run.begin(), run.end(), [](QChar c) { return c.isLetter(); })
            || !std::any_of(run.begin(), run.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        qsizetype left = 0, right = run.size();
        while (left < right && isSign(run.at(left)))
            ++left;
        while (right > left && isSign(run.at(right - 1)))
            --right;
        if (left == 0 && right == run.size())
            continue;
        QString before = run.mid(right).toString(), after = run.left(left).toString();
        std::reverse(before.begin(), before.end());
        std::reverse(after.begin(), after.end());
        const QString number = run.mid(left, right - left).toString();
        const QString settled = before + QChar(lre) + number + QChar(pdf) + after;
        text.replace(start, end - start + 1, settled);
        start += before.size();
    }
}

} // namespace glyphtext
