#pragma once

#include "reader/pagecontrols.h"

#include <QDialog>
#include <QPointer>

class ImageScrollbar;
class PageNumberBox;
class PageThumbCoupler;
class PdfView;
class PictureLabel;
class PrintProgressPanel;
class QLabel;
class StateButton;
class ViewModeImages;
class ZoomList;

// The open publication over the whole screen: a second page view on the same document, a
// picture scrollbar on a track along the right edge, and a floating tool bar with a shaped
// outline that starts at the bottom centre and can be dragged anywhere. Created once and shown
// modally again and again; leaving by its exit button hands the page back to the reader page.
class FullScreenView : public QDialog
{
    Q_OBJECT
public:
    // `dataFolder` is the library's data folder, where the track pieces may be.
    explicit FullScreenView(const QString &dataFolder, QWidget *parent = nullptr);

    // What the view takes from the reader page each time it is shown.
    struct Source
    {
        PdfView *readerView = nullptr; // its document and page; the page is handed back
        QString title;                 // the reader page's title and page count labels
        QString pages;
    };

    // Fills the screen and shows the view modally; returns when it has closed.
    void showFor(const Source &source);
    // Everything showFor() does before it waits: the view sized to `size` and filled.
    void prepare(const Source &source, const QSize &size);

    PdfView *view() const { return m_view; }
    ImageScrollbar *scrollbar() const { return m_scrollbar; }
    QWidget *toolbar() const { return m_bar; }
    ZoomList *zoomList() const { return m_zoomList; }
    QLabel *zoomLabel() const { return m_controls.zoomLabel; }
    PageNumberBox *pageBox() const { return m_controls.pageBox; }
    PrintProgressPanel *printPanel() const { return m_printPanel; }
    PictureLabel *track() const { return m_track; }
    QString titleText() const;
    QString pagesText() const;
    StateButton *exitButton() const { return m_controls.exit; }
    StateButton *zoomButton() const { return m_controls.zoomDrop; }
    StateButton *printButton() const { return m_controls.print; }
    StateButton *infoButton() const { return m_controls.info; }
    StateButton *copyTextButton() const { return m_controls.copyText; }
    ViewModeImages *modes() const { return m_modes; }

    // The zoom button: hides a visible list, else opens it under the bar, or above a bar that
    // sits low.
    void toggleZoomList();
    // The print button: nothing when the document forbids printing.
    void printBook();

    void done(int result) override;

Q_SIGNALS:
    // The information button: the reader page opens the book information dialog over `over`.
    void informationRequested(QWidget *over);
    // The capture button, for the note taking of the reader page.
    void captureRequested(PdfView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar();
    void placeFor(const QSize &size);
    void leaveWithPage();

    QString m_dataFolder;
    PdfView *m_view;
    PictureLabel *m_track;
    ImageScrollbar *m_scrollbar;
    PageThumbCoupler *m_coupler;
    QWidget *m_bar;
    PictureLabel *m_barGround;
    PageControls m_controls;
    ViewModeImages *m_modes;
    ZoomList *m_zoomList;
    PrintProgressPanel *m_printPanel;

    QPointer<PdfView> m_readerView;
    bool m_handBack = false;
    bool m_movingBar = false;
    QPoint m_barGrab;
};
