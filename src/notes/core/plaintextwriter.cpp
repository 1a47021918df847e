#include "notes/core/plaintextwriter.h"

namespace plaintext {

namespace {

// Where a line of at most width units from start may end: after the last space that fits,
// else at width (moved back off a low surrogate so a pair stays whole).
int lineEnd(const QString &text, int start, int width)
{
    const int hardEnd = start + width;
    if (hardEnd >= text.size())
        return text.size();
    for (int i = hardEnd; i > start; --i) {
        if (text.at(i).isSpace())
            return i;
    }
    int end = hardEnd;
    if (text.at(end).isLowSurrogate() && end - 1 > start)
        --end;
    return end;
}

} // namespace

QStringList wrapParagraph(const QString &paragraph, int width)
{
    QStringList lines;
    int start = 0;
    while (start < paragraph.size()) {
        const int end = lineEnd(paragraph, start, width);
        QString line = paragraph.mid(start, end - start);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines.append(line);
        start = end;
        while (start < paragraph.size() && paragraph.at(start) == QLatin1Char(' '))
            ++start;
    }
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

QString footnoteMarker(int number)
{
    QString digits = QString::number(number);
    for (QChar &c : digits)
        c = QChar(0x06F0 + (c.unicode() - '0'));
    return QLatin1Char('[') + digits + QLatin1Char(']');
}

QByteArray noteFile(const QStringList &bodyParagraphs, const QStringList &footnotes)
{
    QStringList lines;
    for (const QString &paragraph : bodyParagraphs)
        lines += wrapParagraph(paragraph);
    if (!footnotes.isEmpty()) {
        lines.append(QString());
        lines.append(QString(20, QChar(0x2500)));
        for (int i = 0; i < footnotes.size(); ++i)
            lines += wrapParagraph(footnoteMarker(i + 1) + QLatin1Char(' ') + footnotes.at(i));
    }
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');

    QByteArray bytes("\xff\xfe", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace plaintext
