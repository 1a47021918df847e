#pragma once

#include <QObject>
#include <QPointer>

class ImageScrollbar;
class QWidget;

// Couples the browser box's two thumbs to the view shown in the box: the view is a child of the
// box, taller or wider than it, and moves under the thumbs at once. The wheel over the box or
// the view steps the vertical thumb. While the view is the publication tree the thumbs do not
// drag, and the horizontal thumb does not drag when the view is exactly as wide as the box.
class BoxScrollCoupler : public QObject
{
    Q_OBJECT
public:
    BoxScrollCoupler(QWidget *box, ImageScrollbar *vertical, ImageScrollbar *horizontal,
                     QObject *parent = nullptr);

    // The view now shown in the box; `isTree` for the publication tree. The thumbs stay where
    // they are and the view is placed by them.
    void setView(QWidget *view, bool isTree);
    QWidget *view() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget *m_box;
    ImageScrollbar *m_vertical;
    ImageScrollbar *m_horizontal;
    QPointer<QWidget> m_view;
    bool m_isTree = false;
};
