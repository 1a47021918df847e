#pragma once

#include <QWidget>

// An invisible area that reacts to the mouse: the shell's about spot, the arrow spots of the
// picture scrollbars.
class HotSpot : public QWidget
{
    Q_OBJECT
public:
    explicit HotSpot(QWidget *parent = nullptr);

Q_SIGNALS:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void clicked(); // left button pressed and released on the spot

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_leftDown = false;
};
