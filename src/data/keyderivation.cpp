#include "data/keyderivation.h"

#define OPENSSL_SUPPRESS_DEPRECATED // the plain SHA-1 calls, whose contexts can be copied
#include <openssl/sha.h>

#include <cstring>

namespace {

// A block holding a digest after a 64-byte pad: the digest's place, the end mark, and the
// message length in bits, (64 + 20) * 8, big-endian in the last two bytes.
void prepareDigestBlock(unsigned char *block)
{
    std::memset(block, 0, SHA_CBLOCK);
    block[SHA_DIGEST_LENGTH] = 0x80;
    block[SHA_CBLOCK - 2] = 0x02;
    block[SHA_CBLOCK - 1] = 0xa0;
}

void storeDigest(const SHA_CTX &context, unsigned char *out)
{
    for (const SHA_LONG word : {context.h0, context.h1, context.h2, context.h3, context.h4}) {
        *out++ = static_cast<unsigned char>(word >> 24);
        *out++ = static_cast<unsigned char>(word >> 16);
        *out++ = static_cast<unsigned char>(word >> 8);
        *out++ = static_cast<unsigned char>(word);
    }
}

} // namespace

QByteArray pbkdf2HmacSha1(const QByteArray &password, const QByteArray &salt, int iterations,
                          int keyLength)
{
    // HMAC's inner and outer pads are hashed once. Every later round hashes a 20-byte digest
    // after a pad, which fills exactly one block with its padding: the rounds copy the two
    // states and transform one prepared block each, without the general update and final steps.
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
        unsigned char innerBlock[SHA_CBLOCK];
        unsigned char outerBlock[SHA_CBLOCK];
        prepareDigestBlock(innerBlock);
        prepareDigestBlock(outerBlock);
        std::memcpy(innerBlock, u, sizeof u);
        for (int round = 1; round < iterations; ++round) {
            SHA_CTX context = inner;
            SHA1_Transform(&context, innerBlock);
            storeDigest(context, outerBlock);
            context = outer;
            SHA1_Transform(&context, outerBlock);
            storeDigest(context, innerBlock);
            for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
                t[i] ^= innerBlock[i];
        }
        derived.append(reinterpret_cast<const char *>(t),
                       qMin<qsizetype>(SHA_DIGEST_LENGTH, keyLength - derived.size()));
    }
    return derived;
}
