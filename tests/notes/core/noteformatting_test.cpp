/*
 * Runs text and paragraph conversions on a cursor's selection and checks what they did to the
 * note. Each test builds a NoteDocument, pours it into a QTextDocument with fillTextDocument,
 * applies a conversion through the cursor, then reads the result back with noteFromTextDocument or
 * from the document's own format table. The expectations therefore rest on both directions of that
 * translation as well as on the conversions.
 */
#include "notes/core/noteformatting.h"
#include "notes/core/notetextdocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

NoteItem run(const char *text, int size, bool bold = false)
{
    NoteCharFormat f = defaultNoteCharFormat();
    f.pointSize = size;
    f.bold = bold;
    return NoteItem::textRun(QString::fromUtf8(text), f);
}

// One paragraph of runs; the cursor selects all of it.
struct Fixture
{
    // The cursor is taken after the fill, so it starts at position 0 of the finished text; moving
    // it to the end with the anchor kept selects everything.
    explicit Fixture(std::vector<NoteItem> items)
    {
        NoteDocument d;
        d.paragraphs.push_back(NoteParagraph{defaultNoteParagraphFormat(), false, std::move(items)});
        fillTextDocument(doc, d);
        cursor = QTextCursor(&doc);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    // Gives one size per item as the note is read back, so a run that was split or joined shows up
    // as a list of another length.
    std::vector<int> sizes() const
    {
        std::vector<int> out;
        const NoteDocument note = noteFromTextDocument(doc);
        for (const NoteItem &i : note.paragraphs[0].items)
            out.push_back(i.format.pointSize);
        return out;
    }
    QTextDocument doc;
    QTextCursor cursor;
};

TEST(NoteFormatting, SizeStepsStayWithinOneAndSeventyTwo)
{
    // The outer values sit at and just beside the limit: going up, 72 stays and 71 becomes 72,
    // while 12 shows an ordinary step to 13.
    const struct { TextConversion step; std::vector<int> before, after; } cases[] = {
        {TextConversion::Larger, {72, 12, 71}, {72, 13, 72}},
        {TextConversion::Smaller, {1, 12, 2}, {1, 11, 1}},
    };
    for (const auto &c : cases) {
        // Every second run is bold, so neighbours differ in more than size and cannot be read back
        // as one run.
        std::vector<NoteItem> items;
        for (int size : c.before)
            items.push_back(run("متن", size, items.size() % 2 == 1));
        Fixture f(items);
        applyTextConversion(f.cursor, c.step, {});
        EXPECT_EQ(f.sizes(), c.after);
    }
}

TEST(NoteFormatting, BoldOnBoldReusesTheFormat)
{
    Fixture f({run("درشت", 12, true)});
    // Counted after the fill and before the command, so only formats added by the command can
    // change it.
    const auto formats = f.doc.allFormats().size();
    const int index = f.doc.begin().begin().fragment().charFormatIndex();
    TextConversionValues values;
    values.bold = true;
    applyTextConversion(f.cursor, TextConversion::Bold, values);
    EXPECT_EQ(f.doc.allFormats().size(), formats);
    EXPECT_EQ(f.doc.begin().begin().fragment().charFormatIndex(), index);
}

TEST(NoteFormatting, AFootnoteKeepsItsTextWhenFormatted)
{
    NoteCharFormat number = defaultNoteCharFormat();
    number.superscript = true;
    Fixture f({run("الف", 12), NoteItem::newFootnote(number, {NoteParagraph{{}, false,
                                                   {run("پاورقی", 12)}}})});
    TextConversionValues values;
    values.bold = true;
    applyTextConversion(f.cursor, TextConversion::Bold, values);
    const NoteDocument after = noteFromTextDocument(f.doc);
    const NoteItem &footnote = after.paragraphs[0].items[1];
    ASSERT_EQ(footnote.kind, NoteItem::Kind::Footnote);
    EXPECT_TRUE(footnote.format.bold);
    EXPECT_TRUE(footnote.format.superscript);
    EXPECT_EQ(notePlainText(footnote.footnote, 1), QStringLiteral("[1]پاورقی"));
}

TEST(NoteFormatting, ParagraphCommandsReachEverySelectedParagraph)
{
    NoteDocument d;
    for (int i = 0; i < 3; ++i)
        d.paragraphs.push_back(NoteParagraph{defaultNoteParagraphFormat(), false, {run("سطر", 12)}});
    QTextDocument doc;
    fillTextDocument(doc, d);
    QTextCursor c(&doc);
    // One character into the second paragraph: it is only partly selected but must change as a
    // whole, while the first stays outside and keeps its defaults.
    c.setPosition(doc.begin().next().position() + 1);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    applyParagraphConversion(c, ParagraphConversion::Spacing200, {});
    ParagraphConversionValues centre;
    centre.alignment = Qt::AlignHCenter;
    applyParagraphConversion(c, ParagraphConversion::Alignment, centre);
    const NoteDocument after = noteFromTextDocument(doc);
    EXPECT_EQ(after.paragraphs[0].format.lineSpacing, 100);
    EXPECT_EQ(after.paragraphs[1].format.lineSpacing, 200);
    EXPECT_EQ(after.paragraphs[2].format.lineSpacing, 200);
    EXPECT_EQ(after.paragraphs[2].format.alignment, NoteAlignment::Center);
    EXPECT_EQ(after.paragraphs[0].format.alignment, NoteAlignment::Right);
}

} // namespace
