/*
 * Checks how the update request is put together and which addresses the request and the packages
 * may use. The field tests build UpdateRequestFields and compare or decode body(), and further
 * tests cover the helpers that supply the computer name and the hashed machine id. The address
 * tests are tables of input and expected text, where an empty text means that no address is given.
 * Nothing is sent over the network.
 */
#include "data/hextext.h"
#include "updates/core/packagedownload.h"
#include "updates/core/updaterequest.h"
#include "updates/core/updateservice.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

QString qs(const char *utf8) { return QString::fromUtf8(utf8); }

UpdateRequestFields someFields()
{
    UpdateRequestFields f;
    f.win = QStringLiteral("Debian GNU/Linux 12 (bookworm); linux 6.1.0");
    f.cname = QStringLiteral("reading-room");
    f.hid = QStringLiteral("ab12");
    f.usrn = qs("مریم");
    f.ver = QStringLiteral("1");
    return f;
}

TEST(UpdateRequest, FieldsGoInTheirOrderAndEmptyOnesAreLeftOut)
{
    UpdateRequestFields f = someFields();
    // Values are UTF-8 with percent escapes: a space becomes %20, not "+", and the four letters of
    // usrn become eight escaped bytes.
    EXPECT_EQ(f.body(), QByteArray("app=Ruvo&action=updates&win=Debian%20GNU%2FLinux%2012%20%28bookworm%29"
                                   "%3B%20linux%206.1.0&cname=reading-room&HID=ab12"
                                   "&USRN=%D9%85%D8%B1%DB%8C%D9%85&ver=1"));
    f.usrn.clear();
    f.ver.clear();
    EXPECT_EQ(f.body(), QByteArray("app=Ruvo&action=updates&win=Debian%20GNU%2FLinux%2012%20%28bookworm%29"
                                   "%3B%20linux%206.1.0&cname=reading-room&HID=ab12"));
}

TEST(UpdateRequest, HostileNamesCannotAddOrChangeFields)
{
    // The names bring in form separators, a percent sign, a fragment mark, a line break and outer
    // blanks, all of which must survive as plain text.
    const char *names[] = {"a&ver=9", "x=y", "a+b", "c;d", "50%", "#frag", "line\r\nX-Injected: 1",
                           "*<>[]", "  spaced  "};
    for (const char *name : names) {
        UpdateRequestFields f = someFields();
        f.usrn = qs(name);
        f.cname = qs(name);
        const QByteArray body = f.body();
        // Only unreserved characters, "%", "=" and "&" appear in the body.
        for (const char c : body) {
            const bool allowed = QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                            "0123456789-._~%=&").contains(c);
            EXPECT_TRUE(allowed) << name << " gives " << c;
        }
        // A standard form decoder gets the seven fields back unchanged.
        const QUrlQuery decoded(QString::fromLatin1(body));
        const auto items = decoded.queryItems(QUrl::FullyDecoded);
        // The order is app, action, win, cname, HID, USRN, ver, so 3 and 5 are the two names set
        // above. A raw "a&ver=9" in both would give nine items instead of seven.
        ASSERT_EQ(items.size(), 7) << name;
        EXPECT_EQ(items.at(3).second, qs(name));
        EXPECT_EQ(items.at(5).second, qs(name));
        EXPECT_EQ(items.at(6), qMakePair(QStringLiteral("ver"), QStringLiteral("1")));
    }
}

TEST(UpdateRequest, ComputerNameFallsBackAndIsCut)
{
    EXPECT_EQ(computerName(QString()), QStringLiteral("unknown"));
    EXPECT_EQ(computerName(QStringLiteral("  ")), QStringLiteral("unknown"));
    EXPECT_EQ(computerName(QStringLiteral("desk")), QStringLiteral("desk"));
    EXPECT_EQ(computerName(QString(300, QLatin1Char('n'))), QString(256, QLatin1Char('n')));
}

TEST(UpdateRequest, TheMachineIdTravelsOnlyAsAKeyedHash)
{
    const QString hash = machineIdHash("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(hash.size(), 64);
    // The id is the same sixteen characters twice, so this one search rules out either half in the
    // result.
    EXPECT_FALSE(hash.contains(QStringLiteral("0123456789abcdef")));
    EXPECT_EQ(hash, machineIdHash("0123456789abcdef0123456789abcdef")); // stable per machine
    EXPECT_NE(hash, machineIdHash("0123456789abcdef0123456789abcdee"));
    // An empty id gives an empty text and not the hash of zero bytes, so machines without an id do
    // not all send the same hash.
    EXPECT_TRUE(machineIdHash(QByteArray()).isEmpty());
    const UpdateRequestFields here = UpdateRequestFields::forThisMachine(QString(), QStringLiteral("1"));
    EXPECT_FALSE(here.win.isEmpty());
    EXPECT_FALSE(here.cname.isEmpty());
}

TEST(UpdateService, TheRequestAddressComesFromTheSetting)
{
    // A service address without a path, or with just "/", gets the default path; another path is
    // kept. Blanks around it are cut and hex text is decoded first. Of the schemes tried here only
    // http and https pass, and "example.org" fails for want of a scheme.
    const struct
    {
        QString stored;
        QString expected; // empty: no address
    } cases[] = {
        {QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("http://127.0.0.1:8080/applications/Ruvo/log.php")},
        {QStringLiteral(" https://example.org/ "), QStringLiteral("https://example.org/applications/Ruvo/log.php")},
        {QStringLiteral("https://example.org/other.php"), QStringLiteral("https://example.org/other.php")},
        {encodeHexText(QStringLiteral("http://example.org")), QStringLiteral("http://example.org/applications/Ruvo/log.php")},
        {QString(), QString()},
        {QStringLiteral("ftp://example.org"), QString()},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("example.org"), QString()},
        {QStringLiteral("abcd"), QString()}, // hex pairs that decode to no address
    };
    for (const auto &c : cases) {
        const auto url = updateservice::requestUrl(c.stored);
        EXPECT_EQ(url ? url->toString() : QString(), c.expected) << c.stored.toStdString();
    }
}

TEST(PackageDownload, PackageAddressesStayOnTheServicesHost)
{
    const QUrl service(QStringLiteral("https://example.org:8443/applications/Ruvo/log.php"));
    // Several refused paths would change the host if joined on as text: the service's host and
    // port followed by "@evil.example/x" would turn into user information, with evil.example as
    // the host. A path starting with "//" names a new host when it is resolved as a relative
    // address.
    const struct
    {
        const char *filePath;
        const char *expected; // empty: refused
    } cases[] = {
        {"/applications/Ruvo/packages/57.pkg", "https://example.org:8443/applications/Ruvo/packages/57.pkg"},
        {"/a b.pkg", ""},
        {"/x.pkg?host=evil.example", ""},
        {"/x.pkg#evil", ""},
        {"57.pkg", ""},
        {"", ""},
        {"//evil.example/x", ""},
        {"@evil.example/x", ""},
        {":80@evil.example/x", ""},
        {"\\\\evil.example", ""},
    };
    for (const auto &c : cases) {
        const auto url = PackageDownload::packageUrl(service, qs(c.filePath));
        EXPECT_EQ(url ? url->toString(QUrl::FullyEncoded) : QString(), qs(c.expected)) << c.filePath;
    }
}

} // namespace
