/*
 * Shows the front page at the size of its artwork and checks that the enabled buttons lie over the
 * pictures painted for them.
 */
#include "app/frontpage.h"

#include "look/artwork.h"
#include "support/buttonplaces.h"
#include "widgets/statebutton.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(FrontPage, EachButtonStandsOverItsPictureInTheBackground)
{
    FrontPage page;
    // The places of the buttons are compared with the background picture, so the page takes the
    // artwork's own size.
    page.resize(art::pageSize);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QList<QWidget *> buttons;
    for (StateButton *button : page.findChildren<StateButton *>())
        if (button->isEnabled()) // the update tile waits, disabled, for the update service
            buttons << button;
    EXPECT_EQ(buttons.size(), 3);
    fixtures::expectButtonsOverTheirPictures(art::frontPage().background, buttons);
}

} // namespace
