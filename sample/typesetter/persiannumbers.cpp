/*
 * Writes numbers for Persian text: persianNumber formats in ASCII first and lets persianDigits
 * swap the digits, and persianOrdinal falls back on it where its word list ends.
 */
#include "persiannumbers.h"

#include <QStringList>

QString persianDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // Other characters, a minus sign among them, stay as they are, so the length never
        // changes.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06F0 + (c.unicode() - u'0'));
    }
    return out;
}

QString persianNumber(long long value)
{
    return persianDigits(QString::number(value));
}

QString persianOrdinal(int value)
{
    static const QStringList words = {
        QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("سوم"),
        QStringLiteral("چهارم"), QStringLiteral("پنجم"), QStringLiteral("ششم"),
        QStringLiteral("هفتم"), QStringLiteral("هشتم"), QStringLiteral("نهم"),
        QStringLiteral("دهم"), QStringLiteral("یازدهم"), QStringLiteral("دوازدهم"),
        QStringLiteral("سیزدهم"), QStringLiteral("چهاردهم"), QStringLiteral("پانزدهم"),
        QStringLiteral("شانزدهم"), QStringLiteral("هفدهم"), QStringLiteral("هجدهم"),
        QStringLiteral("نوزدهم"), QStringLiteral("بیستم")};
    // The list starts at 1, hence the shift by one; zero and negative values take the numeric form
    // below.
    if (value >= 1 && value <= words.size())
        return words.at(value - 1);
    return persianNumber(value) + QStringLiteral("ام");
}
