#include "notes/core/capturetext.h"

#include "data/textnormalizer.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kCr = QLatin1Char('\r');

// The line ends that close a sentence, in the order the rules protect them.
const QString &sentenceEnd(int i)
{
    static const QString ends[] = {
        QStringLiteral("."),
        QString(QChar(0x061F)),                    // Arabic question mark
        QStringLiteral(":"),
        QStringLiteral(".") + QChar(0x00BB),       // full stop, closing guillemet
    };
    return ends[i];
}

} // namespace

QString repairCaptureLineBreaks(const QString &text)
{
    QString out = text;
    for (int i : {0, 1, 2, 3})
        out.replace(sentenceEnd(i) + kCrLf, sentenceEnd(i) + kCr);
    out.replace(kCrLf, QStringLiteral(" "));
    out = squeezeSpaces(out);
    for (int i : {0, 2, 1, 3})
        out.replace(sentenceEnd(i) + kCr, sentenceEnd(i) + kCrLf);
    return out;
}

QString captureText(const QString &extracted)
{
    const QString folded = captureFoldedText(extracted);
    if (folded.isEmpty())
        return QString();
    return repairCaptureLineBreaks(folded);
}

QStringList captureLines(const QString &captured)
{
    QStringList lines = captured.split(kCrLf);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // Only CR LF pairs break lines; a lone CR or LF left by the page is a space in its line.
    for (QString &line : lines) {
        line.replace(kCr, QLatin1Char(' '));
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return lines;
}
