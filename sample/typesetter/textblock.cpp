#include "textblock.h"

#include "fonts.h"

#include <QTextCharFormat>
#include <QTextOption>

static bool isPersianDigit(QChar c)
{
    return c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9;
}

// Runs of Persian digits go to the digit face (see fonts::digitFamily).
static QList<QTextLayout::FormatRange> digitRuns(const QString &text, const QFont &font)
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

namespace {

struct LineBreak
{
    int start;
    int length;
    qreal width;
};

std::unique_ptr<QTextLayout> newLayout(const QString &text, const TextBlockStyle &style,
                                       QPaintDevice *device)
{
    auto layout = std::make_unique<QTextLayout>(text, style.font, device);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    // Justification works only with AlignJustify alone; the last line then follows the
    // direction of the text, to the right.
    option.setAlignment(style.justify ? Qt::AlignJustify : style.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->setFormats(digitRuns(text, style.font));
    return layout;
}

qreal lineWidth(const TextBlockStyle &style, qreal width, bool first)
{
    return width - style.indent - (first ? style.firstLineIndent : 0);
}

} // namespace

std::unique_ptr<QTextLayout> layoutRightToLeft(const QString &text, const TextBlockStyle &style,
                                               qreal width, QPaintDevice *device)
{
    auto layout = newLayout(text, style, device);
    layout->beginLayout();
    for (bool first = true;; first = false) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth(style, width, first));
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    if (!style.justify || layout->lineCount() < 2)
        return layout;

    // A justified right-to-left line keeps the width of its trailing space free at its right
    // end, so its first word stands in from the margin. Lay the same lines out again, each
    // widened by exactly that space.
    QVector<LineBreak> breaks;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const bool last = i + 1 == layout->lineCount();
        const qreal gap = last ? 0 : line.width() - line.cursorToX(line.textStart());
        breaks.append({line.textStart(), line.textLength(), line.width() + qMax<qreal>(0, gap)});
    }
    auto justified = newLayout(text, style, device);
    justified->beginLayout();
    for (const LineBreak &lineBreak : breaks) {
        QTextLine line = justified->createLine();
        // Columns count clusters, not code units: a combining mark (hamza above, a vowel
        // sign) is no column of its own, so correct the count until the line ends right.
        int columns = lineBreak.length;
        for (int attempt = 0; attempt < 8; ++attempt) {
            line.setNumColumns(columns, lineBreak.width);
            const int end = line.textStart() + line.textLength();
            if (end == lineBreak.start + lineBreak.length)
                break;
            columns += lineBreak.start + lineBreak.length - end;
        }
        line.setPosition(QPointF(0, 0));
    }
    justified->endLayout();
    return justified;
}
