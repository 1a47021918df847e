#pragma once

#include "data/libraryhome.h"
#include "reader/core/openbookinfo.h"
#include "reader/pagecontrols.h"
#include "search/core/hitmarker.h"
#include "widgets/shellpage.h"

#include <QByteArray>
#include <QMessageBox>
#include <functional>

namespace art {
struct ReaderPageArt;
}
class FullScreenView;
class ImageScrollbar;
class Library;
class PageNumberBox;
class PageThumbCoupler;
class PdfView;
class PictureLabel;
class PrintProgressPanel;
class QLabel;
class QTimer;
class ReaderPanels;
class StateButton;
class ViewModeImages;
class ZoomList;

// The page on which a publication is read: the page view with its tool bar above and its page
// bar below, the page scrollbar beside it, and on the right the library browser or the search
// panel, which the shell makes and joins to the page. It holds the open publication: its metadata record and the bytes of its PDF, which go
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
    enum class Building { Now, Later };

    // The two side panels, made when the page makes its widgets. The maker joins them to the
    // page through its signals and slots; without one the panel area stays empty.
    struct SidePanels
    {
        QWidget *library = nullptr;
        QWidget *search = nullptr;
    };
    using SidePanelMaker = std::function<SidePanels()>;

    explicit ReaderPage(Library &library, Building building = Building::Now,
                        QWidget *parent = nullptr);
    ~ReaderPage() override;

    void setVisible(bool visible) override;

    // Set before the page makes its widgets.
    void setSidePanelMaker(SidePanelMaker maker) { m_makePanels = std::move(maker); }
    // Makes what was put off; does nothing the second time. The shell asks for it once the
    // front page is up, so that the program's window appears without waiting for it.
    void completeBuilding();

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
    void showMessage(QMessageBox::Icon icon, const QString &text);

    PdfView *view() const { return m_view; }
    PageNumberBox *pageBox() const { return m_controls.pageBox; }
    QString titleText() const { return m_titleText; }
    QLabel *titleLabel() const { return m_controls.title; }
    QLabel *pagesLabel() const { return m_controls.pages; }
    QLabel *zoomLabel() const { return m_controls.zoomLabel; }
    ZoomList *zoomList() const { return m_zoomList; }
    PrintProgressPanel *printPanel() const { return m_printPanel; }
    ViewModeImages *modes() const { return m_modes; }
    PictureLabel *handImage() const { return m_controls.hand; }
    PictureLabel *selectImage() const { return m_controls.select; }
    ImageScrollbar *pageScrollbar() const { return m_scrollbar; }
    ReaderPanels *panels() const { return m_panels; }
    FullScreenView *fullScreenView() const { return m_fullView; }
    PictureLabel *background() const { return m_background; }
    StateButton *printButton() const { return m_controls.print; }
    StateButton *copyTextButton() const { return m_controls.copyText; }
    StateButton *fullScreenButton() const { return m_fullScreen; }
    StateButton *zoomButton() const { return m_controls.zoomDrop; }
    StateButton *infoButton() const { return m_controls.info; }
    StateButton *exitButton() const { return m_controls.exit; }
    StateButton *firstButton() const { return m_controls.first; }
    StateButton *backButton() const { return m_controls.back; }
    StateButton *nextButton() const { return m_controls.next; }
    StateButton *endButton() const { return m_controls.end; }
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
    // The page is shown for the first time: the library panel opens its selected entry.
    void firstShowing();
    // Every showing of the page.
    void shown();
    // The search panel is up (or has just come up) and is to draw its results anew.
    void searchResultsDue();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBars();
    void ensurePictures();
    void buildViewer();
    void buildPanels();
    void activate();
    void showTitle(const QString &title);
    void showMarks(int page, HitMarker::Outcome outcome, const QVector<QRectF> &boxes);
    void applyMarks(int page, const QVector<QRectF> &boxes);

    Library &m_library;
    SidePanelMaker m_makePanels;
    PageControls m_controls;
    bool m_built = false;
    bool m_picturesDrawn = false;
    PictureLabel *m_background = nullptr;
    PdfView *m_view = nullptr;
    StateButton *m_fullScreen = nullptr;
    ViewModeImages *m_modes = nullptr;
    ZoomList *m_zoomList = nullptr;
    StateButton *m_note = nullptr;
    ImageScrollbar *m_scrollbar = nullptr;
    PageThumbCoupler *m_coupler = nullptr;
    PrintProgressPanel *m_printPanel = nullptr;
    ReaderPanels *m_panels = nullptr;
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
