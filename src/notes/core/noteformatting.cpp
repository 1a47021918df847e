/*
 * Applies one character or paragraph property to part of a QTextDocument. Two functions compute a
 * new format as a changed copy of the present one, so the other properties survive; two more walk
 * the selected runs or paragraphs and set the result. Edits to a selection go through a second
 * cursor, which leaves the caller's selection in place, and form a single undo step.
 */
#include "notes/core/noteformatting.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Rounds to the nearest whole point, halves up, so 10.5 counts as 11; Larger then gives 12 and
// Smaller 10.
int sizeOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    const qreal points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                         : defaultFont.pointSizeF();
    return int(points + 0.5);
}

} // namespace

QTextCharFormat convertedCharFormat(const QTextCharFormat &format, TextConversion conversion,
                                    const TextConversionValues &values, const QFont &defaultFont)
{
    QTextCharFormat f = format;
    switch (conversion) {
    case TextConversion::Bold: f.setFontWeight(values.bold ? QFont::Bold : QFont::Normal); break;
    case TextConversion::Italic: f.setFontItalic(values.italic); break;
    case TextConversion::Underline: f.setFontUnderline(values.underline); break;
    case TextConversion::StrikeOut: f.setFontStrikeOut(values.strikeOut); break;
    case TextConversion::FontName: f.setFontFamilies({values.fontName}); break;
    case TextConversion::FontSize:
        f.setFontPointSize(std::clamp(values.fontSize, kMinFontSize, kMaxFontSize));
        break;
    case TextConversion::Colour: f.setForeground(values.colour); break;
    case TextConversion::Background:
        // Without a colour the property is removed from the copy rather than set to some neutral
        // brush, so whatever lies behind the text shows through.
        if (values.background)
            f.setBackground(*values.background);
        else
            f.clearBackground();
        break;
    case TextConversion::Larger:
        f.setFontPointSize(std::min(sizeOf(format, defaultFont) + 1, kMaxFontSize));
        break;
    case TextConversion::Smaller:
        f.setFontPointSize(std::max(sizeOf(format, defaultFont) - 1, kMinFontSize));
        break;
    }
    return f;
}

void applyTextConversion(QTextCursor &cursor, TextConversion conversion,
                         const TextConversionValues &values)
{
    QTextDocument *doc = cursor.document();
    const QFont defaultFont = doc->defaultFont();
    if (!cursor.hasSelection()) {
        // This sets the format for text inserted next through this cursor and leaves the existing
        // text alone.
        cursor.setCharFormat(convertedCharFormat(cursor.charFormat(), conversion, values, defaultFont));
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Collect the runs first: changing a format merges and splits fragments.
    struct Run { int from; int to; QTextCharFormat format; };
    std::vector<Run> runs;
    // A block starting exactly at the selection's end is skipped, and empty paragraphs yield no
    // fragments.
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the fragment to the selection: with 3 to 8 selected over fragments 0 to 5 and 5
            // to 10, the runs are 3 to 5 and 5 to 8.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to)
                runs.push_back({from, to, fragment.charFormat()});
        }
    }
    QTextCursor edit(doc);
    edit.beginEditBlock();
    // The stored positions stay valid while editing, because a format change adds and removes no
    // characters.
    for (const Run &run : runs) {
        edit.setPosition(run.from);
        edit.setPosition(run.to, QTextCursor::KeepAnchor);
        edit.setCharFormat(convertedCharFormat(run.format, conversion, values, defaultFont));
    }
    edit.endEditBlock();
}

QTextBlockFormat convertedBlockFormat(const QTextBlockFormat &format, ParagraphConversion conversion,
                                      const ParagraphConversionValues &values)
{
    QTextBlockFormat f = format;
    switch (conversion) {
    case ParagraphConversion::Alignment: f.setAlignment(values.alignment); break;
    case ParagraphConversion::Background: f.setBackground(values.background); break;
    case ParagraphConversion::Spacing100: f.setLineHeight(100, QTextBlockFormat::ProportionalHeight); break;
    case ParagraphConversion::Spacing150: f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); break;
    case ParagraphConversion::Spacing200: f.setLineHeight(200, QTextBlockFormat::ProportionalHeight); break;
    }
    return f;
}

void applyParagraphConversion(QTextCursor &cursor, ParagraphConversion conversion,
                              const ParagraphConversionValues &values)
{
    QTextDocument *doc = cursor.document();
    // The paragraph holding the selection's end counts too, even when the end stands at its very
    // first position; with no selection, start and end coincide and one paragraph is changed.
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (QTextBlock block = doc->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        edit.setPosition(block.position());
        edit.setBlockFormat(convertedBlockFormat(block.blockFormat(), conversion, values));
        if (block == last)
            break;
    }
    edit.endEditBlock();
}
