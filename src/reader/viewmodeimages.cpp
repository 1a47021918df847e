/*
 * Turns clicks on two images into the view's hand or select mode. An event filter on both images
 * calls setHandMode() or setSelectMode(), which set the view's two switches and then light the
 * matching image through show(). m_hand records the mode, and the view is touched only when it
 * changes.
 */
#include "reader/viewmodeimages.h"

#include "reader/pdfview.h"
#include "widgets/picturelabel.h"

#include <QMouseEvent>

ViewModeImages::ViewModeImages(PictureLabel *hand, PictureLabel *select,
                               const art::ModePictures &pictures, PdfView *view, QObject *parent)
    : QObject(parent), m_handImage(hand), m_selectImage(select), m_pictures(pictures), m_view(view)
{
    hand->installEventFilter(this);
    select->installEventFilter(this);
    hand->setToolTip(QStringLiteral("حالت حرکت صفحه"));
    select->setToolTip(QStringLiteral("حالت انتخاب متن"));
    show(true); // the view starts in hand mode

}

void ViewModeImages::setPictures(const art::ModePictures &pictures)
{
    m_pictures = pictures;
    // Redraws with the present mode, so late pictures do not reset it.
    show(m_hand);
}

void ViewModeImages::setHandMode()
{
    if (m_hand)
        return;
    // Selecting and the view's mouse events are switched as a pair, in opposite senses;
    // setSelectMode() is the mirror of this.
    m_view->setEnableSelect(false);
    m_view->setEnableMouseEvents(true);
    show(true);
}

void ViewModeImages::setSelectMode()
{
    if (!m_hand)
        return;
    m_view->setEnableSelect(true);
    m_view->setEnableMouseEvents(false);
    show(false);
}

void ViewModeImages::show(bool hand)
{
    m_hand = hand;
    m_handImage->setPicture(hand ? m_pictures.handOn : m_pictures.handOff);
    m_selectImage->setPicture(hand ? m_pictures.selectOff : m_pictures.selectOn);
    m_handImage->setCursor(hand ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_selectImage->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool ViewModeImages::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *image = static_cast<QWidget *>(watched);
        // Counts as a click only if the left button is let go inside the image, so dragging off it
        // cancels.
        if (mouse->button() == Qt::LeftButton && image->rect().contains(mouse->position().toPoint())) {
            if (watched == m_handImage)
                setHandMode();
            else if (watched == m_selectImage)
                setSelectMode();
        }
    }
    return QObject::eventFilter(watched, event);
}
