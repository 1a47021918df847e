#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QTextCursor;
class QTextCharFormat;
class QTextBlockFormat;
class QFont;

// The editor's formatting commands. Each command changes one property of every run in the
// selection (or of the caret's format when nothing is selected), computing the run's new format
// from its present one, so that runs of different sizes each grow by one, footnote objects keep
// their content, and a run that already has the property keeps its format unchanged.
// QTextDocument shares one format between all runs that are equal in every property.

// Text commands, numbered as the toolbar knows them.
enum class TextConversion {
    Bold = 1, Italic = 2, Underline = 3, StrikeOut = 4,
    FontName = 5, FontSize = 7, Colour = 8, Background = 9, Larger = 10, Smaller = 11,
};

struct TextConversionValues
{
    bool bold = false;        // the toggles' states
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString fontName;
    int fontSize = 10;
    QColor colour;
    std::optional<QColor> background; // none: no background
};

constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 72;

// A run's format after the command; defaultFont supplies what the run's format leaves unset.
QTextCharFormat convertedCharFormat(const QTextCharFormat &format, TextConversion conversion,
                                    const TextConversionValues &values, const QFont &defaultFont);

// Applies the command to the cursor's selection, or to the caret's format without one (the
// caller hands the cursor back to its editor).
void applyTextConversion(QTextCursor &cursor, TextConversion conversion,
                         const TextConversionValues &values);

enum class ParagraphConversion { Alignment = 1, Background = 4, Spacing100 = 5, Spacing150 = 6, Spacing200 = 7 };

struct ParagraphConversionValues
{
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignAbsolute;
    QColor background;
};

QTextBlockFormat convertedBlockFormat(const QTextBlockFormat &format, ParagraphConversion conversion,
                                      const ParagraphConversionValues &values);

// Applies the command to every paragraph the selection touches (the caret's one without one).
void applyParagraphConversion(QTextCursor &cursor, ParagraphConversion conversion,
                              const ParagraphConversionValues &values);
