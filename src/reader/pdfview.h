#pragma once

#include "reader/core/pagelayout.h"
#include "reader/core/pagerenderer.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QVector>
#include <memory>

class PdfDocument;
class QPrinter;

// A place on one page of the view: the page (0 for none) and a point or rectangle on it in
// page coordinates.
struct PagePoint
{
    int page = 0;
    QPointF point;
};
struct PageRect
{
    int page = 0;
    QRectF rect;
};

// The page view of the reader and the full-screen view: the pages of one document stacked
// top to bottom, rendered off the window's thread.
//
// Page numbers are 1-based. Places on a page (regions, the selection) are page coordinates, as
// the engine measures them: points from the page's top-left corner, y growing downward, so a
// zoom never changes them. Window positions are pixels of the viewport; mapToPage() and
// mapFromPage() go between the two. The view shares the document with its owner, which keeps
// the bytes the document reads.
//
// Two mouse modes: hand mode (enableMouseEvents) reports presses, moves and releases by
// mousePressed, mouseMoved and mouseReleased and leaves the scrolling to its host (see
// followPointerWhileDragging in reader/pdfviewcontrols.h); select mode (enableSelect) lets the
// reader draw a rectangle on one page.
class PdfView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // The two special zoom settings; any other zoom is a percentage.
    static constexpr double zoomPage = -1;
    static constexpr double zoomWidth = -2;

    explicit PdfView(QWidget *parent = nullptr);
    ~PdfView() override;

    void loadDocument(std::shared_ptr<PdfDocument> document);
    void closeFile();
    std::shared_ptr<PdfDocument> document() const { return m_document; }

    int numPages() const;
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page); // clamped to the document's pages
    void gotoFirstPage();
    void gotoPreviousPage();
    void gotoNextPage();
    void gotoLastPage();

    // zoomWidth, zoomPage or a percentage (100 shows a page at its printed size).
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // A percentage, keeping the point at the view's centre where it is.
    void zoomCentered(double percent);
    // The percentage the pages are shown at now, whatever the zoom setting.
    double shownPercent() const;
    // One step of the zoom keys: the next listed percentage up (1) or down (-1).
    void zoomStep(int direction);
    static constexpr double MinPercent = 25;
    static constexpr double MaxPercent = 800;

    bool continuousMode() const { return m_continuous; }
    void setContinuousMode(bool on);

    // While off the view is not repainted; switching it on repaints once.
    bool enableRedraw() const { return m_redraw; }
    void setEnableRedraw(bool on);

    bool enableSelect() const { return m_selectEnabled; }
    void setEnableSelect(bool on);
    bool enableMouseEvents() const { return m_mouseEvents; }
    void setEnableMouseEvents(bool on);

    // Scrolls the content: a positive dx shows what lies further right.
    void scrollBy(int dx, int dy);

    // The page under a window position (the nearest page when between pages) and the place of
    // that position on it; page 0 without a document. The point may lie off the page.
    PagePoint mapToPage(const QPointF &window) const;
    // The window position of a point of `page`; a null point for a page the view does not have.
    QPointF mapFromPage(int page, const QPointF &pagePoint) const;

    // The rectangle drawn in select mode, once the button is let go; page 0 when there is none.
    PageRect selection() const;
    bool hasSelection() const { return selection().page != 0; }
    void clearSelection();

    // Rectangles laid over a page as a highlighter would (search hits), in page coordinates.
    void addRegion(int page, const QRectF &rect, const QColor &colour);
    void clearRegions();
    QVector<QRectF> regions(int page) const;
    int regionCount() const;

    bool okToPrint() const;
    // Shows the print dialog, then prints the chosen pages. Does nothing when the document
    // forbids printing. Returns whether pages were printed.
    bool print();
    // Prints pages first..last (0 for all) without a dialog. When the printer cannot be
    // opened or fails on the way (none installed, a queue that refuses the job, a file that
    // cannot be written), tells it by printFailed() after a last printStatus past the range.
    bool printTo(QPrinter &printer, int first = 0, int last = 0);

    // Whether the page's picture for the present zoom is ready (for tests and measurements).
    bool isPageRendered(int page) const;
    PageRenderer &renderer() { return m_renderer; }
    const PageLayout &layout() const { return m_layout; }

Q_SIGNALS:
    void pageChange(int page);
    // Hand mode: the mouse over the viewport, at window positions (mapToPage() tells the page
    // point). A move reports the buttons held.
    void mousePressed(Qt::MouseButton button, const QPointF &window);
    void mouseMoved(Qt::MouseButtons buttons, const QPointF &window);
    void mouseReleased(Qt::MouseButton button, const QPointF &window);
    void printStatus(int nextPage, int firstPage, int lastPage);
    void printFailed();
    // The zoom setting changed (a zoom entry, a zoom key, Ctrl+wheel).
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The keys of a desktop PDF reader: Home and End (also with Ctrl) the first and last page,
    // Left and Right the previous and next page (scrolling across instead when the page is
    // wider than the view), Space and Shift+Space a screen down and up, Ctrl+plus and
    // Ctrl+minus the zoom; arrows and PgUp/PgDn scroll as before.
    void keyPressEvent(QKeyEvent *event) override;
    // Ctrl+wheel zooms; the wheel alone scrolls.
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Region
    {
        QRectF rect; // page coordinates
        QColor colour;
    };
    enum class Anchor { Top, Centre };

    double scaleForZoom() const;
    void relayout(Anchor anchor);
    void setScroll(const QPoint &position);
    QPoint scrollPosition() const;
    QRect visibleContent() const;
    void showPage(int page);
    void followScroll();
    void updateCursor();
    void onRendered(const RenderKey &key);
    void requestPictures();
    void paintPage(QPainter &painter, int page, const QRect &rect, const QRect &exposed, double dpr);
    QPointF clampedToPage(int page, const QPointF &pagePoint) const;

    std::shared_ptr<PdfDocument> m_document;
    PageLayout m_layout;
    PageRenderer m_renderer;
    double m_zoom = zoomWidth;
    int m_currentPage = 0;
    bool m_continuous = true;
    bool m_redraw = true;
    bool m_selectEnabled = false;
    bool m_mouseEvents = true;
    bool m_settingScroll = false;
    bool m_requestQueued = false;
    QHash<int, QVector<Region>> m_regions;

    int m_selectionPage = 0;
    QPointF m_selectionFrom, m_selectionTo; // page coordinates
    bool m_selecting = false;
    Qt::MouseButtons m_heldButtons;
};
