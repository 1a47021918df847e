#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// The note document: what a reader's note holds, independent of any editor widget. The editor
// page turns it into a QTextDocument and back; export, printing and the stored form read it as
// it is. Plain values throughout: copying a document copies everything, and two documents are
// equal (operator==) when every property of every paragraph and item is equal.
//
// Shape:
//   NoteDocument  layout + body paragraphs
//   NoteParagraph paragraph format, page break before it, inline items
//   NoteItem      one of: a text run, a footnote (owning its own paragraphs), a note reference
//                 (only inside a footnote: shows the owning footnote's number), a picture
//
// Footnote numbers are never stored: a footnote's number is its place among the body's
// footnotes in document order, counted from 1 (footnotesInOrder()).

// A colour as 0xRRGGBB.
using NoteRgb = quint32;

enum class NoteAlignment : quint8 { Left = 0, Right = 1, Center = 2, Justify = 3 };

// The font face a run of text asks for: family name, size and the style switches.
struct NoteCharFormat
{
    QString family;                   // as chosen in the editor; mapped to an installed face
    int pointSize = 12;               // 1..kMaxPointSize
    NoteRgb color = 0x000000;
    std::optional<NoteRgb> background; // none: the paragraph's background shows through
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool rightToLeft = true;
    bool superscript = false;          // footnote numbers and note references

    static constexpr int kMaxPointSize = 1638;

    bool operator==(const NoteCharFormat &o) const
    {
        return family == o.family && pointSize == o.pointSize && color == o.color
               && background == o.background && bold == o.bold && italic == o.italic
               && underline == o.underline && strikeOut == o.strikeOut
               && rightToLeft == o.rightToLeft && superscript == o.superscript;
    }
    bool operator!=(const NoteCharFormat &o) const { return !(*this == o); }
};

struct NoteParagraphFormat
{
    NoteAlignment alignment = NoteAlignment::Right;
    int lineSpacing = 100;             // percent of single spacing: 100, 150 or 200 from the editor
    std::optional<NoteRgb> background;
    bool rightToLeft = true;

    static constexpr int kMinLineSpacing = 50;
    static constexpr int kMaxLineSpacing = 500;

    bool operator==(const NoteParagraphFormat &o) const
    {
        return alignment == o.alignment && lineSpacing == o.lineSpacing
               && background == o.background && rightToLeft == o.rightToLeft;
    }
    bool operator!=(const NoteParagraphFormat &o) const { return !(*this == o); }
};

struct NoteParagraph;

struct NoteItem
{
    enum class Kind : quint8 { Text = 0, Footnote = 1, NoteReference = 2, Picture = 3 };

    Kind kind = Kind::Text;
    // The text run's format; for a footnote or note reference the format of the number shown.
    NoteCharFormat format;
    QString text;                          // Text: the run's characters (no paragraph breaks)
    std::vector<NoteParagraph> footnote;   // Footnote: its own paragraphs
    QByteArray picture;                    // Picture: the encoded image (PNG or JPEG)
    QSize pictureSize;                     // Picture: the size it is shown at, in pixels

    static NoteItem textRun(const QString &text, const NoteCharFormat &format);
    static NoteItem noteReference(const NoteCharFormat &format);
    // A footnote whose own text starts with a note reference, as the editor inserts it.
    static NoteItem newFootnote(const NoteCharFormat &numberFormat,
                                const std::vector<NoteParagraph> &paragraphs);
    static NoteItem pictureItem(const QByteArray &encoded, QSize shownSize);

    bool operator==(const NoteItem &o) const;
    bool operator!=(const NoteItem &o) const { return !(*this == o); }
};

struct NoteParagraph
{
    NoteParagraphFormat format;
    bool pageBreakBefore = false;  // the paragraph starts a new printed page
    std::vector<NoteItem> items;   // empty: an empty line

    bool operator==(const NoteParagraph &o) const
    {
        return format == o.format && pageBreakBefore == o.pageBreakBefore && items == o.items;
    }
    bool operator!=(const NoteParagraph &o) const { return !(*this == o); }
};

// The document's own settings: page margins around the text and the page background.
struct NoteLayout
{
    int leftMargin = 5;   // pixels
    int topMargin = 5;
    int rightMargin = 5;
    int bottomMargin = 5;
    std::optional<NoteRgb> background;

    static constexpr int kMaxMargin = 2000;

    bool operator==(const NoteLayout &o) const
    {
        return leftMargin == o.leftMargin && topMargin == o.topMargin
               && rightMargin == o.rightMargin && bottomMargin == o.bottomMargin
               && background == o.background;
    }
    bool operator!=(const NoteLayout &o) const { return !(*this == o); }
};

struct NoteDocument
{
    NoteLayout layout;
    std::vector<NoteParagraph> paragraphs;

    bool isEmpty() const;
    // The document's characters: paragraphs joined by '\n', a footnote shown as its number in
    // brackets ("[1]"), pictures left out. For search-free previews and tests.
    QString plainText() const;

    bool operator==(const NoteDocument &o) const
    {
        return layout == o.layout && paragraphs == o.paragraphs;
    }
    bool operator!=(const NoteDocument &o) const { return !(*this == o); }
};

// The formats a new note starts with: "Normal text" (Times New Roman 12, right to left; the
// editor shows a family that is not installed in the face the look maps it to) and a
// right-aligned right-to-left paragraph.
NoteCharFormat defaultNoteCharFormat();
NoteParagraphFormat defaultNoteParagraphFormat();

// Where a footnote sits in the body: paragraph and item index.
struct NoteFootnotePlace
{
    int paragraph;
    int item;
};

// The body's footnotes in document order; footnote k (from 0) shows the number k + 1.
std::vector<NoteFootnotePlace> footnotesInOrder(const NoteDocument &document);

// The plain text of paragraphs, with footnoteNumber shown for a note reference. Paragraphs are
// joined by '\n'.
QString notePlainText(const std::vector<NoteParagraph> &paragraphs, int footnoteNumber = 0);
