/*
 * Checks printing by writing a page range into a PDF in memory and opening the result as a
 * document again. A fake document serves where no page content is needed, and a last test checks
 * the restricted PDF fixture itself.
 */
#include "reader/core/pageprinter.h"
#include "reader/pdf/pdfdocument.h"
#include "support/fakepdfdocument.h"
#include "support/fixtures.h"
#include "support/restrictedpdf.h"

#include <QBuffer>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

// Any pixel darker than mid-grey counts, so a blank white page gives false.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

TEST(PagePrinter, PrintsTheChosenPagesAndReportsEachBeforeItStarts)
{
    const auto document = PdfDocument::fromData(fixtures::makePdf(
        {QStringLiteral("صفحهٔ نخست"), QStringLiteral("صفحهٔ دوم"), QStringLiteral("صفحهٔ سوم")}));
    ASSERT_TRUE(document);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QVector<int> progress;
    {
        // The writer lives in an inner scope so that it is gone before the buffer is read.
        QPdfWriter writer(&output);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        ASSERT_TRUE(pageprinter::print(*document, writer, 2, 3, [&](int next) { progress.append(next); }));
    }
    // Pages 2 and 3 are each announced, and a final call with 4, one past the range, marks the
    // end.
    EXPECT_EQ(progress, (QVector<int>{2, 3, 4}));

    const auto printed = PdfDocument::fromData(output.data());
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->pageCount(), 2);
    EXPECT_TRUE(hasInk(printed->page(1)->render(0.5)));
}

TEST(PagePrinter, ARangeOutsideTheDocumentPrintsNothing)
{
    FakePdfDocument document({QSizeF(100, 100)});
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    QVector<int> progress;
    // The range starts after the only page, so print returns false before announcing any page.
    EXPECT_FALSE(pageprinter::print(document, writer, 2, 5, [&](int next) { progress.append(next); }));
    EXPECT_TRUE(progress.isEmpty());
}

// The fixture the print tests rely on: the engine reads the permission from a real document.
TEST(PagePrinter, RestrictedFixtureCarriesItsPermissions)
{
    for (const bool allowed : {true, false}) {
        const auto document = PdfDocument::fromData(restrictedpdf::make(allowed));
        ASSERT_TRUE(document);
        EXPECT_EQ(document->okToPrint(), allowed);
        // The same blue spot in both variants shows that refusing to print does not stop a page
        // from being rendered.
        EXPECT_EQ(document->page(1)->render(1.0).pixelColor(50, 120), QColor(0, 0, 255));
    }
    QString error;
    // A failed load gives a null document and leaves a message in the error string.
    EXPECT_FALSE(PdfDocument::fromData(restrictedpdf::make(true, "unknown"), &error));
    EXPECT_FALSE(error.isEmpty());
}
