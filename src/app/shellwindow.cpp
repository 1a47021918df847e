/*
 * Builds the frameless main window and steers the moves between its pages. A page reports a
 * navigation control, the route lookup turns page and control into a target and a transition, and
 * switchTo() has the container carry it out. The reader's notes button and the front page's update
 * button take their own paths, because they first check whether there is anything to show. The
 * first show event puts up the start page and then announces it, so that listeners can begin their
 * work.
 */
#include "app/shellwindow.h"

#include "app/core/startupsequence.h"
#include "app/frontpage.h"
#include "app/pagecontainer.h"
#include "app/readerwithpanels.h"
#include "app/shellcapture.h"
#include "app/shellupdates.h"
#include "library/core/library.h"
#include "look/artwork.h"
#include "notes/noteeditorpage.h"
#include "notes/savetonotedialog.h"
#include "pages/aboutappbox.h"
#include "pages/aboutpublisherpage.h"
#include "pages/helppage.h"
#include "reader/readerpage.h"
#include "widgets/dragpicture.h"
#include "widgets/hotspot.h"
#include "widgets/messagebox.h"
#include "widgets/statebutton.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

ShellWindow::ShellWindow(const ShellContent &content, Library &library, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_strip(new DragPicture(this)),
      m_minimise(new StateButton(this)),
      m_close(new StateButton(this)),
      m_aboutSpot(new HotSpot(this)),
      m_pages(new PageContainer(this))
{
    setWindowTitle(applicationTitle());
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(windowSize);
    setAttribute(Qt::WA_AlwaysShowToolTips); // every button shows its hint

    const art::TitleStripArt strip = art::titleStrip(applicationTitle());
    m_strip->setPicture(strip.strip);
    m_strip->move(0, 0);
    m_minimise->setPictures(strip.minimise);
    m_minimise->move(art::minimiseRect.topLeft());
    m_close->setPictures(strip.close);
    m_close->move(art::closeRect.topLeft());
    connect(m_minimise, &StateButton::clicked, this, &QWidget::showMinimized);
    // Goes through closeEvent(), so unsaved notes can still hold the window open.
    connect(m_close, &StateButton::clicked, this, &QWidget::close);

    m_aboutSpot->setGeometry(72, 8, 53, 13);
    m_aboutSpot->setCursor(Qt::WhatsThisCursor);
    connect(m_aboutSpot, &HotSpot::clicked, this, &ShellWindow::openAboutBox);

    // Leaves the top 30 pixels to the strip and fills the rest: 30 + 698 = 728, the window's
    // height.
    m_pages->setGeometry(0, 30, 1024, 698);
    // The save-to-note dialog is made once, before the pages, and shown for every capture.
    m_saveToNote = new SaveToNoteDialog(library, this);
    // The pages in the order of their making; each lives until the program ends.
    // The reader page's widgets are made once the front page has been painted (below).
    m_readerWithPanels = ReaderWithPanels::make(library, ReaderPage::Building::Later);
    m_reader = m_readerWithPanels->page();
    addPage(m_reader);
    m_noteEditor = new NoteEditorPage(library.notes(), library.home().notesFolder());
    addPage(m_noteEditor);
    connect(m_reader, &ReaderPage::notesRequested, this, &ShellWindow::openNotes);
    // Needs the reader page, the dialog and the editor, so it is made after all three.
    m_capture = new ShellCapture(m_reader, m_saveToNote, m_noteEditor, this);
    m_front = new FrontPage;
    addPage(m_front);
    // Put off until the painted front page has reached the screen.
    connect(m_front, &FrontPage::firstPainted, this,
            [this] { QTimer::singleShot(0, m_reader, &ReaderPage::completeBuilding); });
    m_aboutPublisher = new AboutPublisherPage(content.aboutDocument);
    addPage(m_aboutPublisher);
    m_help = new HelpPage(content.guideHtml);
    addPage(m_help);
    connect(m_front, &FrontPage::updateRequested, this, &ShellWindow::showUpdateList);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), windowSize);
        // Centred in the area the desktop leaves free: with 1920 x 1040 free from (0, 0), the
        // centre is (959, 519) and the window's corner lands on (448, 156).
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

void ShellWindow::addPage(ShellPage *page)
{
    m_pages->addPage(page);
    connect(page, &ShellPage::navigationRequested, this, [this, page](NavControl control) {
        // A control with no route from this page is ignored.
        if (const auto route = routeFor(page->pageId(), control))
            switchTo(route->to, route->transition);
    });
}

void ShellWindow::switchTo(PageId page, Transition transition)
{
    m_pages->switchTo(m_pages->page(page), transition);
}

void ShellWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again, for example after the window was hidden; without this check the user
    // would be thrown back to the start page.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    switchTo(startRoute.to, startRoute.transition);
    // Comes after the switch, so listeners find the start page already chosen.
    Q_EMIT frontPageShown();
    if (!m_noteEditor->notesFolderUsable()) {
        // Waits for the event loop, since a modal box opened here would hold up the show event
        // before it has finished.
        QTimer::singleShot(0, this, [this] {
            showMessageBox(this, QMessageBox::Critical, QStringLiteral(".اشکال در ساخت پوشه یادداشت"));
        });
    }
}

void ShellWindow::closeEvent(QCloseEvent *event)
{
    // Unsaved edits of the open note are not lost by closing the program.
    if (!m_noteEditor->confirmLeaving()) {
        // Refusing the event keeps the window open.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void ShellWindow::openNotes()
{
    if (!m_noteEditor->hasNotes()) {
        showMessageBox(this, QMessageBox::Critical,
                       QStringLiteral("یادداشتی برای مشاهده از قبل ذخیره نشده است"));
        return;
    }
    // When no note opens, the current page stays.
    if (!m_noteEditor->openNewest())
        return;
    // The route is looked up as if from the reader page, whatever page is current.
    if (const auto route = routeFor(PageId::Reader, NavControl::Notes))
        switchTo(route->to, route->transition);
}

void ShellWindow::showUpdateList()
{
    if (m_updates)
        return m_updates->showUpdateList();
    // Without an update check there is no list: the button switches itself off.
    m_front->updateButton()->setEnabled(false);
}

void ShellWindow::openAboutBox()
{
    auto *box = new AboutAppBox(this);
    box->exec();
}
