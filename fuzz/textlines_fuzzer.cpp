// Feeds arbitrary glyph runs to the line rebuild, as a PDF's text layer can place them: any
// characters, boxes anywhere (overlapping, empty, huge, upside down), marks without letters.
// Checks that every letter comes out once at most and nothing but spaces and line ends is
// added.
#include "reader/pdf/textlines.h"

#include <QHash>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads the input as records of 7 bytes: character (2), left, top, width, height (1 each,
// in points, signed), a flag byte (bit 0: new piece; bits 1-7: font size).
QVector<textlines::Piece> pieces(const uint8_t *data, size_t size)
{
    QVector<textlines::Piece> result;
    for (size_t at = 0; at + 7 <= size && result.size() < 2000; at += 7) {
        const char16_t c = char16_t(data[at] | (data[at + 1] << 8));
        const QRectF box(int8_t(data[at + 2]) * 4.0, int8_t(data[at + 3]) * 4.0,
                         int8_t(data[at + 4]) / 4.0, int8_t(data[at + 5]) / 4.0);
        if (result.isEmpty() || (data[at + 6] & 1)) {
            result.append(textlines::Piece());
            result.last().fontSize = (data[at + 6] >> 1);
        }
        result.last().text.append(QChar(c));
        result.last().boxes.append(box);
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QVector<textlines::Piece> input = pieces(data, size);
    QHash<char16_t, int> given;
    for (const textlines::Piece &piece : input)
        for (const QChar c : piece.text)
            ++given[c.unicode()];
    const QString text = textlines::readingText(input);
    QHash<char16_t, int> taken;
    for (const QChar c : text)
        ++taken[c.unicode()];
    for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
        const bool added = it.key() == u' ' || it.key() == u'\n';
        if (!added && it.value() > given.value(it.key())) {
            std::fprintf(stderr, "U+%04X came out %d times, went in %d times\n", unsigned(it.key()),
                         it.value(), given.value(it.key()));
            std::abort();
        }
    }
    textlines::readingText(input, QRectF(0, 0, 100, 100));
    return 0;
}
