/*
 * Checks the text shown for a search hit: the page text put back into reading form, and the
 * excerpt cut around the words that matched. Short literal pages cover spelling variants and the
 * width of the excerpt. Two corpus PDFs then go through extraction and displayPageText, so engine
 * output is covered as well as typed samples.
 */
#include "search/core/pagecontext.h"

#include <gtest/gtest.h>

namespace {

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// Flattens the fragments into one string with matched ones in square brackets, so a single
// comparison covers wording, order and marking.
QString marked(const QVector<ContextFragment> &fragments)
{
    QString shown;
    for (const ContextFragment &f : fragments)
        shown += f.matched ? QLatin1Char('[') + f.text + QLatin1Char(']') : f.text;
    return shown;
}

} // namespace

TEST(PageContext, ReadsAsThePageReads)
{
    // The engine's text: digit runs reversed, embedding controls, a ligature, lines in CR LF.
    const QString engine = text("\u202Bسال انتشار\u202A:\u202C 2041 \uFEFBله \u0654\r\nو صفحه‌های [۱۲]");
    // The ASCII run 2041 turns into 1402 while the Persian digits in brackets keep their order.
    // The lone hamza goes, and the space before it and the line break leave one space.
    EXPECT_EQ(displayPageText(engine), text("سال انتشار: 1402 لاله و صفحه‌های [۱۲]"));

    const QString page = text("ما می‌دانیم که «کتاب‌ها» و فِرانْک در پروژۀ سال ۱۴۰۲ بودند");
    // Matching ignores half-spaces, vowel signs and letter variants, but the excerpt keeps the
    // page's own spelling. A mark takes in the whole printed word, guillemets and suffix included;
    // no match gives an empty excerpt.
    const struct { const char *typed, *shown; } cases[] = {
        {"نمیدانیم", ""},
        {"میدانیم", "ما [می‌دانیم] که «کتاب‌ها» و فِرانْک در پروژۀ سال ۱۴۰۲ بودند"},
        {"كتاب", "ما می‌دانیم که [«کتاب‌ها»] و فِرانْک در پروژۀ سال ۱۴۰۲ بودند"},
        {"فرانک | پروژه", "ما می‌دانیم که «کتاب‌ها» و [فِرانْک] در [پروژۀ] سال ۱۴۰۲ بودند"},
        {"1402", "ما می‌دانیم که «کتاب‌ها» و فِرانْک در پروژۀ سال [۱۴۰۲] بودند"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(marked(displayContext(page, HitWords::fromQuery(text(c.typed)))), text(c.shown))
            << c.typed;
}

TEST(PageContext, ShowsAboutTwentyFiveWordsAroundTheFirstHit)
{
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words.append(i == 30 ? text("لاله") : QStringLiteral("w%1").arg(i));
    const QString shown = marked(displayContext(words.join(QLatin1Char(' ')),
                                                HitWords::fromQuery(text("لاله"))));
    // Twelve words stay on each side, w18 to w29 and w31 to w42, which makes 25 with the hit. Dots
    // stand at both ends because words are cut off there.
    EXPECT_EQ(shown, QStringLiteral("... ") + words.mid(18, 12).join(QLatin1Char(' '))
                         + text(" [لاله] ") + words.mid(31, 12).join(QLatin1Char(' ')) + QStringLiteral(" ..."));
}

#include "reader/pdf/pdfdocument.h"
#include "support/fixtures.h"


TEST(PageContext, NumbersReadInPlaceOnRealPdfs)
{
    // The search corpus as the sample typesetter and LibreOffice set it: the engine's text of
    // the pages that print numbers beside a colon, brackets and guillemets.
    const struct { int page; const char *shown; } cases[] = {
        {2, "سال انتشار: ۱۴۰۲ و شمارگان (۱۲۰۰ نسخه)"},
        {3, "صفحه‌های [۱۲] تا [۱۸] را ببینید"},
        {6, "در جلد (ج ۲) از فصل ۳ تا فصل ۱۰"},
    };
    for (const char *writer : {"sample.pdf", "office.pdf"}) {
        const auto document = PdfDocument::fromData(fixtures::corpusPdf(writer));
        // Leaves the test when the document fails to load, before the pointer is used below.
        ASSERT_TRUE(document) << writer;
        for (const auto &c : cases) {
            const auto page = document->page(c.page);
            const QString shown = displayPageText(page->text(page->bounds()));
            EXPECT_TRUE(shown.contains(text(c.shown))) << writer << " page " << c.page << ": "
                                                        << shown.toStdString();
        }
    }
}
