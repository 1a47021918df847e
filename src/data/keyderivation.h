#pragma once

#include <QByteArray>

// PBKDF2 with HMAC-SHA1 (RFC 8018), the key derivation of the library's encryption. The engine
// derives the key itself when given the passphrase, through OpenSSL's general interface, which
// costs about three times as long; the program derives it here and hands the engine the raw key.
QByteArray pbkdf2HmacSha1(const QByteArray &password, const QByteArray &salt, int iterations,
                          int keyLength);
