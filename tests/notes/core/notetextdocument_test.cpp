/*
 * Turns a note built in memory into a QTextDocument and back, and checks what comes through.
 * mixed() supplies the note for each test, put together by para(), fn() and png().
 * fillTextDocument() has to run first, since the checks read either the filled document or the
 * note that noteFromTextDocument() rebuilds from it. One test edits the document between the two
 * steps, and another spoils a picture before the first.
 */
#include "notes/core/notestoredform.h"
#include "notes/core/notetextdocument.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QByteArray png()
{
    QImage image(6, 5, QImage::Format_RGB32);
    image.fill(0x7a2e2a);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

NoteParagraph para(NoteAlignment a, int spacing, std::vector<NoteItem> items, bool rtl = true)
{
    NoteParagraph p;
    p.format.alignment = a;
    p.format.lineSpacing = spacing;
    p.format.rightToLeft = rtl;
    p.items = std::move(items);
    return p;
}

// The number takes f with superscript added, while the text after it keeps f unchanged. The text
// opens with ". " because it follows the number, as in "[1]. ".
NoteItem fn(const QString &text, NoteCharFormat f)
{
    NoteCharFormat number = f;
    number.superscript = true;
    return NoteItem::newFootnote(number, {para(NoteAlignment::Right, 100,
        {NoteItem::textRun(QStringLiteral(". ") + text, f)})});
}

NoteDocument mixed()
{
    NoteDocument d;
    // The four numbers differ, so two swapped fields would fail the layout comparison.
    d.layout = NoteLayout{5, 6, 7, 8, NoteRgb(0xfbf8f1)};
    NoteCharFormat plain = defaultNoteCharFormat();
    plain.family = QStringLiteral("Noto Naskh Arabic");
    NoteCharFormat loud = plain;
    loud.bold = loud.italic = loud.underline = loud.strikeOut = true;
    loud.pointSize = 72;
    loud.color = 0x1f5c5e;
    loud.background = 0xd9bd86;
    NoteCharFormat latin = plain;
    latin.family = QStringLiteral("Noto Sans");
    latin.rightToLeft = false;
    latin.pointSize = 1;

    NoteParagraph p1 = para(NoteAlignment::Right, 100,
        {NoteItem::textRun(QStringLiteral("سلام "), plain), fn(QStringLiteral("یک"), loud),
         NoteItem::textRun(QStringLiteral("درشت"), loud)});
    p1.format.background = 0xeadfcb;
    NoteParagraph p2 = para(NoteAlignment::Left, 150, {NoteItem::textRun(QStringLiteral("Latin"), latin)}, false);
    p2.pageBreakBefore = true;
    // The size given with the picture, 60 by 50, differs from the 6 by 5 pixels of the image, so a
    // size taken from the pixels would not compare equal. The two footnotes touch, with no text
    // between them to keep them apart.
    NoteParagraph p3 = para(NoteAlignment::Center, 200,
        {NoteItem::pictureItem(png(), QSize(60, 50)), fn(QStringLiteral("دو"), plain), fn(QStringLiteral("سه"), latin)});
    NoteParagraph p4 = para(NoteAlignment::Justify, 150, {NoteItem::textRun(QStringLiteral("پایان"), plain)});
    p4.pageBreakBefore = true;
    d.paragraphs = {p1, p2, p3, p4};
    return d;
}

TEST(NoteTextDocument, TheDocumentSurvivesTheEditorsForm)
{
    const NoteDocument original = mixed();
    QTextDocument doc;
    fillTextDocument(doc, original);
    const NoteDocument back = noteFromTextDocument(doc);
    // Stops here on a wrong count, because the loop indexes the rebuilt paragraphs by the
    // original's count.
    ASSERT_EQ(back.paragraphs.size(), original.paragraphs.size());
    for (size_t p = 0; p < original.paragraphs.size(); ++p)
        EXPECT_EQ(back.paragraphs[p], original.paragraphs[p]) << "paragraph " << p;
    EXPECT_EQ(back.layout, original.layout);
    // Neither filling the document nor reading the note back may count as an edit.
    EXPECT_FALSE(doc.isModified());
}

TEST(NoteTextDocument, FootnotesAreNumberedByPlaceAndRenumberOnInsert)
{
    QTextDocument doc;
    fillTextDocument(doc, mixed());
    // The scan runs upwards, so the positions are in document order: one footnote in the first
    // paragraph, then two in the third.
    std::vector<int> positions;
    for (int i = 0; i < doc.characterCount(); ++i)
        if (isFootnoteAt(doc, i))
            positions.push_back(i);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(footnoteNumberAt(doc, positions[0]), 1);
    EXPECT_EQ(footnoteNumberAt(doc, positions[2]), 3);

    QTextCursor cursor(&doc);
    cursor.setPosition(0);
    // The new footnote takes one character at position 0, so the old ones are looked up one
    // position further on. The first sat at 5, after the five characters of the opening run, and
    // is now at 6 with number 2; the last goes from 3 to 4.
    const int inserted = insertNewFootnote(cursor);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(footnoteNumberAt(doc, 0), 1);
    EXPECT_EQ(footnoteNumberAt(doc, positions[0] + 1), 2);
    EXPECT_EQ(footnoteNumberAt(doc, positions[2] + 1), 4);
    const NoteDocument note = noteFromTextDocument(doc);
    EXPECT_TRUE(note.plainText().startsWith(QStringLiteral("[1]سلام [2]")));
    // The new footnote starts with its reference and ". " in the normal text style.
    const NoteItem &added = note.paragraphs[0].items[0];
    ASSERT_EQ(added.kind, NoteItem::Kind::Footnote);
    EXPECT_TRUE(added.format.superscript);
    EXPECT_EQ(notePlainText(added.footnote, 1), QStringLiteral("[1]. "));
    EXPECT_EQ(added.footnote[0].items[1].format.bold, false);
}

TEST(NoteTextDocument, UndecodablePicturesAreDroppedAndTheRestKept)
{
    NoteDocument d = mixed();
    // Starts like a PNG but holds no image, so the picture item is present and only its decoding
    // fails.
    d.paragraphs[2].items[0].picture = QByteArray("\x89PNG broken");
    QTextDocument doc;
    fillTextDocument(doc, d);
    const NoteDocument back = noteFromTextDocument(doc);
    ASSERT_EQ(back.paragraphs.size(), 4u);
    // The paragraph had three items, the picture and two footnotes, so the first footnote moves up
    // to index 0.
    EXPECT_EQ(back.paragraphs[2].items.size(), 2u);
    EXPECT_EQ(back.paragraphs[2].items[0].kind, NoteItem::Kind::Footnote);
    // d still has its picture item, so this also holds pictures to adding nothing to the plain
    // text.
    EXPECT_EQ(back.plainText(), d.plainText());
}

} // namespace
