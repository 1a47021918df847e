#pragma once

#include "look/buttonpictures.h"
#include "widgets/core/statebuttonmodel.h"

#include <QWidget>

// The program's own push button: no frame, text or focus, only the picture of its state, and
// always the size of the picture it shows. The rules are those of StateButtonModel; this widget
// turns mouse events into its inputs and carries out the steps it returns.
class StateButton : public QWidget
{
    Q_OBJECT
public:
    explicit StateButton(QWidget *parent = nullptr);

    void setPictures(const ButtonPictures &pictures);
    void setBitmap(const QPixmap &picture); // also the current picture; resizes to it
    void setBitmapOver(const QPixmap &picture);
    void setBitmapDown(const QPixmap &picture);
    void setBitmapUp(const QPixmap &picture);
    void setBitmapDisabled(const QPixmap &picture);

    // The picture that the last paint drew (for tests); Normal before anything is drawn.
    ButtonPicture shownPicture() const { return m_shown; }
    bool showsNothing() const { return m_showsNothing; }

Q_SIGNALS:
    void clicked();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void setPicture(ButtonPicture which, const QPixmap &picture);
    const QPixmap &picture(ButtonPicture which) const;
    // Runs the steps; returns false when the button was destroyed by a handler on the way.
    bool run(const ButtonSteps &steps, Qt::MouseButton button = Qt::NoButton,
             Qt::KeyboardModifiers modifiers = {}, const QPoint &pos = {});
    void resizeTo(ButtonPicture which);
    bool pointerIsOverThis(const QPoint &pos) const;

    StateButtonModel m_model;
    QPixmap m_pictures[5];
    std::optional<ButtonPicture> m_drawOnce;
    ButtonPicture m_shown = ButtonPicture::Normal;
    bool m_showsNothing = true;
    bool m_pressed = false;
    int m_activations = 0; // times the window became active again
};
