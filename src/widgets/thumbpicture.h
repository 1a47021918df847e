#pragma once

#include "widgets/picturelabel.h"

// The thumb of a picture scrollbar: a small picture that reports presses, moves and releases
// with the pointer's position inside it. The scrollbar that owns it moves it.
class ThumbPicture : public PictureLabel
{
    Q_OBJECT
public:
    explicit ThumbPicture(QWidget *parent = nullptr);
    bool dragging() const { return m_dragging; }

Q_SIGNALS:
    void pressed(const QPoint &pos);
    void moved(const QPoint &pos);
    void released(const QPoint &pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dragging = false;
};
