/*
 * Paints one pixmap unscaled and keeps the widget at its size.
 */
#include "widgets/picturelabel.h"

#include <QPainter>

PictureLabel::PictureLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureLabel::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    resize(picture.size());
    // A picture of the same size causes no resize, so the repaint is requested here.
    update();
}

void PictureLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}
