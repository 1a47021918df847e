#pragma once

#include <QDialog>

class DragPicture;
class StateButton;

// The about-the-application box: a borderless window whose whole content is one picture, by
// which it is dragged, and a close button. Made anew at each opening and destroyed on closing.
class AboutAppBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutAppBox(QWidget *parent = nullptr);

    DragPicture *picture() const { return m_picture; }
    StateButton *closeButton() const { return m_close; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    DragPicture *m_picture;
    StateButton *m_close;
};
