#pragma once

#include "widgets/statebutton.h"

#include <QMargins>
#include <QRect>
#include <QString>

class PageNumberBox;
class PdfView;
class PictureLabel;
class QLabel;
class QWidget;

// A picture button in its place, with its hint; its pictures come later, until then it already
// has its place and size.
StateButton *barButton(QWidget *parent, const QRect &place, const QString &hint = QString());

// Where the controls that the reader page and the full-screen view share sit on their bar, and
// how large the title is set there.
struct PageControlPlaces
{
    QRect print, copyText, hand, select, zoomDrop, zoomLabel;
    QRect first, back, pageBox, next, end;
    QRect pages, title, info, exit;
    int titlePixelSize = 13;
    QMargins titleMargins;
};

// The controls of a page view's bars, made the same way for the reader page and the full-screen
// view: the picture buttons with their hints, the hand and select pictures, the page box and the
// zoom, page count and title labels (plain text, light on the bar). Buttons take their pictures
// from setPictures(), at once or on the page's first show.
struct PageControls
{
    StateButton *print = nullptr;
    StateButton *copyText = nullptr;
    StateButton *zoomDrop = nullptr;
    StateButton *first = nullptr;
    StateButton *back = nullptr;
    StateButton *next = nullptr;
    StateButton *end = nullptr;
    StateButton *info = nullptr;
    StateButton *exit = nullptr;
    PictureLabel *hand = nullptr;
    PictureLabel *select = nullptr;
    PageNumberBox *pageBox = nullptr;
    QLabel *zoomLabel = nullptr;
    QLabel *pages = nullptr;
    QLabel *title = nullptr;

    static PageControls make(QWidget *parent, const PageControlPlaces &places);

    // The first, back, next and end buttons and the page box turn the pages of `view`; the
    // page box follows the page shown.
    void turnPagesOf(PdfView *view) const;

    // Art is the page's picture set (ReaderPageArt, FullBarArt): the same names for the same
    // buttons.
    template <class Art>
    void setPictures(const Art &art) const;
};

template <class Art>
void PageControls::setPictures(const Art &art) const
{
    for (const auto &[button, pictures] :
         {std::pair{print, &art.print}, {copyText, &art.copyText}, {zoomDrop, &art.zoomDrop},
          {first, &art.first}, {back, &art.back}, {next, &art.next}, {end, &art.end},
          {info, &art.info}, {exit, &art.exit}})
        button->setPictures(*pictures);
}
