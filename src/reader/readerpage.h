#pragma once

#include "data/libraryhome.h"
#include "reader/core/openbookinfo.h"
#include "search/core/hitmarker.h"
#include "widgets/shellpage.h"

#include <QByteArray>
#include <QMessageBox>
#include <functional>
#include <memory>

class Library;
class PdfView;
class ReaderPanels;

// The page on which a publication is read: the page view with its tool bar above and its page
// bar below, the page scrollbar beside it, and on the right the library browser or the search
// panel, which the shell makes and joins to the page (panelAreaMade()). It holds the open
// publication: its metadata record and the bytes of its PDF, which go from the database to
// memory and are shared by both page views, never written to disk.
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

    explicit ReaderPage(Library &library, Building building = Building::Now,
                        QWidget *parent = nullptr);
    ~ReaderPage() override;

    void setVisible(bool visible) override;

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
    // The title as the tool bar shows it, before it is shortened to fit.
    QString titleText() const { return m_titleText; }

    // A list or tree of the browser asks for a publication: hourglass and redraw off around
    // the opening (not during the first activation), then fit width when `fitWidth` and opened.
    void openFromBrowser(qint64 idx, bool fitWidth);
    // A search hit: the publication is reopened only when it is not the one last opened; the
    // page is shown at fit width and every word on it that begins with a searched word is
    // marked. The page's words are read off the window's thread and the marks follow when they
    // are found (hitMarkingFinished()); a later hit or opening drops an earlier one. A page
    // without such words keeps the marks it has; a page with too much text to read is not
    // marked, and a note over the page says so.
    void openHit(qint64 bookid, int pageno, const HitWords &words);

    // Chooses a zoom entry as the zoom list does: the label shows it, the view follows.
    void chooseZoomEntry(int index);
    void showLibraryPanel();
    void showSearchPanel();

    // Message boxes go through here; tests replace it to read them without a modal box.
    using MessageSink = std::function<void(QMessageBox::Icon icon, const QString &text)>;
    void setMessageSink(MessageSink sink) { m_message = std::move(sink); }
    void showMessage(QMessageBox::Icon icon, const QString &text);

Q_SIGNALS:
    // The capture button of this page or of the full-screen view: the selected text of `view`
    // is to be taken into a note.
    void captureRequested(PdfView *view);
    // The notes button.
    void notesRequested();
    // The marks of the last hit opened are on the page, or were left out.
    void hitMarkingFinished();
    // The page is shown for the first time: the library panel opens its selected entry.
    void firstShowing();
    // Every showing of the page.
    void shown();
    // The search panel is up (or has just come up) and is to draw its results anew.
    void searchResultsDue();
    // The page has made its widgets: whoever owns the side panels puts the library browser
    // and the search panel into `area` now and joins them to the page. Left unanswered, the
    // area stays empty.
    void panelAreaMade(ReaderPanels *area);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widgets of the page, made by the first call of parts(), which every use goes through.
    struct Parts;
    Parts &parts();
    void buildViewer(Parts &parts);
    void buildBars(Parts &parts);
    void ensurePictures();
    void activate();
    void markHits(int page, const HitWords &words);
    void toggleZoomList();
    void printBook();
    void showFullScreen();
    void showBookInformation(QWidget *over);
    void showTitle(const QString &title);
    void showMarks(int page, HitMarker::Outcome outcome, const QVector<QRectF> &boxes);
    void applyMarks(int page, const QVector<QRectF> &boxes);

    Library &m_library;
    std::unique_ptr<Parts> m_parts;
    bool m_building = false;
    bool m_picturesDrawn = false;

    OpenBookInfo m_info;
    QByteArray m_buffer;
    QString m_titleText;
    qint64 m_searchIdx = 0;
    bool m_pdfLoaded = false;
    bool m_firstActivation = true;
    bool m_activating = false;
    MessageSink m_message;
};
