/*
 * Adds to QTextEdit a clipboard form of the note's own, rules at page breaks and signals for
 * gaining and losing focus. Copying stores the selection as a small note under kNoteMimeType,
 * beside what Qt offers. Pasting tries that form first, then a picture, then plain text. A pasted
 * picture is wrapped as a one-item note and sent through the same path, so both are inserted
 * alike.
 */
#include "notes/notetextedit.h"

#include "look/theme.h"
#include "notes/core/notestoredform.h"
#include "notes/core/notetextdocument.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>

namespace {

// The largest picture a paste takes in whole; bigger ones are scaled down to this side.
constexpr int kPastedPictureSide = 2000;

} // namespace

NoteTextEdit::NoteTextEdit(QWidget *parent) : QTextEdit(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setAcceptRichText(true);
    setFrameShape(QFrame::NoFrame);
}

void NoteTextEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter p(viewport());
    QPen pen(theme::colour::brass, 1, Qt::DashLine);
    p.setPen(pen);
    // Block rectangles are in document coordinates, so the scroll position is subtracted: a block
    // at 300 with the view scrolled by 120 is drawn at 180.
    const QPoint offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        const QRectF box = document()->documentLayout()->blockBoundingRect(block).translated(offset);
        const qreal y = box.top() + 1;
        p.drawLine(QPointF(4, y), QPointF(viewport()->width() - 4, y));
    }
}

// A right press never reaches QTextEdit, so the caret stays where it is while the selection is
// dropped.
void NoteTextEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        QTextCursor c = textCursor();
        c.clearSelection();
        setTextCursor(c);
        return;
    }
    QTextEdit::mousePressEvent(event);
}

// Accepting the event without acting on it keeps it from passing on to a parent widget, which
// could open a menu of its own.
void NoteTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

void NoteTextEdit::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    Q_EMIT focusEntered();
}

void NoteTextEdit::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    Q_EMIT focusLeft();
}

QMimeData *NoteTextEdit::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return data;
    // The selection goes through a scratch document, first prepared as an empty note, so that it
    // can be read back as note paragraphs.
    QTextDocument part;
    fillTextDocument(part, NoteDocument());
    QTextCursor into(&part);
    into.insertFragment(c.selection());
    NoteDocument note;
    note.paragraphs = paragraphsFromTextDocument(part);
    data->setData(QString::fromLatin1(kNoteMimeType), writeStoredNote(note));
    // A selection that is one picture is also offered as a picture.
    const QString text = c.selectedText();
    // A picture stands in the text as a single object replacement character. Other inline objects
    // can use the same character, so the image format is tested as well.
    if (text == QString(QChar::ObjectReplacementCharacter) && c.charFormat().isImageFormat()) {
        const QImage image = QImage::fromData(c.charFormat().property(kPictureBytes).toByteArray());
        if (!image.isNull())
            data->setImageData(image);
    }
    return data;
}

bool NoteTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QString::fromLatin1(kNoteMimeType)) || source->hasImage()
           || QTextEdit::canInsertFromMimeData(source);
}

void NoteTextEdit::insertFromMimeData(const QMimeData *source)
{
    const QString noteType = QString::fromLatin1(kNoteMimeType);
    if (source->hasFormat(noteType)) {
        const NoteReadResult read = readStoredNote(source->data(noteType));
        // Data that cannot be read as a note is not an error; the paste goes on to the picture and
        // text forms.
        if (read.ok()) {
            NoteDocument note = read.document;
            // A footnote cannot hold footnotes: pasted into one, they are left out.
            if (document()->property(kFootnoteNumberProperty).isValid()) {
                // A paragraph of text, footnote, text keeps its two text items in their order.
                for (NoteParagraph &p : note.paragraphs) {
                    p.items.erase(std::remove_if(p.items.begin(), p.items.end(),
                                                 [](const NoteItem &i) {
                                                     return i.kind == NoteItem::Kind::Footnote;
                                                 }),
                                  p.items.end());
                }
            }
            QTextDocument part;
            fillTextDocument(part, note);
            QTextCursor all(&part);
            all.select(QTextCursor::Document);
            QTextCursor here = textCursor();
            // Replaces the current selection, if there is one. textCursor() is a copy, so it is
            // set back to move the editor's caret behind the inserted part.
            here.insertFragment(all.selection());
            setTextCursor(here);
            return;
        }
    }
    if (source->hasImage()) {
        QImage image = qvariant_cast<QImage>(source->imageData());
        if (!image.isNull()) {
            // Keeps the proportions: 4000 by 3000 becomes 2000 by 1500.
            if (image.width() > kPastedPictureSide || image.height() > kPastedPictureSide)
                image = image.scaled(kPastedPictureSide, kPastedPictureSide, Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            NoteDocument one;
            one.paragraphs.push_back(NoteParagraph{defaultNoteParagraphFormat(), false,
                                                   {NoteItem::pictureItem(bytes, image.size())}});
            // Carries only the note form, neither image nor text, so the nested call either
            // inserts it in the first branch or does nothing; it cannot recurse again.
            QMimeData wrapped;
            wrapped.setData(noteType, writeStoredNote(one));
            insertFromMimeData(&wrapped);
            return;
        }
    }
    // Plain text only from elsewhere: outside rich text would bring formats the note does not
    // know.
    if (source->hasText())
        textCursor().insertText(source->text());
}
