#pragma once

#include <QByteArray>
#include <QString>

// Reads little-endian fields from a byte array without ever running past its end. Every read
// that would need more bytes than are left throws RuvoError with the text given at construction.
class LittleEndianReader
{
public:
    LittleEndianReader(const QByteArray &bytes, QString truncatedText);

    qint32 int32();
    quint8 byte();
    void skip(qint64 count);
    // count UTF-16 code units, as stored (unpaired surrogates are kept).
    QString utf16(qint64 count);
    QByteArray bytes(qint64 count);

    qint64 remaining() const { return m_bytes.size() - m_pos; }

private:
    void need(qint64 count) const;

    QByteArray m_bytes;
    qint64 m_pos = 0;
    QString m_truncatedText;
};
