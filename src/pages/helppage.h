#pragma once

#include "pages/core/glidetracker.h"
#include "widgets/shellpage.h"

#include "widgets/picturelabel.h"

#include <QTimer>

class QScrollArea;
class StateButton;

// The help page: the user guide as one tall picture in a scrolling frame. The picture is
// grabbed with any mouse button and dragged; let go, it glides on and slows down by itself,
// also while the page is hidden.
class HelpPage : public ShellPage
{
    Q_OBJECT
public:
    // `guideHtml` is the guide's text. The page's pictures, the guide among them, are drawn
    // when it is first shown. Without a text the frame stays empty.
    explicit HelpPage(const QString &guideHtml, QWidget *parent = nullptr);

    QPoint scrollPos() const;
    void setScrollPos(const QPoint &pos); // each part clamped to its range

    QScrollArea *frame() const { return m_frame; }
    QWidget *guide() const { return m_guide; }
    StateButton *backButton() const { return m_back; }
    bool glideTimerRunning() const { return m_tracking.isActive(); }
    const GlideTracker &glide() const { return m_tracker; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensurePictures();
    void syncTimer();

    PictureLabel *m_background;
    StateButton *m_back;
    QScrollArea *m_frame;
    PictureLabel *m_guide;
    QString m_guideHtml;
    bool m_picturesDrawn = false;
    bool m_handCursor = false;
    QTimer m_tracking;
    GlideTracker m_tracker;
};
