/*
 * Writes a list of pictures to a byte array and reads it back without copying pixels. encode()
 * appends a header and then one block per picture; decode() walks the same sequence through
 * Reader, which checks each step against the bytes left, and gives up with nullopt at the first
 * mismatch. The two must change together, including where they pad.
 */
#include "look/core/picturefile.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace picturefile {

namespace {

constexpr char kMagic[8] = {'R', 'U', 'V', 'O', 'P', 'I', 'C', 'S'};
// decode() accepts this number alone, so any change of layout needs a new one.
constexpr quint32 kVersion = 1;
constexpr qsizetype kAlignment = 16;
constexpr quint32 kMaxSide = 16384;

// Each of these formats takes 4 bytes per pixel, which decode() relies on when it checks the line
// length.
constexpr QImage::Format kStorableFormats[] = {QImage::Format_ARGB32_Premultiplied,
                                               QImage::Format_RGB32, QImage::Format_ARGB32};

bool storable(QImage::Format format)
{
    return std::find(std::begin(kStorableFormats), std::end(kStorableFormats), format)
        != std::end(kStorableFormats);
}

// The number is compared before it becomes a format: a number outside the enumeration is not
// a value the enumeration may hold.
std::optional<QImage::Format> storedFormat(quint32 number)
{
    for (const QImage::Format format : kStorableFormats) {
        if (number == quint32(format))
            return format;
    }
    return std::nullopt;
}

void pad(QByteArray &out)
{
    // The outer remainder handles a size that is already aligned: 20 bytes get 12 zeros, but 32
    // get none instead of 16.
    out.append((kAlignment - out.size() % kAlignment) % kAlignment, '\0');
}

void putNumber(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), sizeof le);
}

// Reads forward through bytes it does not own. A failed read leaves the position unchanged, and
// the position never passes the end.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    bool number(quint32 &value)
    {
        if (m_bytes.size() - m_at < qsizetype(sizeof value))
            return false;
        value = qFromLittleEndian<quint32>(m_bytes.constData() + m_at);
        m_at += sizeof value;
        return true;
    }
    const char *take(qsizetype length)
    {
        // Comparing with the bytes left avoids a sum that could overflow. A length of 0 succeeds
        // with a non-null pointer, so an empty label is not taken for a failure.
        if (length < 0 || m_bytes.size() - m_at < length)
            return nullptr;
        const char *start = m_bytes.constData() + m_at;
        m_at += length;
        return start;
    }
    bool align()
    {
        return take((kAlignment - m_at % kAlignment) % kAlignment) != nullptr;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

} // namespace

QByteArray encode(const Contents &contents)
{
    QByteArray out(kMagic, sizeof kMagic);
    putNumber(out, kVersion);
    const QByteArray label = contents.label.toUtf8();
    putNumber(out, quint32(label.size()));
    out.append(label);
    putNumber(out, quint32(contents.pictures.size()));
    for (const QImage &source : contents.pictures) {
        pad(out);
        // Other formats are converted so that the stored number is one storedFormat() knows; a
        // null picture passes through and adds a header but no pixels.
        const QImage picture = source.isNull() || storable(source.format())
            ? source
            : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        putNumber(out, quint32(picture.width()));
        putNumber(out, quint32(picture.height()));
        putNumber(out, quint32(picture.bytesPerLine()));
        putNumber(out, quint32(picture.format()));
        pad(out);
        out.append(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
    }
    return out;
}

std::optional<Contents> decode(const QByteArray &bytes)
{
    Reader in(bytes);
    const char *magic = in.take(sizeof kMagic);
    quint32 version = 0;
    quint32 labelLength = 0;
    if (!magic || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !in.number(version)
        || version != kVersion || !in.number(labelLength))
        return std::nullopt;
    const char *label = in.take(qsizetype(labelLength));
    quint32 count = 0;
    if (!label || !in.number(count))
        return std::nullopt;

    Contents contents;
    contents.label = QString::fromUtf8(label, qsizetype(labelLength));
    // The list is not sized from count. Each round uses up at least the 16 bytes of a picture's
    // header, so too large a count runs out of bytes and fails.
    for (quint32 i = 0; i < count; ++i) {
        quint32 width = 0, height = 0, bytesPerLine = 0, format = 0;
        if (!in.align() || !in.number(width) || !in.number(height) || !in.number(bytesPerLine)
            || !in.number(format) || !in.align())
            return std::nullopt;
        if (width == 0 && height == 0) {
            contents.pictures.append(QImage());
            continue;
        }
        const auto pixelFormat = storedFormat(format);
        // The side limit is tested before width * 4, so that product cannot overflow. A width of
        // 10 needs at least 40 bytes per line, and QImage requires lines aligned to 4 bytes.
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || !pixelFormat
            || bytesPerLine < width * 4 || bytesPerLine % 4 != 0)
            return std::nullopt;
        // Widened before multiplying, so the product is not computed in 32 bits.
        const char *pixels = in.take(qsizetype(bytesPerLine) * height);
        if (!pixels)
            return std::nullopt;
        // Built on const data, the image copies its pixels before any write, so the source bytes
        // are not changed through it.
        contents.pictures.append(QImage(reinterpret_cast<const uchar *>(pixels), int(width),
                                        int(height), qsizetype(bytesPerLine), *pixelFormat));
    }
    return contents;
}

} // namespace picturefile
