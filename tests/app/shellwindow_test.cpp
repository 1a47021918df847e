/*
 * Opens a real shell window over a temporary library and drives it with simulated mouse events,
 * emitted signals and direct switches. The shared fixture shows the window and records each page
 * switch from before that moment, so a test starts with the opening switch already counted. Page
 * changes are checked by the current page, the recorded transition and whether a blend is running.
 * Further tests cover dragging by the title strip, the modal about box, and closing while a note
 * has unsaved edits.
 */
#include "app/frontpage.h"
#include "app/pagecontainer.h"
#include "app/readerwithpanels.h"
#include "app/shellwindow.h"
#include "browser/core/nodefilewriter.h"
#include "look/artwork.h"
#include "notes/noteeditorpage.h"
#include "notes/notetextedit.h"
#include "pages/aboutappbox.h"
#include "pages/aboutpublisherpage.h"
#include "pages/helppage.h"
#include "reader/fullscreenview.h"
#include "reader/readerpage.h"
#include "support/fixtures.h"
#include "widgets/dragpicture.h"
#include "widgets/hotspot.h"
#include "widgets/statebutton.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace {

// A library with a subject tree file, as the reader page expects one.
struct LibraryWithTree : fixtures::TempLibrary
{
    // Runs before the window exists, because the library is fully built before the next member of
    // the fixture below.
    LibraryWithTree() { writeNodeFileAt(home.treeFile(), {}); }
};

// The member order matters: the window takes a reference to the library's facade and the spy needs
// the window's page container. Destruction runs in reverse, so the library outlives the window.
struct Shell
{
    LibraryWithTree library;
    ShellWindow window;
    QSignalSpy switched{window.pages(), &PageContainer::switched};

    // The spy is connected after the window's constructor but before show(), so it catches the
    // switch to the front page that opening causes.
    explicit Shell(const QString &guide = QStringLiteral("<p>راهنما</p>"))
        : window(ShellContent{QString(), guide}, *library.facade)
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    PageId current() const { return window.pages()->currentPage()->pageId(); }
    Transition lastTransition() const
    {
        // The transition is the second argument of the signal. At least one switch must have been
        // recorded, since last() needs a non-empty list.
        return switched.last().at(1).value<Transition>();
    }
    void click(StateButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }
};

TEST(ShellWindow, OpensBorderlessOnTheFrontPageWithoutATransition)
{
    Shell s;
    EXPECT_EQ(s.window.size(), QSize(1024, 728));
    EXPECT_TRUE(s.window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s.window.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(s.window.titleStrip()->geometry(), QRect(0, 0, 1024, 30));
    // The pages fill what the title strip leaves: 728 - 30 = 698 pixels, starting at y = 30.
    EXPECT_EQ(s.window.pages()->geometry(), QRect(0, 30, 1024, 698));
    EXPECT_EQ(s.window.minimiseButton()->geometry(), art::minimiseRect);
    EXPECT_EQ(s.window.closeButton()->geometry(), art::closeRect);
    // Opening counts as one switch. This is an ASSERT because lastTransition() reads the last
    // recorded entry.
    ASSERT_EQ(s.switched.count(), 1);
    EXPECT_EQ(s.current(), PageId::Front);
    EXPECT_EQ(s.lastTransition(), Transition::NoFlick);
    EXPECT_FALSE(s.window.pages()->isBlending());
    // Every page exists from the start, hidden but the current one.
    const PageId all[] = {PageId::Reader, PageId::NoteEditor, PageId::Front,
                          PageId::AboutPublisher, PageId::Help};
    for (PageId id : all) {
        ShellPage *page = s.window.pages()->page(id);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->size(), QSize(1024, 698));
        EXPECT_EQ(page->isVisible(), id == PageId::Front);
    }
}

TEST(ShellWindow, TheReaderPageIsCompletedOnceTheFrontPageIsUp)
{
    Shell s;
    ReaderPage *reader = s.window.readerPage();
    // The library panel is waited for, not expected at once: qWaitFor keeps events running for up
    // to two seconds until the panel appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.window.readerPanels()->libraryPanel() != nullptr; }, 2000));
    EXPECT_NE(reader->findChild<FullScreenView *>(), nullptr);
    // Completing the reader must not bring it forward; the front page stays the current one.
    EXPECT_FALSE(reader->isVisible());
    EXPECT_EQ(s.current(), PageId::Front);
}

TEST(ShellWindow, FrontPageButtonsCarryTheirHintsAndThePointer)
{
    Shell s;
    FrontPage *front = s.window.frontPage();
    const std::pair<StateButton *, QString> hints[] = {
        {front->libraryButton(), QStringLiteral("ورود به نمایه آثار")},
        {front->aboutButton(), QStringLiteral("درباره نشر تاوو بیشتر بدانیم")},
        {front->guideButton(), QStringLiteral("راهنمای استفاده از برنامه")},
        {front->updateButton(), QStringLiteral("بروزرسانی نرم افزار با آثار منتشره جدید")},
    };
    for (const auto &[button, hint] : hints) {
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(front->libraryButton()->geometry(), QRect(467, 360, 83, 35));
    EXPECT_EQ(front->updateButton()->geometry(), QRect(861, 422, 113, 70));
}

TEST(ShellWindow, ButtonsLeadWhereTheNavigationTableSays)
{
    Shell s;
    FrontPage *front = s.window.frontPage();
    // The steps form one walk, so each relies on the page the one before it ended on: front, help,
    // front, publisher, front, reader, notes, reader, front. Reordering or removing one breaks
    // those after it.
    struct Step
    {
        std::function<void()> act;
        PageId to;
        Transition transition;
    } steps[] = {
        {[&] { s.click(front->guideButton()); }, PageId::Help, Transition::NoFlick},
        {[&] { s.click(s.window.helpPage()->backButton()); }, PageId::Front, Transition::NoFlick},
        {[&] { s.click(front->aboutButton()); }, PageId::AboutPublisher, Transition::NoFlick},
        {[&] { s.click(s.window.aboutPublisherPage()->backButton()); }, PageId::Front,
         Transition::NoFlick},
        {[&] { s.click(front->libraryButton()); }, PageId::Reader, Transition::Blend},
        {[&] { Q_EMIT s.window.readerPage()->navigationRequested(NavControl::Notes); },
         PageId::NoteEditor, Transition::Blend},
        {[&] { Q_EMIT s.window.noteEditorPage()->navigationRequested(NavControl::Back); },
         PageId::Reader, Transition::Blend},
        {[&] { Q_EMIT s.window.readerPage()->navigationRequested(NavControl::Back); },
         PageId::Front, Transition::Blend},
    };
    int n = 0;
    for (const Step &step : steps) {
        const int before = s.switched.count();
        step.act();
        // No events are awaited after act(), so the switch must be reported before the click or
        // signal returns. Exactly one more entry also rules out a detour through another page.
        ASSERT_EQ(s.switched.count(), before + 1) << n;
        EXPECT_EQ(s.current(), step.to) << n;
        EXPECT_EQ(s.lastTransition(), step.transition) << n;
        // Blend steps follow each other without waiting for the running blend to end, so this also
        // covers a switch that begins in the middle of another.
        EXPECT_EQ(s.window.pages()->isBlending(), step.transition == Transition::Blend) << n;
        EXPECT_TRUE(s.window.pages()->currentPage()->isVisible()) << n;
        ++n;
    }
}

TEST(ShellWindow, ASwitchToTheCurrentPageDoesNothing)
{
    Shell s;
    s.window.switchTo(PageId::Front, Transition::Blend);
    // The single entry is the opening switch; a request for the current page adds none, even when
    // it asks for a blend.
    EXPECT_EQ(s.switched.count(), 1);
    EXPECT_FALSE(s.window.pages()->isBlending());
}

TEST(ShellWindow, TheBlendTakesOneSecondAndEndsOnTheNewPage)
{
    Shell s;
    // Has to be connected before the switch, or the end of the blend could go unrecorded.
    QSignalSpy finished(s.window.pages(), &PageContainer::blendFinished);
    s.window.switchTo(PageId::Reader, Transition::Blend);
    const auto *animation = s.window.pages()->findChild<QVariantAnimation *>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), 1000);
    EXPECT_TRUE(s.window.pages()->isBlending());
    // Runs the event loop until the signal arrives. The limit is three times the blend's length,
    // to leave room on a slow machine.
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_FALSE(s.window.pages()->isBlending());
    EXPECT_EQ(s.current(), PageId::Reader);
    // The old page is checked only here, after the blend, when it must be hidden.
    EXPECT_FALSE(s.window.frontPage()->isVisible());
}

TEST(ShellWindow, HiddenPagesKeepTheirState)
{
    // Uses the full guide text because the page must be long enough to scroll 300 pixels down; the
    // ASSERT below confirms that the position was accepted.
    Shell s(art::userGuideText());
    HelpPage *help = s.window.helpPage();
    s.window.switchTo(PageId::Help, Transition::NoFlick);
    help->setScrollPos(QPoint(0, 300));
    ASSERT_EQ(help->scrollPos(), QPoint(0, 300));
    s.window.switchTo(PageId::Front, Transition::NoFlick);
    EXPECT_FALSE(help->isVisible());
    s.window.switchTo(PageId::Help, Transition::NoFlick);
    // The same object must come back, which shows that the page was hidden and not built anew.
    EXPECT_EQ(s.window.pages()->page(PageId::Help), help);
    EXPECT_EQ(help->scrollPos(), QPoint(0, 300));
}

TEST(ShellWindow, TheUpdateButtonStartsDisabledAndAnEmptyListSwitchesItOff)
{
    Shell s;
    StateButton *update = s.window.frontPage()->updateButton();
    EXPECT_FALSE(update->isEnabled());
    // shownPicture() tells what was drawn last, so a repaint is forced before asking.
    update->repaint();
    EXPECT_EQ(update->shownPicture(), ButtonPicture::Disabled);
    QSignalSpy clicked(update, &StateButton::clicked);
    s.click(update);
    EXPECT_EQ(clicked.count(), 0);

    // Enabled by hand to get past the initial state. The click is then reported once, and the
    // button is off again by the time the click returns.
    update->setEnabled(true);
    s.click(update);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(update->isEnabled());
    // Nothing opened: the shell is the only window shown (the full-screen view waits hidden).
    int shown = 0;
    for (const QWidget *window : QApplication::topLevelWidgets())
        shown += window->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST(ShellWindow, TheTitleStripIgnoresOtherButtonsAndDoubleClicks)
{
    Shell s;
    const QPoint place = s.window.pos();
    QTest::mousePress(s.window.titleStrip(), Qt::RightButton, {}, QPoint(500, 10));
    QTest::mouseMove(s.window.titleStrip(), QPoint(600, 20));
    QTest::mouseRelease(s.window.titleStrip(), Qt::RightButton, {}, QPoint(600, 20));
    // The left button is used here without any dragging, so a change of position or window state
    // could only come from the double click.
    QTest::mouseDClick(s.window.titleStrip(), Qt::LeftButton, {}, QPoint(500, 10));
    EXPECT_EQ(s.window.pos(), place);
    EXPECT_EQ(s.window.windowState(), Qt::WindowNoState);
}

TEST(ShellWindow, TheLeftButtonDragsTheWindowByItsTitleStrip)
{
    Shell s;
    DragPicture *strip = s.window.titleStrip();
    const QPoint place = s.window.pos();
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(500, 10));
    // When the window system carries out the move, the final position is out of the test's hands,
    // so the rest is skipped.
    if (!strip->movingByHand())
        GTEST_SKIP() << "the window system moves the window itself";
    const QPoint to(560, 40);
    // Built by hand so that the event says the left button is held during the move and carries a
    // matching global position. A move has no button of its own, hence NoButton.
    QMouseEvent move(QEvent::MouseMove, to, strip->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, to);
    // The window moves as far as the pointer did from the press: (560, 40) - (500, 10) = (60, 30).
    EXPECT_EQ(s.window.pos(), place + QPoint(60, 30));
}

TEST(ShellWindow, TheAboutSpotOpensTheBoxWhichClosesByItsButton)
{
    Shell s;
    EXPECT_EQ(s.window.aboutSpot()->geometry(), QRect(72, 8, 53, 13));
    EXPECT_EQ(s.window.aboutSpot()->cursor().shape(), Qt::WhatsThisCursor);
    QPointer<AboutAppBox> seen;
    // Starts as true so that the test fails if the lambda leaves early and never tries the Escape
    // key.
    bool escapeClosed = true;
    // Queued before the click because the click does not return while the modal box is open; the
    // lambda runs inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<AboutAppBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->size(), QSize(380, 330));
        EXPECT_EQ(seen->closeButton()->geometry(), art::aboutbox::close);
        QTest::keyClick(seen, Qt::Key_Escape);
        escapeClosed = !seen->isVisible();
        // Closing the box here is what lets the blocked mouse click below return.
        QTest::mouseClick(seen->closeButton(), Qt::LeftButton, {}, QPoint(5, 5));
    });
    QTest::mouseClick(s.window.aboutSpot(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(escapeClosed);
    // Carries out pending deferred deletions now, as no event loop runs between here and the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull()); // destroyed on closing
}

} // namespace

namespace {

TEST(ShellWindow, ClosingWithUnsavedNoteEditsAsksAndCancelKeepsTheProgramOpen)
{
    Shell shell;
    NoteStore store(*shell.library.db);
    const qint64 id = store.create(QStringLiteral("یادداشت"), QByteArray());
    NoteEditorPage *editor = shell.window.noteEditorPage();
    // The prompt captures this by reference, so changing it later changes the next reply without
    // setting the prompts again.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    int asked = 0;
    NoteEditorPage::Prompts prompts;
    prompts.ask = [&](const QString &, const QString &) {
        ++asked;
        return answer;
    };
    editor->setPrompts(prompts);
    ASSERT_TRUE(editor->openNote(id));
    // An edit through the text cursor leaves the note with unsaved changes, which is what makes
    // closing ask.
    editor->body()->textCursor().insertText(QStringLiteral("تازه"));

    // close() returns false when the window refuses to close, here because the prompt was
    // cancelled.
    EXPECT_FALSE(shell.window.close());
    EXPECT_TRUE(shell.window.isVisible());
    EXPECT_EQ(asked, 1);
    answer = QMessageBox::No;
    // The edit is still unsaved after the cancel, so closing asks a second time; the answer No
    // lets the window close.
    EXPECT_TRUE(shell.window.close());
    EXPECT_EQ(asked, 2);
}

} // namespace
