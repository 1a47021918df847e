/*
 * Checks which picture a state button draws, and which signals it sends, as the pointer enters,
 * presses, releases and leaves. Each test names the pictures the button gets, and the gaps show
 * what it falls back on when one is missing. The picture is read either straight after an event or
 * after a forced repaint, and the two can differ. The last tests cover handlers that delete the
 * button or change where the pointer is during a click.
 */
#include "app/statebutton.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using P = ButtonPicture;

// One plain colour per state; the size can differ so that a test can tell from the button's size
// which picture is in use.
QPixmap solid(const QColor &colour, const QSize &size = QSize(40, 20))
{
    QPixmap pm(size);
    pm.fill(colour);
    return pm;
}

// A shown window with one button at (10, 10), carrying the pictures asked for.
struct Stage
{
    QWidget window;
    // The window owns the button as its child, so the raw pointer needs no delete. The spies are
    // declared after it because they connect to it.
    StateButton *button = new StateButton(&window);
    QSignalSpy clicked{button, &StateButton::clicked};
    QSignalSpy down{button, &StateButton::mouseDown};
    QSignalSpy up{button, &StateButton::mouseUp};
    QSignalSpy entered{button, &StateButton::mouseEntered};
    QSignalSpy left{button, &StateButton::mouseLeft};

    explicit Stage(std::initializer_list<P> pictures, bool enabled = true)
    {
        window.resize(200, 100);
        button->move(10, 10);
        ButtonPictures all;
        // States not in the list keep a null pixmap, which is how a test leaves a picture out.
        for (P p : pictures) {
            switch (p) {
            case P::Normal: all.normal = solid(Qt::white); break;
            case P::Over: all.over = solid(Qt::yellow); break;
            case P::Down: all.down = solid(Qt::blue); break;
            case P::Up: all.up = solid(Qt::green); break;
            case P::Disabled: all.disabled = solid(Qt::gray, QSize(30, 15)); break;
            }
        }
        button->setPictures(all);
        button->setEnabled(enabled);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::mouseMove(&window, QPoint(150, 80)); // start with the pointer away
        // Showing the window and moving the pointer may already have sent signals, so the counts
        // are reset to start from zero.
        for (QSignalSpy *spy : {&clicked, &down, &up, &entered, &left})
            spy->clear();
    }
    void enter() { QTest::mouseMove(button, QPoint(5, 5)); }
    void leave() { QTest::mouseMove(&window, QPoint(150, 80)); }
    // What the button shows after the window repaints it.
    P shown()
    {
        button->repaint();
        return button->shownPicture();
    }
};

TEST(StateButton, BeforeAnyPictureItIsFiftySquareAndDrawsNothing)
{
    QWidget window;
    StateButton button(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    button.repaint();
    // The default size holds until pictures are set; after that the button takes the size of its
    // picture.
    EXPECT_EQ(button.size(), QSize(50, 50));
    EXPECT_TRUE(button.showsNothing());
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST(StateButton, AFullClickWalksThroughItsPictures)
{
    Stage s({P::Normal, P::Over, P::Down, P::Up});
    EXPECT_EQ(s.button->size(), QSize(40, 20));
    EXPECT_EQ(s.shown(), P::Normal);

    s.enter();
    EXPECT_EQ(s.entered.count(), 1);
    EXPECT_EQ(s.button->shownPicture(), P::Over);

    P shownDuringClick = P::Normal;
    // Notes the picture at the moment of the signal: it must still be the pressed one, because
    // clicked is sent before the released picture is drawn.
    QObject::connect(s.button, &StateButton::clicked,
                     [&] { shownDuringClick = s.button->shownPicture(); });
    QTest::mousePress(s.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(s.down.count(), 1);
    EXPECT_EQ(s.button->shownPicture(), P::Down);

    QTest::mouseRelease(s.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(s.clicked.count(), 1);
    EXPECT_EQ(shownDuringClick, P::Down);
    EXPECT_EQ(s.up.count(), 1);
    // Read without a repaint, as the released picture is drawn once and a repaint replaces it.
    EXPECT_EQ(s.button->shownPicture(), P::Up);
    // A later repaint with the pointer still over it shows the current picture again.
    EXPECT_EQ(s.shown(), P::Down);

    s.leave();
    EXPECT_EQ(s.left.count(), 1);
    EXPECT_EQ(s.button->shownPicture(), P::Normal);
}

TEST(StateButton, PressMoveOffAndReleaseDrawsNormalWithoutAClick)
{
    Stage s({P::Normal, P::Over, P::Down, P::Up});
    s.enter();
    QTest::mousePress(s.button, Qt::LeftButton, {}, QPoint(5, 5));
    // The point (120, 60) is outside the 40 by 20 button. The release still reaches it and mouseUp
    // is reported, but it does not count as a click.
    QTest::mouseRelease(s.button, Qt::LeftButton, {}, QPoint(120, 60));
    EXPECT_EQ(s.clicked.count(), 0);
    EXPECT_EQ(s.up.count(), 1);
    EXPECT_EQ(s.button->shownPicture(), P::Normal);
}

TEST(StateButton, WithoutAHoverPictureEnteringKeepsTheCurrentOne)
{
    // With no hover picture the entry is still reported, but the normal picture stays.
    Stage s({P::Normal, P::Down, P::Up});
    s.enter();
    EXPECT_EQ(s.entered.count(), 1);
    EXPECT_EQ(s.shown(), P::Normal);
}

TEST(StateButton, WithoutAPressedPictureTheHoverPictureStaysAndTheClickWorks)
{
    Stage s({P::Normal, P::Over, P::Up});
    s.enter();
    QTest::mousePress(s.button, Qt::LeftButton, {}, QPoint(5, 5));
    // The press has no picture to draw, so the one drawn on entering remains.
    EXPECT_EQ(s.button->shownPicture(), P::Over);
    QTest::mouseRelease(s.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(s.clicked.count(), 1);
}

TEST(StateButton, WithoutAReleasedPictureTheHoverPictureFollowsTheRelease)
{
    Stage s({P::Normal, P::Over});
    s.enter();
    QTest::mouseClick(s.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(s.clicked.count(), 1);
    EXPECT_EQ(s.up.count(), 1);
    // Down and Up are both missing here, so after the release the button goes on showing the hover
    // picture.
    EXPECT_EQ(s.button->shownPicture(), P::Over);
}

TEST(StateButton, ADisabledButtonShowsItsDisabledPictureAndOnlyReportsEnterAndLeave)
{
    Stage s({P::Normal, P::Over, P::Down, P::Up, P::Disabled}, false);
    EXPECT_EQ(s.shown(), P::Disabled);
    // The button shrinks to the disabled picture, which is made smaller than the others on
    // purpose, and grows back to 40 by 20 once enabled.
    EXPECT_EQ(s.button->size(), QSize(30, 15));

    s.enter();
    QTest::mouseClick(s.button, Qt::LeftButton, {}, QPoint(5, 5));
    s.leave();
    EXPECT_EQ(s.entered.count(), 1);
    EXPECT_EQ(s.left.count(), 1);
    // Counts cannot be negative, so a sum of zero means that none of the three signals was sent.
    EXPECT_EQ(s.down.count() + s.up.count() + s.clicked.count(), 0);
    EXPECT_EQ(s.shown(), P::Disabled);

    s.button->setEnabled(true);
    EXPECT_EQ(s.shown(), P::Normal);
    EXPECT_EQ(s.button->size(), QSize(40, 20));
}

TEST(StateButton, ADisabledButtonWithoutADisabledPictureShowsItsCurrentOne)
{
    Stage s({P::Normal, P::Over});
    // Entering first makes the hover picture the current one, so the check can tell "keeps the
    // current picture" from "returns to normal".
    s.enter();
    s.button->setEnabled(false);
    EXPECT_EQ(s.shown(), P::Over);
}

TEST(StateButton, TheRightButtonChangesNothing)
{
    Stage s({P::Normal, P::Over, P::Down, P::Up});
    s.enter();
    QTest::mouseClick(s.button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(s.down.count() + s.up.count() + s.clicked.count(), 0);
    // The hover picture survives a repaint, so the right press did not alter the remembered state
    // either.
    EXPECT_EQ(s.shown(), P::Over);
}

TEST(StateButton, AHandlerThatDestroysTheButtonEndsTheClickSafely)
{
    Stage s({P::Normal, P::Over, P::Down, P::Up});
    s.enter();
    // Deletes the button while it is still handling the release, so nothing after the signal may
    // touch it. The pointer in the fixture is invalid from then on, which is why the check asks
    // the window for its children instead.
    QObject::connect(s.button, &StateButton::clicked, [&] { delete s.button; });
    QTest::mouseClick(s.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(s.window.findChildren<StateButton *>().isEmpty());
}

// A click that opens a modal window: by the time it closes the pointer may be anywhere, and the
// button was never told it left.
TEST(StateButton, AfterAModalWindowItOpenedTheLookFollowsWhereThePointerIsNow)
{
    // Plays the same click twice, with a fresh window each time, so that only the pointer's final
    // place differs.
    for (bool stillOver : {false, true}) {
        SCOPED_TRACE(stillOver ? "pointer back over the button" : "pointer moved away");
        Stage s({P::Normal, P::Over, P::Down, P::Up});
        s.enter();
        QObject::connect(s.button, &StateButton::clicked, [&] {
            // Moves the real cursor, which takes screen coordinates, hence mapToGlobal. This
            // happens inside the click signal, before the release has been fully handled.
            QCursor::setPos(stillOver ? s.button->mapToGlobal(QPoint(5, 5))
                                      : s.window.mapToGlobal(QPoint(150, 80)));
            QEvent activate(QEvent::WindowActivate); // what closing the modal window sends
            QCoreApplication::sendEvent(s.button, &activate);
        });
        QTest::mouseClick(s.button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(s.clicked.count(), 1);
        // With the pointer still over it the button ends on the released picture, as after a plain
        // click; otherwise the look returns to normal although no leave was delivered.
        EXPECT_EQ(s.button->shownPicture(), stillOver ? P::Up : P::Normal);
    }
}

TEST(StateButton, BackFromAnotherWindowAHoverLookLeftBehindGoes)
{
    Stage s({P::Normal, P::Over, P::Down, P::Up});
    s.enter();
    ASSERT_EQ(s.button->shownPicture(), P::Over);
    QCursor::setPos(s.window.mapToGlobal(QPoint(150, 80))); // left while another window was up
    QEvent activate(QEvent::WindowActivate);
    // Sent directly to the button, so the test does not depend on a second window really being
    // opened and closed.
    QCoreApplication::sendEvent(s.button, &activate);
    // On activation the button has to compare its look with the cursor's actual place; otherwise
    // the hover picture would stay.
    EXPECT_EQ(s.button->shownPicture(), P::Normal);
}

} // namespace
