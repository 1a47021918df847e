/*
 * Shows pieces of found text in a read-only, right-to-left box, with the matched ones bold and in
 * a lighter maroon. showContext() replaces the whole content on each call, so an empty list leaves
 * an empty box.
 */
#include "search/contextview.h"

#include "look/theme.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

QTextCharFormat normalText()
{
    QTextCharFormat format;
    format.setFont(theme::font(theme::Face::Interface, 12));
    format.setForeground(theme::colour::inkSoft);
    return format;
}

QTextCharFormat headingText()
{
    // Starts from the normal format, so matches share its face and size and differ in weight and
    // colour alone.
    QTextCharFormat format = normalText();
    format.setFontWeight(QFont::Bold);
    format.setForeground(theme::colour::maroon.lighter(135));
    return format;
}

} // namespace

ContextView::ContextView(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setLayoutDirection(Qt::RightToLeft);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(3);
}

void ContextView::showContext(const QVector<ContextFragment> &fragments)
{
    // Holds back painting so that the cleared box does not flicker before the new text is in.
    setUpdatesEnabled(false);
    clear();
    QTextCursor cursor(document());
    QTextBlockFormat block;
    block.setLayoutDirection(Qt::RightToLeft);
    block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    block.setLineHeight(19, QTextBlockFormat::FixedHeight); // the face's own spacing is loose
    // Set before any text goes in: a line break in a fragment starts a new block, which takes over
    // this format.
    cursor.setBlockFormat(block);
    const QTextCharFormat normal = normalText();
    const QTextCharFormat heading = headingText();
    for (const ContextFragment &fragment : fragments)
        cursor.insertText(fragment.text, fragment.matched ? heading : normal);
    setUpdatesEnabled(true);
}

void ContextView::clearContext()
{
    clear();
}
