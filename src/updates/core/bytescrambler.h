#pragma once

#include <QByteArray>
#include <QtGlobal>

struct PackageSecrets;

// The byte scrambler that wraps a package's outer archive. Both directions keep a 16-bit
// running key k (starting at S); each byte is XORed with the key's high byte, and the key then
// moves on from the plain byte: k = ((plain + k mod 256) mod 256) * M + A (mod 65536).
// The state carries over between calls, so a package is processed in pieces of any size.
class ByteScrambler
{
public:
    enum Direction { Scramble, Unscramble };

    ByteScrambler(const PackageSecrets &secrets, Direction direction);

    // Transforms the bytes in place.
    void apply(char *bytes, qint64 size);
    void apply(QByteArray &bytes) { apply(bytes.data(), bytes.size()); }

private:
    quint16 m_multiplier;
    quint16 m_addend;
    quint16 m_key;
    Direction m_direction;
};
