/*
 * Checks the navigation table through routeFor(), which gives a target page and a transition for a
 * page and a control, or nothing where the page lacks that control. One test goes through the
 * expected moves row by row, one tries missing controls, and one holds the rule for blending
 * against each pair. The start route is checked apart, as it leaves no page.
 */
#include "app/core/navigation.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    PageId from;
    NavControl control;
    PageId to;
    Transition transition;
};

TEST(Navigation, EveryMoveOfTheTable)
{
    const Case cases[] = {
        {PageId::Front, NavControl::Library, PageId::Reader, Transition::Blend},
        {PageId::Front, NavControl::AboutPublisher, PageId::AboutPublisher, Transition::NoFlick},
        {PageId::Front, NavControl::Guide, PageId::Help, Transition::NoFlick},
        {PageId::Reader, NavControl::Back, PageId::Front, Transition::Blend},
        {PageId::Reader, NavControl::Notes, PageId::NoteEditor, Transition::Blend},
        {PageId::NoteEditor, NavControl::Back, PageId::Reader, Transition::Blend},
        {PageId::Help, NavControl::Back, PageId::Front, Transition::NoFlick},
        {PageId::AboutPublisher, NavControl::Back, PageId::Front, Transition::NoFlick},
    };
    for (const Case &c : cases) {
        const auto route = routeFor(c.from, c.control);
        // A missing route ends the test here, because the lines below dereference it.
        ASSERT_TRUE(route) << int(c.from) << " " << int(c.control);
        EXPECT_EQ(route->to, c.to) << int(c.from) << " " << int(c.control);
        EXPECT_EQ(route->transition, c.transition) << int(c.from) << " " << int(c.control);
    }
}

TEST(Navigation, ControlsAPageDoesNotHaveLeadNowhere)
{
    // These controls lead somewhere from other pages, so an empty answer shows that the page is
    // taken into account.
    EXPECT_FALSE(routeFor(PageId::Front, NavControl::Back));
    EXPECT_FALSE(routeFor(PageId::Help, NavControl::Library));
    EXPECT_FALSE(routeFor(PageId::NoteEditor, NavControl::Notes));
    EXPECT_FALSE(routeFor(PageId::AboutPublisher, NavControl::Guide));
}

TEST(Navigation, OnlyMovesToOrFromTheReaderPageBlend)
{
    // Both lists are kept by hand: a new page or control has to be added here to come under the
    // rule. Five pages by five controls give 25 pairs.
    const PageId pages[] = {PageId::Reader, PageId::NoteEditor, PageId::Front,
                            PageId::AboutPublisher, PageId::Help};
    const NavControl controls[] = {NavControl::Library, NavControl::AboutPublisher,
                                   NavControl::Guide, NavControl::Notes, NavControl::Back};
    for (PageId from : pages) {
        for (NavControl control : controls) {
            const auto route = routeFor(from, control);
            // Pairs without a route have no transition to judge.
            if (!route)
                continue;
            const bool touchesReader = from == PageId::Reader || route->to == PageId::Reader;
            // Equality checks both directions. From NoteEditor, Back leads to Reader and must
            // blend; from Front, Guide leads to Help, touches no reader and must not.
            EXPECT_EQ(route->transition == Transition::Blend, touchesReader)
                << int(from) << " " << int(control);
        }
    }
    EXPECT_EQ(startRoute.to, PageId::Front);
    EXPECT_EQ(startRoute.transition, Transition::NoFlick);
}

} // namespace
