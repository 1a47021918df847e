/*
 * Builds sample notes in memory from small helpers. charFormat() feeds paragraph(), footnote()
 * builds on both, and everyProperty() and longNote() assemble whole notes from them. The helpers
 * return fresh values and share no state, so a test may change what it gets. The functions are
 * inline so that several test sources can include the header.
 */
#pragma once

#include "notes/core/notedocument.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

// Notes that tests export and print: one with every property a note keeps, and long ones.
namespace richnote {

inline NoteCharFormat charFormat(bool rightToLeft = true)
{
    NoteCharFormat format = defaultNoteCharFormat();
    format.rightToLeft = rightToLeft;
    return format;
}

// The direction goes into both the paragraph format and the run, so the two agree.
inline NoteParagraph paragraph(const QString &text, NoteAlignment alignment = NoteAlignment::Right,
                               bool rightToLeft = true)
{
    NoteParagraph p;
    p.format = defaultNoteParagraphFormat();
    p.format.alignment = alignment;
    p.format.rightToLeft = rightToLeft;
    // Empty text gives a paragraph with no items rather than an empty run. Tests use that as a
    // blank line, and footnote() as a base for its own run.
    if (!text.isEmpty())
        p.items.push_back(NoteItem::textRun(text, charFormat(rightToLeft)));
    return p;
}

// Only the number is superscript; the text keeps the normal format. The text starts with ". " to
// follow the number, so a first footnote with the text "x" reads "[۱]. x" in a plain text file.
inline NoteItem footnote(const QString &text)
{
    NoteCharFormat number = charFormat();
    number.superscript = true;
    NoteParagraph own = paragraph(QString());
    own.items.push_back(NoteItem::textRun(QStringLiteral(". ") + text, charFormat()));
    return NoteItem::newFootnote(number, {own});
}

inline QByteArray pngPicture()
{
    QImage image(40, 24, QImage::Format_RGB32);
    image.fill(QColor(0x1f, 0x5c, 0x5e));
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // image is saved below. The rectangle leaves a border of 10 pixels at the sides and 6 above
    // and below.
    QPainter(&image).fillRect(10, 6, 20, 12, QColor(0xb0, 0x86, 0x45));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Three footnotes, both directions, every alignment and spacing, run formats of every kind,
// a picture, a page break and a page colour.
inline NoteDocument everyProperty()
{
    NoteDocument note;
    note.layout.background = 0xfffff0;

    NoteParagraph first = paragraph(QStringLiteral("دانش در گفتار نخست"));
    first.items.push_back(footnote(QStringLiteral("پانوشت یکم کتاب سبز")));
    // Text after the footnote puts its reference in the middle of the paragraph, not at the end.
    first.items.push_back(NoteItem::textRun(QStringLiteral(" و سپس متن"), charFormat()));
    note.paragraphs.push_back(first);

    NoteParagraph centred = paragraph(QStringLiteral("بند میانه"), NoteAlignment::Center);
    centred.format.lineSpacing = 150;
    centred.format.background = 0xeeeeff;
    NoteCharFormat loud = charFormat();
    loud.family = QStringLiteral("B Lotus");
    loud.pointSize = 16;
    loud.color = 0xaa0000;
    // The run's background differs from that of its paragraph, so an export has to keep the two
    // apart.
    loud.background = 0xffff00;
    loud.bold = loud.italic = loud.underline = loud.strikeOut = true;
    centred.items.push_back(NoteItem::textRun(QStringLiteral(" پررنگ"), loud));
    note.paragraphs.push_back(centred);

    NoteParagraph latin = paragraph(QStringLiteral("Latin text on the left"),
                                    NoteAlignment::Left, false);
    // The footnote keeps the right-to-left default of charFormat() although its reference stands
    // in a left-to-right paragraph.
    latin.items.push_back(footnote(QStringLiteral("پانوشت دوم")));
    note.paragraphs.push_back(latin);

    NoteParagraph justified = paragraph(QStringLiteral("بند هم‌تراز با فاصله دو برابر"),
                                        NoteAlignment::Justify);
    justified.format.lineSpacing = 200;
    justified.items.push_back(NoteItem::pictureItem(pngPicture(), QSize(40, 24)));
    note.paragraphs.push_back(justified);

    NoteParagraph after = paragraph(QStringLiteral("برگ تازه پس از شکست صفحه"));
    // The break belongs to the paragraph that starts the new page, not to the one before it.
    after.pageBreakBefore = true;
    after.items.push_back(footnote(QStringLiteral("پانوشت سوم")));
    note.paragraphs.push_back(after);
    return note;
}

// A note of many paragraphs, a footnote every tenth; about pages pages when printed.
inline NoteDocument longNote(int paragraphs)
{
    NoteDocument note;
    for (int i = 0; i < paragraphs; ++i) {
        NoteParagraph p = paragraph(
            QStringLiteral("بند %1: کتابخانه الکترونیکی برای خواندن و جستجوی متن کتاب‌ها و "
                           "نوشتن یادداشت با پانوشت‌های درست.")
                .arg(i + 1));
        // i counts from 0 and the printed numbers from 1, so footnotes fall on paragraphs 1, 11,
        // 21 and so on; 25 paragraphs get three.
        if (i % 10 == 0)
            p.items.push_back(footnote(QStringLiteral("پانوشت بند %1").arg(i + 1)));
        note.paragraphs.push_back(p);
    }
    return note;
}

} // namespace richnote
