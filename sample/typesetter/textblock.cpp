/*
 * Breaks a paragraph into lines of a given width, in the units of the device it measures with.
 * Both public functions go through layOut, which sets the direction, gives Persian digits their
 * own font and narrows lines for their indents. layoutRightToLeft returns that layout as it is,
 * while justifyRightToLeft uses it only to learn where the lines break and then lays out each line
 * again by itself with wider spaces.
 */
#include "textblock.h"

#include "fonts.h"

#include <QFontMetricsF>
#include <QTextCharFormat>
#include <QTextOption>

namespace {

bool isPersianDigit(QChar c)
{
    return c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9;
}

// Gives one range per unbroken run of digits: in a text with four other characters followed by
// four Persian digits, the range starts at 4 and is 4 long. ASCII digits get no range and keep the
// text's font.
QList<QTextLayout::FormatRange> digitRuns(const QString &text, const QFont &font)
{
    QList<QTextLayout::FormatRange> runs;
    QTextCharFormat format;
    format.setFont(fonts::digitsLike(font), QTextCharFormat::FontPropertiesAll);
    for (int i = 0; i < text.size();) {
        if (!isPersianDigit(text.at(i))) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < text.size() && isPersianDigit(text.at(i)))
            ++i;
        runs.append({start, i - start, format});
    }
    return runs;
}

// Digits and punctuation are passed over, so a leading bullet or number does not decide the
// direction. A text without letters counts as not Latin.
bool startsWithLatinLetter(const QString &text)
{
    for (const QChar c : text) {
        if (c.isLetter())
            return c.unicode() < 0x0250;
    }
    return false;
}

qreal lineWidth(const TextBlockStyle &style, qreal width, int lineIndex)
{
    // Lines start at x = 0, so what is taken off the width here opens up on the right. A negative
    // firstLineIndent makes the first line wider than the rest.
    return width - style.indent - (lineIndex == 0 ? style.firstLineIndent : 0);
}

std::unique_ptr<QTextLayout> layOut(const QString &text, const QFont &font,
                                    Qt::Alignment alignment, const TextBlockStyle &style,
                                    qreal width, QPaintDevice *device, int firstLineIndex)
{
    auto layout = std::make_unique<QTextLayout>(text, font, device);
    QTextOption option;
    // A paragraph runs in the direction of its first strong letter: right to left for Persian,
    // left to right for a paragraph that begins with a Latin word.
    option.setTextDirection(text.isRightToLeft() || !startsWithLatinLetter(text)
                                ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->setFormats(digitRuns(text, font));
    layout->beginLayout();
    for (int i = firstLineIndex;; ++i) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth(style, width, i));
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return layout;
}

int trimmedLength(const QString &text, int start, int length)
{
    while (length > 0 && text.at(start + length - 1).isSpace())
        --length;
    return length;
}

} // namespace

std::unique_ptr<QTextLayout> layoutRightToLeft(const QString &text, const TextBlockStyle &style,
                                               qreal width, QPaintDevice *device)
{
    return layOut(text, style.font, style.alignment, style, width, device, 0);
}

std::vector<std::unique_ptr<QTextLayout>> justifyRightToLeft(const QString &text,
                                                             const TextBlockStyle &style,
                                                             qreal width, QPaintDevice *device)
{
    const auto paragraph = layOut(text, style.font, Qt::AlignRight, style, width, device, 0);
    // A line that would need more than two spaces' worth at each gap stays ragged instead.
    const qreal spaceWidth = QFontMetricsF(style.font, device).horizontalAdvance(QLatin1Char(' '));

    std::vector<std::unique_ptr<QTextLayout>> lines;
    for (int i = 0; i < paragraph->lineCount(); ++i) {
        const QTextLine line = paragraph->lineAt(i);
        // A space left at the end of the line would count as a gap and take a share of the width
        // meant for the gaps between words.
        const int length = trimmedLength(text, line.textStart(), line.textLength());
        const QString lineText = text.mid(line.textStart(), length);
        const int spaces = int(lineText.count(QLatin1Char(' ')));
        const qreal extra = line.width() - line.naturalTextWidth();
        QFont font = style.font;
        const bool last = i + 1 == paragraph->lineCount();
        // With a space of 40 units, 300 spare units over 5 gaps add 60 to each and pass the limit
        // of 80; over 3 gaps they would add 100, so the line stays ragged. Testing spaces first
        // also keeps the division from meeting zero.
        if (!last && spaces > 0 && extra > 0 && extra / spaces <= 2 * spaceWidth)
            font.setWordSpacing(extra / spaces);
        // Laid out alone, with room to spare so that it stays one line, and then moved so that
        // its right edge stands where the paragraph's line had it.
        TextBlockStyle alone = style;
        // The width of the paragraph's line already has the indents taken out, so they must not be
        // subtracted again.
        alone.indent = 0;
        alone.firstLineIndent = 0;
        auto single = layOut(lineText, font, Qt::AlignRight, alone, line.width() * 2, device, 0);
        QTextLine only = single->lineAt(0);
        only.setPosition(QPointF(-line.width(), 0));
        lines.push_back(std::move(single));
    }
    return lines;
}
