/*
 * Checks that the theme's faces resolve to fonts installed on the machine running the test, and
 * that font names from the design map to those faces.
 */
#include "look/theme.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

TEST(Theme, EveryFaceIsAnInstalledFont)
{
    const QStringList installed = QFontDatabase::families();
    for (theme::Face face : {theme::Face::Interface, theme::Face::Reading, theme::Face::Display,
                             theme::Face::Heading}) {
        const QString family = theme::family(face);
        EXPECT_TRUE(installed.contains(family)) << qPrintable(family);
        // QFontInfo reports the font really used, so a silent substitution by Qt would show here.
        EXPECT_EQ(QFontInfo(theme::font(face, 14)).family(), family) << qPrintable(family);
    }
}

TEST(Theme, DesignFontsMapToPersianFaces)
{
    EXPECT_EQ(theme::familyFor(QStringLiteral("Tahoma")), theme::family(theme::Face::Interface));
    // The leading space and the lower case must not prevent the match.
    EXPECT_EQ(theme::familyFor(QStringLiteral(" arial")), theme::family(theme::Face::Interface));
    EXPECT_EQ(theme::familyFor(QStringLiteral("B Lotus")), theme::family(theme::Face::Reading));
    EXPECT_EQ(theme::familyFor(QStringLiteral("Times New Roman")),
              theme::family(theme::Face::Reading));
}

} // namespace
