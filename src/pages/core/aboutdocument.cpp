#include "pages/core/aboutdocument.h"

#include <QFile>

namespace aboutdocument {

QString decode(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

QString read(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxBytes)
        return QString();
    // Read one byte past the bound: a file that grew after its size was taken is refused too.
    const QByteArray bytes = in.read(kMaxBytes + 1);
    if (in.error() != QFileDevice::NoError || bytes.size() > kMaxBytes)
        return QString();
    return decode(bytes);
}

} // namespace aboutdocument
