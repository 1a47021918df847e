#pragma once

#include <QByteArray>
#include <QString>

// What a package is locked with: the two fixed texts whose MD5 digests open the outer and the
// inner archive, and the byte scrambler's three values. They are shared between the publisher,
// who makes packages, and every installation, which opens them, so they live in the
// installation's settings file (written by the publisher tool) and never in the source.
struct PackageSecrets
{
    QByteArray outerText;   // 16 ASCII characters
    QByteArray innerText;   // 18 ASCII characters
    quint16 multiplier = 0; // the scrambler's running key: k = ((byte + k mod 256) mod 256) * M + A
    quint16 addend = 0;
    quint16 start = 0;      // k before the first byte

    QByteArray outerPassword() const; // md5Hex(outerText)
    QByteArray innerPassword() const; // md5Hex(innerText)

    // Reads the values from a settings file. Throws RuvoError (Persian) when they are missing
    // or malformed.
    static PackageSecrets fromSettings(const QString &settingsFile);
    // Writes fresh random values into a settings file unless it holds complete ones already;
    // answers the values in force.
    static PackageSecrets ensureInSettings(const QString &settingsFile);
    static void writeToSettings(const QString &settingsFile, const PackageSecrets &secrets);
    static PackageSecrets random();
};

// The MD5 digest (RFC 1321) of the bytes, as 32 uppercase hexadecimal digits.
QByteArray md5Hex(const QByteArray &text);
