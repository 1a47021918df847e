#pragma once

#include "notes/core/notedocument.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <functional>

class QTextCursor;

// The note document inside a QTextDocument, as the editors hold it, and the way back.
//
// Paragraphs are blocks; a page break before a paragraph is the block's "page break always
// before" policy. A footnote is one object character (U+FFFC) whose format has the object type
// kFootnoteObject and carries the footnote's own paragraphs in kFootnoteContent (as stored
// bytes); its number is painted by the handler below from its place in the document. A note
// reference inside a footnote's text is an object character of type kNoteReferenceObject whose
// number is the owning document's kFootnoteNumberProperty. A picture is an image format whose
// kPictureBytes keeps the bytes the user pasted.

constexpr int kFootnoteObject = QTextFormat::UserObject + 1;
constexpr int kNoteReferenceObject = QTextFormat::UserObject + 2;

enum NoteTextProperty {
    kFootnoteContent = QTextFormat::UserProperty + 1, // QByteArray: the footnote's paragraphs
    kCharRightToLeft = QTextFormat::UserProperty + 2, // bool
    kPictureBytes = QTextFormat::UserProperty + 3,    // QByteArray: the encoded picture
};

// The QTextDocument property (QObject::property) with the number a note reference shows.
constexpr char kFootnoteNumberProperty[] = "ruvoFootnoteNumber";

// Maps a stored family to the installed face that shows it.
using FamilyMapper = std::function<QString(const QString &)>;

// Replaces doc's content with note. Pictures that cannot be decoded are left out; everything
// else is kept. The undo history is cleared.
void fillTextDocument(QTextDocument &doc, const NoteDocument &note,
                      const FamilyMapper &displayFamily = {});
// Replaces doc's content with a footnote's paragraphs, for the footnote editor.
void fillTextDocument(QTextDocument &doc, const std::vector<NoteParagraph> &paragraphs,
                      int footnoteNumber, const FamilyMapper &displayFamily = {});

NoteDocument noteFromTextDocument(const QTextDocument &doc);
std::vector<NoteParagraph> paragraphsFromTextDocument(const QTextDocument &doc);

QTextCharFormat toTextCharFormat(const NoteCharFormat &format, const FamilyMapper &displayFamily = {});
// A run's format; properties the format leaves unset come from the document's default font.
NoteCharFormat fromTextCharFormat(const QTextCharFormat &format, const QFont &defaultFont);

// The footnote object's format: the number's look plus the footnote's paragraphs.
QTextCharFormat footnoteObjectFormat(const NoteCharFormat &numberFormat,
                                     const std::vector<NoteParagraph> &paragraphs,
                                     const FamilyMapper &displayFamily = {});
std::vector<NoteParagraph> footnoteParagraphs(const QTextFormat &footnoteFormat);
void setFootnoteParagraphs(QTextCharFormat &footnoteFormat, const std::vector<NoteParagraph> &paragraphs);

NoteParagraphFormat fromTextBlockFormat(const QTextBlockFormat &format);

bool isFootnoteAt(const QTextDocument &doc, int position);
// The number the footnote at position shows: 1 + the footnotes before it.
int footnoteNumberAt(const QTextDocument &doc, int position);
// Inserts a new footnote at the cursor (the number takes the cursor's format, raised); its text
// is a note reference and ". " in the default text format, as the editor starts one. Returns the
// footnote's position.
int insertNewFootnote(QTextCursor &cursor);

// Paints footnote numbers and note references. Register it on every document that may hold
// them (registerNoteObjects).
class NoteObjectPainter : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;

private:
    QString numberText(QTextDocument *doc, int posInDocument, const QTextFormat &format) const;
};

void registerNoteObjects(QTextDocument &doc);

// The editors' document: a picture copied in from another document finds its image in the
// bytes its format carries.
class NoteTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
