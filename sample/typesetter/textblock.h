#pragma once

#include <QFont>
#include <QTextLayout>

#include <memory>

class QPaintDevice;

// A paragraph laid out right to left in a column of the given width. Lines are positioned at
// y = 0; whoever places them decides where they go on the page.
struct TextBlockStyle
{
    QFont font;
    Qt::Alignment alignment = Qt::AlignRight;
    bool justify = false;
    qreal indent = 0;          // every line, on the right, where a Persian line starts
    qreal firstLineIndent = 0; // added to `indent` on the first line; negative hangs it out
};

std::unique_ptr<QTextLayout> layoutRightToLeft(const QString &text, const TextBlockStyle &style,
                                               qreal width, QPaintDevice *device);
