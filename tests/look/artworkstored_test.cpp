/*
 * Decodes the picture file that the build stored and hands its pictures to the shell's artwork,
 * which must accept them for the application's title.
 */
#include "app/core/startupsequence.h"
#include "look/artwork.h"
#include "look/core/picturefile.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(StoredShellPictures, TheBuildStoresThemForTheTitleAndTheyFitTheShell)
{
    QFile file(art::storedShellPicturesFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the build draws them";
    static const QByteArray bytes = file.readAll(); // the pictures set below keep pointing here
    const auto stored = picturefile::decode(bytes);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->label, applicationTitle());

    // A list that is one picture short is refused. The full list must be set before the title
    // strip and front page are compared below.
    EXPECT_FALSE(art::setShellPictures(applicationTitle(), stored->pictures.mid(1)));
    ASSERT_TRUE(art::setShellPictures(applicationTitle(), stored->pictures));
    EXPECT_EQ(art::titleStrip(applicationTitle()).strip.toImage(), stored->pictures.at(0));
    EXPECT_EQ(art::frontPage().background.size(), art::pageSize);
    EXPECT_EQ(art::frontPage().update.disabled.size(), art::front::update.size());
}
