/*
 * Transforms a stream in place, leaving the key in m_key for the next apply(), so pieces must come
 * in stream order and each new stream needs a new object.
 */
#include "updates/core/bytescrambler.h"

#include "updates/core/packagesecrets.h"

ByteScrambler::ByteScrambler(const PackageSecrets &secrets, Direction direction)
    : m_multiplier(secrets.multiplier), m_addend(secrets.addend), m_key(secrets.start),
      m_direction(direction)
{
}

void ByteScrambler::apply(char *bytes, qint64 size)
{
    quint16 key = m_key;
    for (qint64 i = 0; i < size; ++i) {
        const auto in = quint8(bytes[i]);
        const auto out = quint8(in ^ (key >> 8));
        // Both directions advance the key from the plain byte, which keeps their key sequences
        // equal.
        const quint8 plain = m_direction == Unscramble ? out : in;
        key = quint16(quint16((plain + (key & 0xFF)) & 0xFF) * m_multiplier + m_addend);
        bytes[i] = char(out);
    }
    m_key = key;
}
