#pragma once

#include <QPixmap>
#include <QWidget>

// A picture drawn opaque at the top-left corner: page backgrounds, thumbs.
class PictureLabel : public QWidget
{
    Q_OBJECT
public:
    explicit PictureLabel(QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture); // resizes to it
    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
