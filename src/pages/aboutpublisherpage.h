#pragma once

#include "widgets/shellpage.h"

class HotSpot;
class PictureLabel;
class QTextEdit;
class StateButton;
class ThumbPicture;

// The page about the publisher: the publisher's document in a read-only view, with the page's
// own picture scrollbar. Thumb and view move together both ways.
class AboutPublisherPage : public ShellPage
{
    Q_OBJECT
public:
    // Reads the document (HTML, UTF-8) once; a missing or unreadable file leaves the view
    // empty without a message. The view is made, the document laid out and the page's
    // pictures drawn when the page is first shown; view() is null until then.
    explicit AboutPublisherPage(const QString &documentFile, QWidget *parent = nullptr);

    QTextEdit *view() const { return m_view; }
    ThumbPicture *thumb() const { return m_thumb; }
    HotSpot *upArrow() const { return m_up; }
    HotSpot *downArrow() const { return m_down; }
    StateButton *backButton() const { return m_back; }
    // The direction of the arrow spot pressed last: false up, true down. The arrows only
    // record it; they do not scroll.
    bool direction() const { return m_direction; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void readDocument(const QString &file);
    void ensureContent();
    void buildView();
    void thumbMoved(const QPoint &pos);
    void viewScrolled(int position);
    void placeThumb(int top);

    PictureLabel *m_background;
    StateButton *m_back;
    QTextEdit *m_view = nullptr;
    ThumbPicture *m_thumb;
    HotSpot *m_up;
    HotSpot *m_down;
    QString m_documentText;
    QString m_documentFolder;
    bool m_contentReady = false;
    int m_grabY = 0;
    bool m_direction = false;
    bool m_thumbDrivesView = false;
};
