#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>
#include <optional>

// A file of pictures stored raw, as the program draws them, so that they can be shown without
// decoding: "RUVOPICS", a 32-bit version, a label (the text the pictures were drawn for, UTF-8),
// then for each picture its width, height, bytes per line and pixel format followed by its
// pixels. Numbers are 32-bit little-endian; every block starts on a 16-byte boundary. A null
// picture is stored with width and height 0.
namespace picturefile {

struct Contents
{
    QString label;
    QVector<QImage> pictures;
};

QByteArray encode(const Contents &contents);

// Nothing is trusted: sizes and counts are checked against the bytes. The images share
// `bytes`' memory, which must outlive them (copy them to keep them longer).
std::optional<Contents> decode(const QByteArray &bytes);

} // namespace picturefile
