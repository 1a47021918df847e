/*
 * Replaces digits one code unit for one, so the text keeps its length and positions.
 */
#include "data/persiandigits.h"

QString persianDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06F0 + (c.unicode() - u'0'));
    }
    return out;
}

QString persianNumber(qint64 number)
{
    // QString::number() ignores the locale: no group separators, and a minus sign stays as it is.
    return persianDigits(QString::number(number));
}

QString latinDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // U+06F4 is 4 past U+06F0, so it becomes '4'.
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
    }
    return out;
}
