/*
 * Builds the controls of a page view's bars from a set of rectangles and connects them to a
 * PdfView. make() creates each widget as a child of the given parent, which therefore owns it; the
 * returned PageControls holds plain pointers that can be copied but must not outlive that parent.
 * turnPagesOf() uses those pointers, so it needs a PageControls that make() has filled.
 */
#include "reader/pagecontrols.h"

#include "look/theme.h"
#include "reader/pdfview.h"
#include "widgets/pagenumberbox.h"
#include "widgets/picturelabel.h"

#include <QLabel>

namespace {

QLabel *barLabel(QWidget *parent, const char *name, const QRect &place, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // QLabel guesses the format by default, so a title holding something like "<b>" would be drawn
    // as rich text instead of showing those characters.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::colour::paper);
    label->setPalette(palette);
    return label;
}

PictureLabel *modeImage(QWidget *parent, const char *name, const QRect &place)
{
    auto *image = new PictureLabel(parent);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(place); // sized before its pictures come
    return image;
}

} // namespace

StateButton *barButton(QWidget *parent, const QRect &place, const QString &hint)
{
    auto *b = new StateButton(parent);
    b->setGeometry(place);
    // zoomDrop is made without a hint and so gets no tooltip.
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

PageControls PageControls::make(QWidget *parent, const PageControlPlaces &places)
{
    using namespace theme;
    PageControls c;
    c.print = barButton(parent, places.print, QStringLiteral("پرینت کتاب"));
    c.copyText = barButton(parent, places.copyText, QStringLiteral("یادداشت برداری"));
    c.zoomDrop = barButton(parent, places.zoomDrop);
    c.first = barButton(parent, places.first, QStringLiteral("اولین صفحه"));
    c.back = barButton(parent, places.back, QStringLiteral("صفحه قبل"));
    c.next = barButton(parent, places.next, QStringLiteral("صفحه بعد"));
    c.end = barButton(parent, places.end, QStringLiteral("آخرین صفحه"));
    c.info = barButton(parent, places.info, QStringLiteral("مشخصات"));
    c.exit = barButton(parent, places.exit, QStringLiteral("بازگشت به صفحه قبل"));
    c.hand = modeImage(parent, "img_hand", places.hand);
    c.select = modeImage(parent, "img_select", places.select);

    c.pageBox = new PageNumberBox(parent);
    c.pageBox->setObjectName(QStringLiteral("enpage"));
    c.pageBox->setGeometry(places.pageBox);
    c.pageBox->setFont(font(Face::Interface, 11));
    c.pageBox->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                            " border-radius: 3px; padding: 0; }")
                                 .arg(colour::card.name(), colour::ink.name(), colour::brassLight.name()));

    c.zoomLabel = barLabel(parent, "lblzoom", places.zoomLabel, font(Face::Interface, 11, QFont::Bold));
    c.pages = barLabel(parent, "lblpages", places.pages, font(Face::Interface, 11, QFont::Bold));
    c.title = barLabel(parent, "lbltitle", places.title, font(Face::Heading, places.titlePixelSize, QFont::Bold));
    // Replaces the centring from barLabel(). Without AlignAbsolute, Qt mirrors AlignRight in a
    // right-to-left layout and the title would move to the left edge.
    c.title->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    c.title->setContentsMargins(places.titleMargins);
    return c;
}

// Call this once for each view: every call adds another set of connections, and after a second
// call with the same view one click on next would call gotoNextPage() twice. The connections end
// by themselves when either side is destroyed.
void PageControls::turnPagesOf(PdfView *view) const
{
    QObject::connect(first, &StateButton::clicked, view, &PdfView::gotoFirstPage);
    QObject::connect(back, &StateButton::clicked, view, &PdfView::gotoPreviousPage);
    QObject::connect(next, &StateButton::clicked, view, &PdfView::gotoNextPage);
    QObject::connect(end, &StateButton::clicked, view, &PdfView::gotoLastPage);
    QObject::connect(pageBox, &PageNumberBox::pageEntered, view, &PdfView::setCurrentPage);
    // Closes the circle with the line above: a number entered in the box goes to the view, and the
    // view's page change comes back to the box.
    QObject::connect(view, &PdfView::pageChange, pageBox, &PageNumberBox::showPage);
}
