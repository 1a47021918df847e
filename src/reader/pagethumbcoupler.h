#pragma once

#include <QObject>

class ImageScrollbar;
class PdfView;

// Couples a page thumb to a page view: the thumb follows the shown page, and the page changes
// only when the thumb is let go (release rule) or the track is clicked.
class PageThumbCoupler : public QObject
{
    Q_OBJECT
public:
    // Track-click distances are measured against the thumb's travel.
    PageThumbCoupler(ImageScrollbar *scrollbar, PdfView *viewer, QObject *parent = nullptr);

    // A click on the track at (x, y) in the thumb's page coordinates.
    void trackClicked(const QPoint &pos);
    // Puts the thumb where the shown page says (also done on every page change).
    void followPage();

private:
    void released(int place);

    ImageScrollbar *m_scrollbar;
    PdfView *m_viewer;
};
