/*
 * Packs text into hexadecimal pairs and back, one byte per character.
 */
#include "data/hextext.h"

QString decodeHexText(const QString &text)
{
    QString result;
    result.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        bool ok = false;
        const uint code = QStringView(text).mid(i, 2).toUInt(&ok, 16);
        result.append(QChar(char16_t(ok ? code : 0)));
    }
    return result;
}

QString encodeHexText(const QString &text)
{
    QString result;
    result.reserve(text.size() * 2);
    // Only the low byte is kept, so U+0141 is written as "41" and decodes to "A".
    for (QChar c : text)
        result.append(QStringLiteral("%1").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
    return result;
}
