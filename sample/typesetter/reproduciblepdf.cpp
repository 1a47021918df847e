#include "reproduciblepdf.h"

#include <QRegularExpression>

#include <stdexcept>

QByteArray makeReproducible(QByteArray pdf)
{
    // Qt writes "/CreationDate (D:YYYYMMDDHHmmSS" followed by "Z" or an offset such as "+03'30'".
    static const QRegularExpression stamp(QStringLiteral("/CreationDate \\(D:(\\d{14})"));
    // The header and the information dictionary are ASCII; reading them as Latin-1 keeps byte
    // offsets equal to character offsets.
    const QString head = QString::fromLatin1(pdf.left(4096));
    const QRegularExpressionMatch match = stamp.match(head);
    if (!match.hasMatch())
        throw std::runtime_error("the PDF writer's creation date was not found");
    pdf.replace(match.capturedStart(1), 14, QByteArrayLiteral("20240320000000"));
    return pdf;
}
