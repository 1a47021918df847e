#include "data/keyderivation.h"

#define OPENSSL_SUPPRESS_DEPRECATED // the plain SHA-1 calls, whose contexts can be copied
#include <openssl/sha.h>

#include <cstring>

QByteArray pbkdf2HmacSha1(const QByteArray &password, const QByteArray &salt, int iterations,
                          int keyLength)
{
    // HMAC's inner and outer pads are hashed once; each round then copies the two states and
    // hashes one short block into each.
    unsigned char key[SHA_CBLOCK] = {};
    if (password.size() > SHA_CBLOCK)
        SHA1(reinterpret_cast<const unsigned char *>(password.constData()), size_t(password.size()), key);
    else
        std::memcpy(key, password.constData(), size_t(password.size()));
    unsigned char innerPad[SHA_CBLOCK];
    unsigned char outerPad[SHA_CBLOCK];
    for (int i = 0; i < SHA_CBLOCK; ++i) {
        innerPad[i] = key[i] ^ 0x36;
        outerPad[i] = key[i] ^ 0x5c;
    }
    SHA_CTX inner;
    SHA_CTX outer;
    SHA1_Init(&inner);
    SHA1_Update(&inner, innerPad, sizeof innerPad);
    SHA1_Init(&outer);
    SHA1_Update(&outer, outerPad, sizeof outerPad);

    const auto hmac = [&](const unsigned char *message, size_t length, const unsigned char *extra,
                          size_t extraLength, unsigned char *digest) {
        SHA_CTX context = inner;
        SHA1_Update(&context, message, length);
        if (extraLength)
            SHA1_Update(&context, extra, extraLength);
        SHA1_Final(digest, &context);
        context = outer;
        SHA1_Update(&context, digest, SHA_DIGEST_LENGTH);
        SHA1_Final(digest, &context);
    };

    QByteArray derived;
    derived.reserve(keyLength);
    for (quint32 block = 1; derived.size() < keyLength; ++block) {
        const unsigned char index[4] = {static_cast<unsigned char>(block >> 24),
                                        static_cast<unsigned char>(block >> 16),
                                        static_cast<unsigned char>(block >> 8),
                                        static_cast<unsigned char>(block)};
        unsigned char u[SHA_DIGEST_LENGTH];
        hmac(reinterpret_cast<const unsigned char *>(salt.constData()), size_t(salt.size()), index,
             sizeof index, u);
        unsigned char t[SHA_DIGEST_LENGTH];
        std::memcpy(t, u, sizeof t);
        for (int round = 1; round < iterations; ++round) {
            hmac(u, sizeof u, nullptr, 0, u);
            for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
                t[i] ^= u[i];
        }
        derived.append(reinterpret_cast<const char *>(t),
                       qMin<qsizetype>(SHA_DIGEST_LENGTH, keyLength - derived.size()));
    }
    return derived;
}
