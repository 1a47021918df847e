#pragma once

#include "look/readerartwork.h"

#include <QObject>

class PdfView;
class PictureLabel;

// The hand and select mode images beside the page view. Clicking the inactive one switches
// the view's mode; the active one shows its lit picture and the normal pointer, the other the
// hand pointer.
class ViewModeImages : public QObject
{
    Q_OBJECT
public:
    ViewModeImages(PictureLabel *hand, PictureLabel *select, const art::ModePictures &pictures,
                   PdfView *view, QObject *parent = nullptr);

    bool handMode() const { return m_hand; }
    void setHandMode();
    void setSelectMode();
    // Pictures drawn after the making (the reader page draws its pictures on first show).
    void setPictures(const art::ModePictures &pictures);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(bool hand);

    PictureLabel *m_handImage;
    PictureLabel *m_selectImage;
    art::ModePictures m_pictures;
    PdfView *m_view;
    bool m_hand = true;
};
