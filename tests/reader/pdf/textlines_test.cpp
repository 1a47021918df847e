#include "reader/pdf/textlines.h"

#include <gtest/gtest.h>

using textlines::Piece;

namespace {

constexpr double kSize = 12; // font size in points; glyph boxes are 6 wide and 16 high

// A run of glyphs standing from `left` on the line whose box starts at `top`: `visual` holds
// its characters from left to right; a mark takes no room and stands over the letter after it
// in the string (the one to its right, which it follows in reading order).
Piece run(const QString &visual, double left, double top = 100)
{
    Piece piece;
    piece.fontSize = kSize;
    piece.text = visual;
    double x = left;
    for (const QChar c : visual) {
        if (textlines::isMark(c)) {
            piece.boxes.append(QRectF(x + 3, top - 4, 0, 16)); // raised a little
        } else {
            piece.boxes.append(QRectF(x, top, 6, 16));
            x += 6;
        }
    }
    return piece;
}

QString reversed(QString s)
{
    std::reverse(s.begin(), s.end());
    return s;
}

// The right-to-left words of a line as they stand, the first word rightmost, one word space
// apart.
QVector<Piece> rightToLeftLine(const QStringList &words, double top = 100)
{
    QVector<Piece> pieces;
    double right = 500;
    for (const QString &word : words) {
        int width = 0;
        for (const QChar c : word)
            width += textlines::isMark(c) ? 0 : 6;
        right -= width;
        pieces.append(run(reversed(word), right, top));
        right -= 4; // a word space
    }
    return pieces;
}

} // namespace

TEST(TextLines, ReadsEachLineInItsOwnDirection)
{
    struct Case
    {
        const char *what;
        QVector<Piece> pieces;
        QString expected;
    };
    const Case cases[] = {
        {"right to left, words and a full stop at the left end",
         {run(QStringLiteral(".ناهایگ"), 100), run(QStringLiteral("بیس"), 150)},
         QStringLiteral("سیب گیاهان.")},
        // A Latin line of a right-to-left paragraph: its hyphen stands at the left.
        {"Latin line with its hyphen at the left", {run(QStringLiteral("-A"), 100), run(QStringLiteral("typeset"), 120)},
         QStringLiteral("A typeset-")},
        {"Latin line with its hyphen at the right", {run(QStringLiteral("A"), 100), run(QStringLiteral("typeset-"), 110)},
         QStringLiteral("A typeset-")},
        {"Latin words inside a right-to-left line read left to right",
         {run(QStringLiteral(".ریذپلد"), 40), run(QStringLiteral("AMS"), 100), run(QStringLiteral("office"), 124),
          run(QStringLiteral("سکعرب"), 170)},
         QStringLiteral("برعکس AMS office دلپذیر.")},
        // After a Persian word digits are Arabic numbers: a hyphen between them is no part of
        // a number (the groups of an ISBN stand from right to left), a solidus is.
        {"numbers after a Persian word",
         {run(QStringLiteral("۷-۴۵۶-۹۷۸"), 100), run(QStringLiteral(":کباش"), 160),
          run(QStringLiteral("۱۴۰۲/۵/۱۲"), 10)},
         QStringLiteral("شابک: ۹۷۸-۴۵۶-۷ ۱۴۰۲/۵/۱۲")},
        {"Persian words inside a Latin line", {run(QStringLiteral("The"), 10), run(QStringLiteral("باتک"), 40),
                                               run(QStringLiteral("2"), 70), run(QStringLiteral("is."), 90)},
         QStringLiteral("The کتاب 2 is.")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textlines::readingText(c.pieces), c.expected) << c.what;
}

TEST(TextLines, RaisedMarksJoinTheWordUnderThem)
{
    // «دربارهٔ گیاهان» with the ezafe hamza drawn as a piece of its own a little higher, and
    // «کاملاً» whose tanwin stands over its alef.
    QVector<Piece> pieces = rightToLeftLine({QStringLiteral("درباره"), QStringLiteral("گیاهان")});
    Piece hamza;
    hamza.fontSize = kSize;
    hamza.text = QString(QChar(0x0654));
    hamza.boxes = {QRectF(pieces.first().boxes.first().center().x(), 96, 0, 16)};
    pieces.append(hamza);
    EXPECT_EQ(textlines::readingText(pieces), QStringLiteral("دربارهٔ گیاهان"));

    const QVector<Piece> vocalised = rightToLeftLine({QStringLiteral("کاملاً"), QStringLiteral("فِرانْک")});
    EXPECT_EQ(textlines::readingText(vocalised), QStringLiteral("کاملاً فِرانْک"));

    // A mark of no width stands where the pen was, at the right edge of the letter it is drawn
    // over: «ً» at the edge between the alef (left) and the lam of «لاً».
    Piece edge = run(QStringLiteral("ال"), 100);
    edge.text.append(QChar(0x064B));
    edge.boxes.append(QRectF(106, 96, 0, 16));
    EXPECT_EQ(textlines::readingText({edge}), QStringLiteral("لاً"));

    // A writer's text spread evenly over a word's box gives each mark a slot of its own,
    // between the letter it follows (on its right) and the next one.
    Piece spread;
    spread.fontSize = kSize;
    spread.text = reversed(QStringLiteral("عَلَم"));
    for (int i = 0; i < spread.text.size(); ++i)
        spread.boxes.append(QRectF(100 + 6 * i, 100, 6, 16));
    EXPECT_EQ(textlines::readingText({spread, run(QStringLiteral("و"), 80)}), QStringLiteral("عَلَم و"));
}

TEST(TextLines, LinesGoFromTopToBottom)
{
    QVector<Piece> pieces = rightToLeftLine({QStringLiteral("دوم")}, 130);
    pieces += rightToLeftLine({QStringLiteral("نخست")}, 100);
    EXPECT_EQ(textlines::readingText(pieces), QStringLiteral("نخست\nدوم"));
    // Only the part inside the area.
    EXPECT_EQ(textlines::readingText(pieces, QRectF(0, 125, 600, 30)), QStringLiteral("دوم"));
}

TEST(TextLines, AGlyphDrawnTwiceInOnePlaceIsReadOnce)
{
    // Fake bold: the same word drawn again half a point further; a word squeezed into a small
    // box keeps its repeated letters.
    const QVector<Piece> bold = {run(QStringLiteral("word"), 100), run(QStringLiteral("word"), 100.5)};
    EXPECT_EQ(textlines::readingText(bold), QStringLiteral("word"));

    Piece squeezed;
    squeezed.fontSize = kSize;
    squeezed.text = QStringLiteral("determinate");
    for (int i = 0; i < squeezed.text.size(); ++i)
        squeezed.boxes.append(QRectF(100 + 0.4 * i, 100, 0.4, 16));
    EXPECT_EQ(textlines::readingText({squeezed}), QStringLiteral("determinate"));
}

TEST(TextLines, AGlyphsLettersAreLaidOutInVisualOrder)
{
    EXPECT_EQ(textlines::visualClusterText(QStringLiteral("لا")), QStringLiteral("ال"));
    EXPECT_EQ(textlines::visualClusterText(QStringLiteral("fi")), QStringLiteral("fi"));
    EXPECT_EQ(textlines::visualClusterText(QStringLiteral("a\u0644")), QStringLiteral("a\u0644"));
    EXPECT_EQ(textlines::visualClusterText(QStringLiteral("ی")), QStringLiteral("ی"));
}
