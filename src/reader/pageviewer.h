#pragma once

#include <QObject>
#include <QPoint>
#include <QRectF>
#include <memory>

class PdfDocument;
class QWidget;

// The page view as the reader's windows drive it: the operations and events of the PDF viewer
// that the reader page and the full-screen view use, by the viewer's own names. The view
// widget is reached through an implementation of this class, so that the windows can be
// driven in tests by a stand-in. Page numbers are 1-based.
class PageViewer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QWidget *widget() const = 0;

    // Shows a document (shared with whoever else reads the current publication); null closes.
    virtual void loadDocument(std::shared_ptr<PdfDocument> document) = 0;
    virtual void closeFile() = 0;

    virtual int numPages() const = 0;
    virtual int currentPage() const = 0;
    virtual void setCurrentPage(int page) = 0;
    virtual void gotoFirstPage() = 0;
    virtual void gotoPreviousPage() = 0;
    virtual void gotoNextPage() = 0;
    virtual void gotoLastPage() = 0;

    // Zoom in percent, or one of the two special values for fit width and fit page.
    virtual double zoom() const = 0;
    virtual void setZoom(double zoom) = 0;
    virtual double zoomWidth() const = 0;
    virtual double zoomPage() const = 0;
    virtual void zoomCentered(int percent) = 0;

    virtual void setContinuousMode(bool on) = 0;
    virtual void setEnableSelect(bool on) = 0;
    virtual void setEnableMouseEvents(bool on) = 0;
    virtual void setEnableRedraw(bool on) = 0;

    virtual void scrollBy(int dx, int dy) = 0;
    // The window pixel of a point of a page given in PDF units.
    virtual QPoint convertPDFToWindowCoords2(int page, double x, double y) const = 0;

    virtual bool okToPrint() const = 0;
    // The print dialog, then printing; progress comes as printStatus.
    virtual void print3() = 0;

Q_SIGNALS:
    void pageChange();
    // Button code 1 is the primary button; page and point in PDF units.
    void mouseDown2(int button, Qt::KeyboardModifiers modifiers, int page, double x, double y);
    void mouseMove2(int button, Qt::KeyboardModifiers modifiers, int page, double x, double y);
    void mouseUp();
    void printStatus(int nextPage, int firstPage, int lastPage);
};
