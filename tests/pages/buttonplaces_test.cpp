/*
 * Shows three pages and checks their state buttons against the background pictures the pages are
 * drawn with. The buttons are gathered from the live widget tree, so a button added to a page is
 * checked without a change here.
 */
#include "app/core/startupsequence.h"
#include "look/artwork.h"
#include "pages/aboutappbox.h"
#include "pages/aboutpublisherpage.h"
#include "pages/helppage.h"
#include "support/buttonplaces.h"
#include "widgets/statebutton.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

QList<QWidget *> buttonsOf(const QWidget &page)
{
    // findChildren also searches nested children; the copy turns the pointers into the QWidget
    // list that the shared check takes.
    QList<QWidget *> buttons;
    for (StateButton *button : page.findChildren<StateButton *>())
        buttons << button;
    return buttons;
}

TEST(PageButtons, EachStandsOverItsPictureInThePageBackground)
{
    // Braces are needed here: with parentheses this line would declare a function.
    HelpPage help{QString()};
    AboutPublisherPage about{QString()};
    AboutAppBox box;
    box.setAttribute(Qt::WA_DeleteOnClose, false); // it lives on the stack here
    const struct
    {
        QWidget *page;
        QPixmap background;
    } pages[] = {
        {&help, art::helpPage().background},
        {&about, art::aboutPage().background},
        {&box, art::aboutBox(applicationTitle()).picture},
    };
    for (const auto &[page, background] : pages) {
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
        fixtures::expectButtonsOverTheirPictures(background, buttonsOf(*page));
    }
}

} // namespace
