#pragma once

#include <QFont>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPaintDevice;

// Paragraphs laid out right to left in a column of the given width. Lines are positioned at
// y = 0; whoever places them decides where they go on the page. Persian digits are set in the
// digit face (see fonts::digitFamily).
struct TextBlockStyle
{
    QFont font;
    Qt::Alignment alignment = Qt::AlignRight;
    qreal indent = 0;          // every line, on the right, where a Persian line starts
    qreal firstLineIndent = 0; // added to `indent` on the first line; negative hangs it out
};

std::unique_ptr<QTextLayout> layoutRightToLeft(const QString &text, const TextBlockStyle &style,
                                               qreal width, QPaintDevice *device);

// A justified paragraph: one single-line layout per line, every line but the last widened to
// the full measure through its spaces. Qt's own justification is not used: in PDF output it
// leaves gaps between the joined letters of Arabic script, which text extraction reads as
// spaces, so that the words could no longer be found.
std::vector<std::unique_ptr<QTextLayout>> justifyRightToLeft(const QString &text,
                                                             const TextBlockStyle &style,
                                                             qreal width, QPaintDevice *device);
