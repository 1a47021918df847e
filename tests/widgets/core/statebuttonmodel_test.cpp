/*
 * Checks the picture and event logic of a button without any widget. Each input, such as enter or
 * press, returns a list of steps, and the model remembers a current picture that paintedPicture()
 * reports. A paint step shows that current picture, while a draw step names a picture to show
 * without making it current. The lists are compared exactly, so the order of painting and firing
 * is part of what is checked.
 */
#include "widgets/core/statebuttonmodel.h"

#include <gtest/gtest.h>

namespace {

using P = ButtonPicture;
using E = ButtonEvent;

ButtonStep fire(E e) { return ButtonStep::fire(e); }
ButtonStep paint() { return ButtonStep::paint(); }
ButtonStep draw(P p) { return ButtonStep::draw(p); }

// Turns steps into text for failure messages, with events and pictures as their enum numbers.
std::string describe(const ButtonSteps &steps)
{
    std::string out;
    for (const ButtonStep &s : steps) {
        switch (s.kind) {
        case ButtonStep::Fire: out += "fire" + std::to_string(int(s.event)) + " "; break;
        case ButtonStep::Paint: out += "paint "; break;
        case ButtonStep::Draw: out += "draw" + std::to_string(int(s.picture)) + " "; break;
        }
    }
    return out;
}

// A button with the pictures named in `pictures` (all 20 x 10).
StateButtonModel button(std::initializer_list<P> pictures)
{
    // A picture that is not listed never gets a size, and the model then treats it as missing. The
    // fallback tests rely on this.
    StateButtonModel model;
    for (P p : pictures)
        model.setPictureSize(p, QSize(20, 10));
    return model;
}

const std::initializer_list<P> allPictures = {P::Normal, P::Over, P::Down, P::Up, P::Disabled};

TEST(StateButtonModel, NothingToPaintBeforeTheNormalPicture)
{
    StateButtonModel model;
    // The result can be empty, and is so until the normal picture has been set.
    EXPECT_FALSE(model.paintedPicture());
    EXPECT_EQ(StateButtonModel::initialSize, QSize(50, 50));
}

TEST(StateButtonModel, FullClickWithEveryPicture)
{
    StateButtonModel model = button(allPictures);
    EXPECT_EQ(model.paintedPicture(), P::Normal);

    // Entering paints before it fires, whereas pressing fires before it paints.
    EXPECT_EQ(model.enter(), (ButtonSteps{paint(), fire(E::Enter)}));
    EXPECT_EQ(model.paintedPicture(), P::Over);

    EXPECT_EQ(model.press(true), (ButtonSteps{fire(E::MouseDown), paint()}));
    EXPECT_EQ(model.paintedPicture(), P::Down);

    // The click draws the pressed picture again, then runs the handler.
    EXPECT_EQ(model.click(), (ButtonSteps{paint(), fire(E::Click)}));
    EXPECT_EQ(model.paintedPicture(), P::Down);

    // The release draws the released picture but keeps the pressed one as current, so a later
    // repaint while the pointer is over the button shows the pressed picture again.
    EXPECT_EQ(model.release(true, true), (ButtonSteps{fire(E::MouseUp), draw(P::Up)}));
    EXPECT_EQ(model.paintedPicture(), P::Down);

    // Leaving brings back the normal picture, although the pressed one was still current after the
    // release.
    EXPECT_EQ(model.leave(), (ButtonSteps{paint(), fire(E::Leave)}));
    EXPECT_EQ(model.paintedPicture(), P::Normal);
}

TEST(StateButtonModel, ReleaseOffTheButtonDrawsTheNormalPicture)
{
    StateButtonModel model = button(allPictures);
    model.enter();
    model.press(true);
    // The first argument says whether the acting button was released, the second whether the
    // pointer is still over the button. Off the button the released picture is not used even
    // though it exists.
    EXPECT_EQ(model.release(true, false), (ButtonSteps{fire(E::MouseUp), draw(P::Normal)}));
}

TEST(StateButtonModel, MissingPicturesKeepTheCurrentOne)
{
    // Without a hover picture entering keeps the normal picture but still fires the event.
    StateButtonModel noHover = button({P::Normal, P::Down, P::Up});
    EXPECT_EQ(noHover.enter(), (ButtonSteps{fire(E::Enter)}));
    EXPECT_EQ(noHover.paintedPicture(), P::Normal);

    // Without a pressed picture the hover picture stays while pressed; the click still works.
    StateButtonModel noDown = button({P::Normal, P::Over, P::Up});
    noDown.enter();
    // With no pressed picture nothing changes on screen, so the press has no paint step. The click
    // still paints, using the hover picture that stayed current.
    EXPECT_EQ(noDown.press(true), (ButtonSteps{fire(E::MouseDown)}));
    EXPECT_EQ(noDown.paintedPicture(), P::Over);
    EXPECT_EQ(noDown.click(), (ButtonSteps{paint(), fire(E::Click)}));
}

TEST(StateButtonModel, WithoutAReleasedPictureTheHoverPictureStandsIn)
{
    // Each case leaves out the released picture. Over the button the hover picture is drawn, or
    // the normal one if that is missing too; off the button it is the normal one.
    struct Case
    {
        std::initializer_list<P> pictures;
        bool over;
        ButtonSteps expected;
    } cases[] = {
        {{P::Normal, P::Over}, true, {fire(E::MouseUp), draw(P::Over)}},
        {{P::Normal, P::Over}, false, {fire(E::MouseUp), draw(P::Normal)}},
        {{P::Normal}, true, {fire(E::MouseUp), draw(P::Normal)}},
    };
    for (const Case &c : cases) {
        // A new model for each case, since the current picture would otherwise carry over from the
        // case before.
        StateButtonModel model = button(c.pictures);
        model.enter();
        model.press(true);
        const ButtonSteps steps = model.release(true, c.over);
        EXPECT_EQ(steps, c.expected) << describe(steps);
    }
}

TEST(StateButtonModel, DisabledButtonOnlyReportsEnterAndLeave)
{
    StateButtonModel model = button(allPictures);
    // While disabled, enter and leave still fire but no longer paint, press and release return
    // nothing, and a click paints without firing.
    model.setEnabled(false);
    EXPECT_EQ(model.paintedPicture(), P::Disabled);
    EXPECT_EQ(model.enter(), (ButtonSteps{fire(E::Enter)}));
    EXPECT_EQ(model.press(true), ButtonSteps{});
    EXPECT_EQ(model.click(), (ButtonSteps{paint()}));
    EXPECT_EQ(model.release(true, true), ButtonSteps{});
    EXPECT_EQ(model.leave(), (ButtonSteps{fire(E::Leave)}));
    EXPECT_EQ(model.paintedPicture(), P::Disabled);

    model.setEnabled(true);
    EXPECT_EQ(model.paintedPicture(), P::Normal);
}

TEST(StateButtonModel, DisabledWithoutDisabledPictureShowsTheCurrentOne)
{
    StateButtonModel model = button({P::Normal, P::Over, P::Down});
    // Entering first makes the hover picture current, which shows that a missing disabled picture
    // falls back to the current one and not to the normal one.
    model.enter();
    model.setEnabled(false);
    EXPECT_EQ(model.paintedPicture(), P::Over);
}

TEST(StateButtonModel, OtherButtonsChangeNothing)
{
    StateButtonModel model = button(allPictures);
    // Starting from the hover picture makes an unwanted change to the pressed or normal one
    // visible.
    model.enter();
    EXPECT_EQ(model.press(false), ButtonSteps{});
    EXPECT_EQ(model.release(false, true), ButtonSteps{});
    EXPECT_EQ(model.paintedPicture(), P::Over);
}

TEST(StateButtonModel, SettingTheNormalPictureMakesItCurrent)
{
    StateButtonModel model = button(allPictures);
    // The hover picture is current here, so the switch back to normal can only come from setting
    // the normal picture again.
    model.enter();
    model.setPictureSize(P::Normal, QSize(30, 12));
    EXPECT_EQ(model.paintedPicture(), P::Normal);
    // Other pictures do not change the current one.
    model.enter();
    model.setPictureSize(P::Down, QSize(20, 10));
    EXPECT_EQ(model.paintedPicture(), P::Over);
}

} // namespace
