#pragma once

#include <QByteArray>
#include <QString>

// The publisher's about document (data/data3.cab): HTML in UTF-8, shown on the about page.
namespace aboutdocument {

// Larger files are not the publisher's page about itself; they are not read at all.
constexpr qint64 kMaxBytes = 8 << 20;

// The document's text; a byte sequence that is not UTF-8 becomes U+FFFD.
QString decode(const QByteArray &bytes);

// Reads and decodes the file. A missing, unreadable or too large file gives an empty text.
QString read(const QString &file);

} // namespace aboutdocument
