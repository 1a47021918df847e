#pragma once

#include "app/shellpage.h"
#include "browser/core/browsercontents.h"
#include "data/libraryhome.h"
#include "reader/core/openbookinfo.h"
#include "search/core/hitmarker.h"

#include <QByteArray>
#include <QMessageBox>
#include <functional>

namespace art {
struct ReaderPageArt;
}
class BrowserPanel;
class FullScreenView;
class ImageScrollbar;
class LibraryDatabase;
class LibraryHome;
class PageNumberBox;
class PageThumbCoupler;
class PdfView;
class PictureLabel;
class PrintProgressPanel;
class QLabel;
class QTimer;
class ReaderPanels;
class SearchPanel;
class StateButton;
class ViewModeImages;
class ZoomList;

// The page on which a publication is read: the page view with its tool bar above and its page
// bar below, the page scrollbar beside it, and on the right the library browser or the search
// panel. It holds the open publication: its metadata record and the bytes of its PDF, which go
// from the database to memory and are shared by both page views, never written to disk.
class ReaderPage : public ShellPage
{
    Q_OBJECT
public:
    // The texts of the two opening messages.
    static QString noPdfText();
    static QString openingFailedText();
    // The note over a search hit's page whose words could not be read for marking.
    static QString noteOnUnmarkedPage();

    // When the page's widgets (and the full-screen view) are made: at once, or when
    // completeBuilding() asks; the page's first show and every opening do at the latest.
    // Either way the publication lists are read in the constructor, which throws RuvoError
    // when the library cannot be listed.
    enum class Building { Now, Later };

    ReaderPage(LibraryDatabase &db, const LibraryHome &home, Building building = Building::Now,
               QWidget *parent = nullptr);
    ~ReaderPage() override;

    void setVisible(bool visible) override;

    // Makes what was put off; does nothing the second time. The shell asks for it once the
    // front page is up, so that the program's window appears without waiting for it.
    void completeBuilding();
    // Packages were installed: the browser lists them. A list that cannot be read is told in
    // the page's error box; the lists stay as they were.
    void reloadLibrary();

    // Opens the publication with key `idx` (loadpdf). Afterwards pdfLoaded() tells whether it
    // succeeded and searchIdx() is `idx`, also after a failure. A publication without a PDF
    // empties the view with an information box and leaves pdfLoaded() as it was; any other
    // failure shows the warning box, sets pdfLoaded() false and leaves the view, the labels,
    // the metadata record and the buffer as they were.
    void loadpdf(qint64 idx);
    bool pdfLoaded() const { return m_pdfLoaded; }
    qint64 searchIdx() const { return m_searchIdx; }
    const OpenBookInfo &bookInfo() const { return m_info; }
    // The current-publication buffer: the PDF of the open publication.
    const QByteArray &publicationBuffer() const { return m_buffer; }

    // A list or tree of the browser asks for a publication: hourglass and redraw off around
    // the opening (not during the first activation), then fit width when `fitWidth` and opened.
    void openFromBrowser(qint64 idx, bool fitWidth);
    // A search hit: the publication is reopened only when it is not the one last opened; the
    // page is shown at fit width and the searched words on it marked.
    void openHit(qint64 bookid, int pageno, const HitWords &words);
    // Marks every word of `page` that begins with a searched word. The page's words are read
    // off the window's thread and the marks follow when they are found (hitMarkingFinished());
    // a later request or opening drops an earlier one. A page without such words keeps the marks
    // it has; a page with too much text to read is not marked, and a note says so.
    void markHits(int page, const HitWords &words);
    QLabel *markingNote() const { return m_markingNote; }
    HitMarker *hitMarker() const { return m_hitMarker; }

    // Chooses a zoom entry as the zoom list does: the label shows it, the view follows.
    void chooseZoomEntry(int index);
    void toggleZoomList();
    void printBook();
    void showFullScreen();
    void showBookInformation(QWidget *over);
    void showLibraryPanel();
    void showSearchPanel();

    // Message boxes go through here; tests replace it to read them without a modal box.
    using MessageSink = std::function<void(QMessageBox::Icon icon, const QString &text)>;
    void setMessageSink(MessageSink sink) { m_message = std::move(sink); }

    PdfView *view() const { return m_view; }
    PageNumberBox *pageBox() const { return m_pageBox; }
    QString titleText() const { return m_titleText; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *pagesLabel() const { return m_pages; }
    QLabel *zoomLabel() const { return m_zoomLabel; }
    ZoomList *zoomList() const { return m_zoomList; }
    PrintProgressPanel *printPanel() const { return m_printPanel; }
    ViewModeImages *modes() const { return m_modes; }
    PictureLabel *handImage() const { return m_handImage; }
    PictureLabel *selectImage() const { return m_selectImage; }
    ImageScrollbar *pageScrollbar() const { return m_scrollbar; }
    ReaderPanels *panels() const { return m_panels; }
    BrowserPanel *libraryPanel() const { return m_library; }
    SearchPanel *searchPanel() const { return m_search; }
    FullScreenView *fullScreenView() const { return m_fullView; }
    PictureLabel *background() const { return m_background; }
    StateButton *printButton() const { return m_print; }
    StateButton *copyTextButton() const { return m_copyText; }
    StateButton *fullScreenButton() const { return m_fullScreen; }
    StateButton *zoomButton() const { return m_zoomButton; }
    StateButton *infoButton() const { return m_infoButton; }
    StateButton *exitButton() const { return m_exit; }
    StateButton *firstButton() const { return m_first; }
    StateButton *backButton() const { return m_back; }
    StateButton *nextButton() const { return m_next; }
    StateButton *endButton() const { return m_end; }
    StateButton *noteButton() const { return m_note; }
    bool firstActivationDone() const { return !m_firstActivation; }

Q_SIGNALS:
    // The capture button of this page or of the full-screen view: the selected text of `view`
    // is to be taken into a note.
    void captureRequested(PdfView *view);
    // The notes button.
    void notesRequested();
    // The marks of the last markHits() are on the page, or were left out.
    void hitMarkingFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    void buildPageBar();
    void ensurePictures();
    void buildViewer();
    void buildPanels();
    void activate();
    void showTitle(const QString &title);
    void message(QMessageBox::Icon icon, const QString &text);
    void showMarks(int page, HitMarker::Outcome outcome, const QVector<QRectF> &boxes);
    void applyMarks(int page, const QVector<QRectF> &boxes);

    LibraryDatabase &m_db;
    const LibraryHome m_home;
    std::optional<BrowserContents> m_browserContents; // until the panels are made
    bool m_picturesDrawn = false;
    PictureLabel *m_background = nullptr;
    PdfView *m_view = nullptr;
    StateButton *m_print = nullptr;
    StateButton *m_copyText = nullptr;
    StateButton *m_fullScreen = nullptr;
    PictureLabel *m_handImage = nullptr;
    PictureLabel *m_selectImage = nullptr;
    ViewModeImages *m_modes = nullptr;
    StateButton *m_zoomButton = nullptr;
    QLabel *m_zoomLabel = nullptr;
    ZoomList *m_zoomList = nullptr;
    QLabel *m_pages = nullptr;
    QLabel *m_title = nullptr;
    StateButton *m_infoButton = nullptr;
    StateButton *m_exit = nullptr;
    StateButton *m_first = nullptr;
    StateButton *m_back = nullptr;
    PageNumberBox *m_pageBox = nullptr;
    StateButton *m_next = nullptr;
    StateButton *m_end = nullptr;
    StateButton *m_note = nullptr;
    ImageScrollbar *m_scrollbar = nullptr;
    PageThumbCoupler *m_coupler = nullptr;
    PrintProgressPanel *m_printPanel = nullptr;
    ReaderPanels *m_panels = nullptr;
    BrowserPanel *m_library = nullptr;
    SearchPanel *m_search = nullptr;
    FullScreenView *m_fullView = nullptr;
    QTimer *m_gridTimer = nullptr;
    HitMarker *m_hitMarker = nullptr;
    QLabel *m_markingNote = nullptr;

    OpenBookInfo m_info;
    QByteArray m_buffer;
    QString m_titleText;
    qint64 m_searchIdx = 0;
    bool m_pdfLoaded = false;
    bool m_firstActivation = true;
    bool m_activating = false;
    MessageSink m_message;
};
