#include "reader/core/pagespace.h"

#include <gtest/gtest.h>

TEST(PageSpace, PdfCoordinatesCountUpFromTheMediaBox)
{
    struct Case
    {
        QPointF page;
        double top;
        QPointF pdf;
    };
    const Case cases[] = {
        {{100, 42}, 842, {100, 800}},
        {{0, 0}, 595.3, {0, 595.3}},
        {{10, 842}, 842, {10, 0}},
        {{5, 50}, 40, {5, -10}}, // below the media box
    };
    for (const Case &c : cases) {
        EXPECT_EQ(pagespace::toPdf(c.page, c.top), c.pdf);
        EXPECT_EQ(pagespace::fromPdf(c.pdf, c.top), c.page);
    }
}

TEST(PageSpace, RectanglesComeNormalisedWhicheverCornersAreGiven)
{
    // A word box 10..50 across and 100..120 down on a page whose media box top is 800, given
    // as a highlighter does: y0 = top - yMin, y1 = top - yMax.
    const QRectF word(10, 100, 40, 20);
    EXPECT_EQ(pagespace::rectFromPdf(10, 700, 50, 680, 800), word);
    EXPECT_EQ(pagespace::rectFromPdf(50, 680, 10, 700, 800), word);
    const auto pdf = pagespace::rectToPdf(word, 800);
    EXPECT_EQ(pdf.x0, 10);
    EXPECT_EQ(pdf.y0, 680);
    EXPECT_EQ(pdf.x1, 50);
    EXPECT_EQ(pdf.y1, 700);
    EXPECT_EQ(pagespace::rectFromPdf(pdf.x0, pdf.y0, pdf.x1, pdf.y1, 800), word);
}

TEST(PageSpace, ColourValuesReadAsRedGreenBlue)
{
    EXPECT_EQ(pagespace::colorFromColorRef(0xFFFFFF), QColor(Qt::white));
    EXPECT_EQ(pagespace::colorFromColorRef(0xFFFF), QColor(255, 255, 0));
    EXPECT_EQ(pagespace::colorFromColorRef(0x19FA), QColor(0xFA, 0x19, 0));
    EXPECT_EQ(pagespace::colorFromColorRef(0xFF0000), QColor(0, 0, 255));
}
