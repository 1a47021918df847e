#pragma once

#include "look/buttonpictures.h"

#include <QPixmap>

// Every picture of the shell and of the pages that share its look, drawn by code from the
// palette and faces of theme.h. Button pictures are cut from the ground they stand on, so they
// are drawn opaque and still sit seamlessly on their page; each background carries its buttons'
// normal pictures. The pages' pictures are drawn once in a run and then shared; all drawing
// happens on the user-interface thread.
namespace art {

constexpr QSize pageSize{1024, 698};

// Shell window: the title strip with its minimise and close buttons (17 x 17).
constexpr QRect minimiseRect{913, 6, 17, 17};
constexpr QRect closeRect{933, 6, 17, 17};
struct TitleStripArt
{
    QPixmap strip; // 1024 x 30
    ButtonPictures minimise;
    ButtonPictures close;
};
TitleStripArt titleStrip(const QString &title);

// Front page: the background with the captions of its buttons drawn in, and the buttons.
// The drawing and the page's buttons read their places here.
namespace front {
constexpr QRect library{467, 360, 83, 35};
constexpr QRect aboutPublisher{467, 401, 83, 35};
constexpr QRect guide{467, 442, 83, 35};
constexpr QRect update{861, 422, 113, 70};
// A quiet note centred above the update tile.
constexpr QRect updateNote{update.left() - 25, update.top() - 30, update.width() + 50, 24};
// Two fine frames round the page, a star on each corner of the outer one.
constexpr QRect outerFrame{16, 14, 992, 670};
constexpr QRect innerFrame{outerFrame.adjusted(5, 5, -5, -5)};
// The program's mark, the title, the publisher's name, a rule and the line under it.
constexpr QPoint mark{512, 112};
constexpr QRect title{212, 176, 600, 70};
constexpr QRect publisher{312, 244, 400, 36};
constexpr QRect titleRule{362, 292, 300, 0};
constexpr QRect tagline{262, 298, 500, 28};
// The faint star behind the buttons, and the rule and hint at the foot.
constexpr QPoint watermark{508, 420};
constexpr QRect footRule{292, 610, 440, 0};
constexpr QRect hint{262, 626, 500, 26};
} // namespace front
struct FrontPageArt
{
    QPixmap background;
    ButtonPictures library;
    ButtonPictures aboutPublisher;
    ButtonPictures guide;
    ButtonPictures update; // with a disabled picture and no pressed one
};
FrontPageArt frontPage();

// Help and about-the-publisher pages: background and back button. Both pages put their name at
// the foot, beside the mark, over a rule; the note editor shares the back button's place.
constexpr QRect backRect{29, 652, 42, 17};
namespace pagefoot {
constexpr QPoint mark{981, 667};
constexpr QRect name{560, 652, 404, 30};
constexpr QRect rule{332, 667, 360, 0};
} // namespace pagefoot
// The help page: the card and, on it, the frame that scrolls the guide.
namespace help {
constexpr QRect card{21, 23, 978, 628};
constexpr QRect frame{card.adjusted(4, 4, -4, -4)};
} // namespace help
// The about-the-publisher page: the card, the document's view on it, and right of the view the
// groove of the scrollbar's thumb with an arrow area above and below it. The thumb's top runs
// from the groove's top to where the thumb stands on the groove's bottom.
namespace about {
constexpr QRect card{25, 28, 960, 622};
constexpr QRect view{card.adjusted(4, 4, -1, -4)};
constexpr QRect groove{987, 40, 7, 595};
constexpr QSize thumb{7, 28};
constexpr int thumbTop = groove.top();
constexpr int thumbBottom = groove.bottom() + 1 - thumb.height();
constexpr QRect upArrow{groove.left(), groove.top() - 12, 10, 10};
constexpr QRect downArrow{groove.left(), groove.bottom() + 4, 10, 10};
} // namespace about
struct PageArt
{
    QPixmap background;
    ButtonPictures back;
};
PageArt helpPage();
PageArt aboutPage(); // with the scrollbar's track drawn in
QPixmap verticalThumb(); // 7 x 28

// The user guide drawn from its Persian text (HTML) at the given width; the guide's pictures
// of the program's buttons are drawn in. Null when the text is empty.
QPixmap userGuide(const QString &html, int width);
// The guide text that ships with the program; empty when it cannot be read.
QString userGuideText();

// The about-the-application box: its whole picture and its close button.
namespace aboutbox {
constexpr QSize size{380, 330};
constexpr QRect close{298, 7, 17, 17};
constexpr QRect sheen{0, 0, size.width(), 120};       // a light across the top, as on glass
constexpr QRect innerFrame{5, 5, size.width() - 10, size.height() - 10};
constexpr QPoint watermark{190, 128};                 // a large faint star
constexpr QPoint mark{190, 78};
constexpr QRect title{20, 118, 340, 44};
constexpr QRect version{20, 160, 340, 24};
constexpr QRect rule{80, 196, 220, 0};
constexpr QRect blurb{40, 206, 300, 66};
constexpr QRect rights{40, 284, 300, 24};
} // namespace aboutbox
struct AboutBoxArt
{
    QPixmap picture;
    ButtonPictures close;
};
AboutBoxArt aboutBox(const QString &title);

// The pictures that the shell shows first (title strip and front page). The build draws them
// into a file (ruvo-bake-pictures); reading that is far quicker than drawing, so start-up
// takes them from there, and draws them itself when the file is missing, damaged or drawn
// for another title.
void prepareShellPictures(const QString &title);
// Where the build stores them.
QString storedShellPicturesFile();
// They in a fixed order (drawn when not yet there), and back; false when the list does not
// fit. Setting them replaces what titleStrip(title) and frontPage() give; the pixmaps may share
// the images' pixels, which must therefore stay.
QVector<QImage> shellPictures(const QString &title);
bool setShellPictures(const QString &title, const QVector<QImage> &pictures);
void setTitleStrip(const QString &title, TitleStripArt art);
void setFrontPage(FrontPageArt art);

} // namespace art
