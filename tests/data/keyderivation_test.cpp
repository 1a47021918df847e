/*
 * Checks pbkdf2HmacSha1 on its own against fixed results and OpenSSL, then in use: a library
 * created with a passphrase must open again with the same one. The second part shows that the key
 * derived here and the one the engine derives agree.
 */
#include "data/keyderivation.h"
#include "data/librarydatabase.h"
#include "support/fixtures.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

TEST(KeyDerivation, MatchesThePublishedVectorsAndOpenSsl)
{
    // RFC 6070, and a password longer than SHA-1's block (hashed first) checked against OpenSSL.
    struct Case
    {
        // Values with a zero byte inside need their length written out, or they would end at that
        // byte. A length of 25 is more than the 20 bytes of one SHA-1 result, so a second block is
        // computed and cut to 5 bytes.
        QByteArray password, salt;
        int rounds, length;
        // Null means that OpenSSL computes the expected bytes during the test.
        const char *hex;
    } cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
        {QByteArray(100, 'k'), QByteArray(16, '\x07'), 64000, 32, nullptr},
    };
    for (const Case &c : cases) {
        QByteArray expected;
        if (c.hex) {
            expected = QByteArray::fromHex(c.hex);
        } else {
            // OpenSSL writes straight into this buffer, so it must have its full size before the
            // call.
            expected.resize(c.length);
            PKCS5_PBKDF2_HMAC_SHA1(c.password.constData(), int(c.password.size()),
                                   reinterpret_cast<const unsigned char *>(c.salt.constData()),
                                   int(c.salt.size()), c.rounds, c.length,
                                   reinterpret_cast<unsigned char *>(expected.data()));
        }
        EXPECT_EQ(pbkdf2HmacSha1(c.password, c.salt, c.rounds, c.length).toHex(), expected.toHex())
            << c.password.constData() << " " << c.rounds;
    }
}

// The second passphrase has 80 characters, more than SHA-1's block of 64 bytes; the first has
// letters that take several bytes each.
TEST(KeyDerivation, LibrariesKeyedWithAnyPassphraseReopen)
{
    // The engine made the file from the passphrase; reopening hands it the key derived here.
    for (const QString &key : {QStringLiteral("کلید-کتابخانه-۱۴۰۳"), QString(80, QLatin1Char('z'))}) {
        fixtures::TempLibrary lib;
        // Just the temporary folder of the fixture is used; its own database is closed first.
        lib.db.reset();
        auto created = LibraryDatabase::create(lib.dir.path() + QStringLiteral("/other.cab"), key);
        created->exec(QStringLiteral("create table tblnotes (title text)"));
        created->exec(QStringLiteral("insert into tblnotes values ('x')"));
        // Closing first makes the next open start from the file alone.
        created.reset();
        auto reopened = LibraryDatabase::open(lib.dir.path() + QStringLiteral("/other.cab"), key);
        // Counting the rows has to decrypt pages, which a wrong key could not do.
        Statement q = reopened->prepare(QStringLiteral("select count(*) from tblnotes"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.integer(0), 1);
    }
}
