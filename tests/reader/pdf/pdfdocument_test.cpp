#include "data/textnormalizer.h"
#include "reader/pdf/glyphtext.h"
#include "reader/pdf/pdfdocument.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

QString reversed(QString s)
{
    std::reverse(s.begin(), s.end());
    return s;
}

// What the glyph text says, with the presentation forms read as base letters: enough to
// compare the engine's text with what was typeset, without the normaliser.
QString plain(const QString &glyphs)
{
    QString out = glyphs.normalized(QString::NormalizationForm_KC);
    out.remove(QChar(0x202A)).remove(QChar(0x202B)).remove(QChar(0x202C));
    return out;
}

} // namespace

TEST(PdfDocument, OpensFromMemoryAndRendersPages)
{
    const QByteArray bytes = fixtures::makePdf({QStringLiteral("صفحهٔ نخست"), QStringLiteral("صفحهٔ دوم")});
    const auto document = PdfDocument::fromData(bytes);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 2);
    EXPECT_TRUE(document->okToPrint());
    EXPECT_FALSE(document->page(0));
    EXPECT_FALSE(document->page(3));

    const auto page = document->page(2);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->number(), 2);
    EXPECT_NEAR(page->size().width(), 419.5, 1.0); // A5 in points
    EXPECT_EQ(page->bounds(), QRectF(QPointF(0, 0), page->size()));

    const QImage image = page->render(2.0);
    EXPECT_NEAR(image.width(), 2 * page->size().width(), 2);
    const QImage part = page->render(2.0, QRect(0, 0, 100, 50));
    EXPECT_EQ(part.size(), QSize(100, 50));
    // The text stands at the top right: some pixel there is dark.
    bool ink = false;
    for (int y = 30; y < 90 && !ink; ++y)
        for (int x = image.width() / 2; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(ink);
}

TEST(PdfDocument, BadBytesGiveAnErrorNotACrash)
{
    const QByteArray good = fixtures::makePdf({QStringLiteral("متن")});
    const QByteArray cases[] = {QByteArray(), QByteArray("not a pdf at all"), good.left(good.size() / 3),
                                QByteArray("%PDF-1.4\n") + QByteArray(2000, '\xFF')};
    for (const QByteArray &bytes : cases) {
        QString error;
        const auto document = PdfDocument::fromData(bytes, &error);
        if (document) {
            // Poppler may repair a damaged file; then it must still answer sanely.
            EXPECT_GE(document->pageCount(), 0);
            continue;
        }
        EXPECT_FALSE(error.isEmpty());
    }
}

// Right-to-left text comes in reading order; numbers in ASCII or Arabic-Indic digits come with
// their digits reversed (the normaliser turns them back), Persian digits and Latin words as typed.
TEST(PdfDocument, PageTextHasTheFormTheNormaliserExpects)
{
    const auto document = PdfDocument::fromData(fixtures::makePdf(
        {QStringLiteral("کتاب قانون 1402/5/12 و ۱۳۸۵ با Qt نوشته شد\nسطر دوم")}));
    ASSERT_TRUE(document);
    const auto page = document->page(1);
    const QString text = plain(page->text(page->bounds()));
    EXPECT_TRUE(text.contains(QStringLiteral("کتاب"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("قانون")));
    EXPECT_TRUE(text.contains(QStringLiteral("21/5/2041")));
    EXPECT_TRUE(text.contains(QStringLiteral("۱۳۸۵")));
    EXPECT_TRUE(text.contains(QStringLiteral("Qt")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n")));
    EXPECT_LT(text.indexOf(QStringLiteral("کتاب")), text.indexOf(QStringLiteral("قانون")));
    EXPECT_LT(text.indexOf(QStringLiteral("قانون")), text.indexOf(QStringLiteral("سطر")));

    // Only the words inside a rectangle: the upper half of the first line's height.
    const QString none = page->text(QRectF(0, page->size().height() - 10, 10, 10));
    EXPECT_TRUE(plain(none).trimmed().isEmpty());
}

TEST(PdfDocument, WordsAreWholeWordsInVisualOrderWithBoxes)
{
    const auto document = PdfDocument::fromData(fixtures::makePdf({QStringLiteral("کتاب قانون 456 Qt ۱۲۳")}));
    ASSERT_TRUE(document);
    const auto page = document->page(1);
    const QVector<PdfWord> words = page->words();
    QStringList reading;
    for (const PdfWord &w : words) {
        reading << plain(reversed(w.text));
        EXPECT_TRUE(page->bounds().contains(w.box)) << w.text.toStdString();
        EXPECT_GT(w.box.width(), 0);
    }
    // Visual order, left to right: the first word of the sentence is the rightmost, and the
    // left-to-right run "456 Qt ۱۲۳" stands as the bidirectional algorithm lays it out.
    const QStringList expected = {QStringLiteral("Qt"), QStringLiteral("۱۲۳"), QStringLiteral("654"),
                                  QStringLiteral("قانون"), QStringLiteral("کتاب")};
    EXPECT_EQ(reading, expected) << reading.join(QLatin1Char('|')).toStdString();
    for (int i = 1; i < words.size(); ++i)
        EXPECT_LT(words[i - 1].box.left(), words[i].box.left());
}

// A year closing a quotation at a line end: the engine takes the year, the guillemet and the
// full stop for one left-to-right run and gives it in visual order; it comes back in reading
// order.
TEST(PdfDocument, PunctuationAfterANumberAtALineEndIsInReadingOrder)
{
    const auto document = PdfDocument::fromData(
        fixtures::makePdf({QStringLiteral("مانند «سه شنبه ۱۵ فروردین ۱۳۰۲».")}));
    ASSERT_TRUE(document);
    const auto page = document->page(1);
    const QString text = normalizePdfText(page->text(page->bounds()), NormalizerVariant::Reader);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\u0661\u0663\u0660\u0662\u00BB."))) << text.toStdString();
}

// A page of a hundred thousand words would keep the engine's text layout busy for minutes;
// it is counted, found too large and never laid out, while an ordinary page beside it is.
TEST(PdfDocument, APageWithTooManyGlyphsIsNeverLaidOut)
{
    const auto document = PdfDocument::fromData(
        fixtures::makeWordyPdf(100000, QStringLiteral("قانون مدنی")));
    ASSERT_TRUE(document);
    const auto wordy = document->page(1);
    const auto ordinary = document->page(2);
    EXPECT_TRUE(wordy->hasTooManyGlyphs());
    EXPECT_TRUE(wordy->words().isEmpty());
    EXPECT_TRUE(wordy->text(wordy->bounds()).isEmpty());
    EXPECT_FALSE(ordinary->hasTooManyGlyphs());
    EXPECT_EQ(ordinary->words().size(), 2);
    EXPECT_FALSE(ordinary->text(ordinary->bounds()).isEmpty());

    // The text asked for first: the extraction counts as it reads and stops.
    const auto again = PdfDocument::fromData(
        fixtures::makeWordyPdf(100000, QStringLiteral("قانون مدنی")));
    ASSERT_TRUE(again);
    const auto first = again->page(1);
    EXPECT_TRUE(first->text(first->bounds()).isEmpty());
    EXPECT_TRUE(first->hasTooManyGlyphs());
    const auto second = again->page(2);
    EXPECT_EQ(second->text(second->bounds()).simplified(), ordinary->text(ordinary->bounds()).simplified());
}

TEST(GlyphText, ReversesDigitRunsAndBasesTheArabicKaf)
{
    const struct { QString in, out; } cases[] = {
        {QStringLiteral("سال 1402/5/12 و"), QStringLiteral("سال 21/5/2041 و")},
        {QStringLiteral("۱۲۳ و ١٢٣"), QStringLiteral("۱۲۳ و ٣٢١")},
        {QStringLiteral("12ab34"), QStringLiteral("21ab43")},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        QString text = c.in;
        glyphtext::reverseDigitRuns(text);
        EXPECT_EQ(text, c.out);
    }
    QString embedded = QStringLiteral("سال \u202A 1402\u202Cبا \u202A Qt\u202C");
    glyphtext::moveEmbeddedSpaces(embedded);
    EXPECT_EQ(embedded, QStringLiteral("سال \u202A1402\u202C با \u202AQt\u202C "));

    const struct { QString in, out; } runs[] = {
        // the closing guillemet and full stop after a year, at a line end
        {QStringLiteral("\u202A.«۱۴۰۲\u202C"), QStringLiteral("\u202A۱۴۰۲«.\u202C")},
        // numbers keep their separators; two numbers swap
        {QStringLiteral("\u202A(3.5 1,000)\u202C"), QStringLiteral("\u202A)1,000 3.5(\u202C")},
        {QStringLiteral("\u202A۱۲:۳۰ ۱۴۰۲/۵/۱۲\u202C"), QStringLiteral("\u202A۱۴۰۲/۵/۱۲ ۱۲:۳۰\u202C")},
        {QStringLiteral("\u202A.3\u202C"), QStringLiteral("\u202A3.\u202C")},
        // a run with a Latin letter, or without a digit, stays as it is
        {QStringLiteral("\u202AQt 6.4\u202C"), QStringLiteral("\u202AQt 6.4\u202C")},
        {QStringLiteral("\u202A.«\u202C"), QStringLiteral("\u202A.«\u202C")},
        {QStringLiteral("\u202A.«۱"), QStringLiteral("\u202A.«۱")},
    };
    for (const auto &c : runs) {
        QString text = c.in;
        glyphtext::orderNumberRuns(text);
        EXPECT_EQ(text, c.out) << c.in.toStdString();
    }

    QString kaf = QString(QChar(0xFEDB)) + QChar(0xFEDC) + QChar(0xFB90);
    glyphtext::baseArabicKaf(kaf);
    EXPECT_EQ(kaf, QString(QChar(0x0643)) + QChar(0x0643) + QChar(0xFB90));
}
