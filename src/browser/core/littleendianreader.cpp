/*
 * Walks a byte array from front to back with one position that the reads share. Each read first
 * has its size checked by need() and only then moves the position, so a read that throws leaves it
 * where it was.
 */
#include "browser/core/littleendianreader.h"

#include "data/ruvoerror.h"

#include <QtEndian>

LittleEndianReader::LittleEndianReader(const QByteArray &bytes, QString truncatedText)
    : m_bytes(bytes), m_truncatedText(std::move(truncatedText))
{
}

void LittleEndianReader::need(qint64 count) const
{
    if (count < 0 || count > remaining())
        throw RuvoError(m_truncatedText);
}

qint32 LittleEndianReader::int32()
{
    need(4);
    const qint32 value = qFromLittleEndian<qint32>(m_bytes.constData() + m_pos);
    m_pos += 4;
    return value;
}

quint8 LittleEndianReader::byte()
{
    need(1);
    return static_cast<quint8>(m_bytes.at(m_pos++));
}

void LittleEndianReader::skip(qint64 count)
{
    need(count);
    m_pos += count;
}

QString LittleEndianReader::utf16(qint64 count)
{
    // Comparing with half of what is left keeps count * 2 from overflowing. A negative count
    // passes this test and is refused by need().
    if (count > remaining() / 2)
        throw RuvoError(m_truncatedText);
    need(count * 2);
    QString text(count, Qt::Uninitialized);
    const char *source = m_bytes.constData() + m_pos;
    for (qint64 i = 0; i < count; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(source + 2 * i));
    m_pos += count * 2;
    return text;
}

QByteArray LittleEndianReader::bytes(qint64 count)
{
    need(count);
    const QByteArray part = m_bytes.mid(m_pos, count);
    m_pos += count;
    return part;
}
