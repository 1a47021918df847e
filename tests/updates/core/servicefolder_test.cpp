#include "updates/core/servicefolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A reply line with its update number (second field) and its package path (last field).
QString offerLine(const char *id, const char *updateNo, const char *path)
{
    return QStringLiteral("%1;%2;%1;عنوان;;1;1402;1;10;1;;100;1;%3")
        .arg(QLatin1String(id), QLatin1String(updateNo), QLatin1String(path));
}

// A line offered again replaces the lines of its update number or of its path, so the reply
// never offers one package twice or two packages under one update number; the others keep
// their order.
TEST(ServiceFolder, AnOfferReplacesTheLinesOfItsUpdateNumberOrItsPath)
{
    const QString a = offerLine("1", "11", "/p/a.pkg");
    const QString b = offerLine("2", "22", "/p/b.pkg");
    const QString c = offerLine("3", "33", "/p/c.pkg");
    const struct { const char *name; QByteArray offers; QString line; QString expected; } cases[] = {
        {"new", "", a, a + QStringLiteral("\r\n")},
        {"appended", (a + QStringLiteral("\r\n")).toUtf8(), b, a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n")},
        {"same update number", (a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n")).toUtf8(),
         offerLine("1", "11", "/p/a2.pkg"), b + QStringLiteral("\r\n") + offerLine("1", "11", "/p/a2.pkg") + QStringLiteral("\r\n")},
        {"same path", (a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n") + c + QStringLiteral("\r\n")).toUtf8(),
         offerLine("4", "44", "/p/b.pkg"),
         a + QStringLiteral("\r\n") + c + QStringLiteral("\r\n") + offerLine("4", "44", "/p/b.pkg") + QStringLiteral("\r\n")},
        // Written by hand with bare line feeds.
        {"line feeds", (a + QStringLiteral("\n") + b + QStringLiteral("\n")).toUtf8(), a,
         b + QStringLiteral("\r\n") + a + QStringLiteral("\r\n")},
    };
    for (const auto &test : cases) {
        QTemporaryDir dir;
        const ServiceFolder folder(dir.path());
        if (!test.offers.isEmpty()) {
            QFile file(folder.offersFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test.offers);
        }
        folder.offer(test.line);
        QFile file(folder.offersFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), test.expected) << test.name;
    }
}

} // namespace
