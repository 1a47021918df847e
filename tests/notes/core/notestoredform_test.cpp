/*
 * Checks the binary form in which notes are stored, from both ends. Notes go through
 * writeStoredNote and readStoredNote and must come back equal, with shared formats stored once and
 * footnotes numbered by position. Then a small note with known byte offsets is damaged in one
 * place at a time, and the reader has to name the check that caught it and return no paragraphs.
 * The last tests hold the limits on total size and on the number of elements.
 */
#include "notes/core/notestoredform.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Encodes a real 4 by 3 pixel PNG, so that the round trip can end with decoding the picture again.
QByteArray pngPicture()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(0x1f5c5e);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

NoteCharFormat charFormat(const char *family, int size, bool rtl = true)
{
    NoteCharFormat f;
    f.family = QString::fromLatin1(family);
    f.pointSize = size;
    f.rightToLeft = rtl;
    return f;
}

NoteParagraph paragraph(NoteAlignment alignment, int spacing, std::vector<NoteItem> items)
{
    NoteParagraph p;
    p.format.alignment = alignment;
    p.format.lineSpacing = spacing;
    p.items = std::move(items);
    return p;
}

// The number takes the text's format plus superscript, while ". " keeps the default format, so a
// footnote mixes several formats. The number itself is not part of this text: it is seen in front
// of it when the footnote is read as "[1]. ...".
NoteItem footnote(const QString &text, const NoteCharFormat &textFormat)
{
    NoteCharFormat number = textFormat;
    number.superscript = true;
    NoteParagraph p = paragraph(NoteAlignment::Right, 100,
                                {NoteItem::textRun(QStringLiteral(". "), defaultNoteCharFormat()),
                                 NoteItem::textRun(text, textFormat)});
    return NoteItem::newFootnote(number, {p});
}

// Every property the document knows, each in more than one value.
NoteDocument everyProperty()
{
    NoteDocument d;
    // Four different margins, so that two swapped on the way would be noticed.
    d.layout = NoteLayout{7, 11, 13, 17, NoteRgb(0xfbf8f1)};

    NoteCharFormat plain = charFormat("Noto Naskh Arabic", 12);
    NoteCharFormat loud = charFormat("Titr", 72);
    // Every flag is set here and left at its default in the plain format, so a flag that is lost
    // or always set shows up in one of the two.
    loud.bold = loud.italic = loud.underline = loud.strikeOut = true;
    loud.color = 0x7a2e2a;
    loud.background = 0xd9bd86;
    NoteCharFormat latin = charFormat("Noto Sans", 1, false);
    latin.background = 0x000000; // black is a background, not "none"

    NoteParagraph right = paragraph(NoteAlignment::Right, 100,
        {NoteItem::textRun(QStringLiteral("کتابخانهٔ روو، یادداشت\u200cها"), plain),
         footnote(QStringLiteral("پاورقی نخست"), loud),
         NoteItem::textRun(QStringLiteral("درشت"), loud)});
    right.format.background = 0xeadfcb;
    NoteParagraph left = paragraph(NoteAlignment::Left, 150,
        {NoteItem::textRun(QStringLiteral("left to right"), latin)});
    left.format.rightToLeft = false;
    left.pageBreakBefore = true;
    // The size given for the picture, 40 by 30, differs from its 4 by 3 pixels, so it cannot be
    // recovered from the image and must be stored itself.
    NoteParagraph centre = paragraph(NoteAlignment::Center, 200,
        {NoteItem::pictureItem(pngPicture(), QSize(40, 30)), footnote(QStringLiteral("دوم"), latin)});
    // The empty text run has to survive as an item of its own; a reader or writer that dropped it
    // would fail the item count.
    NoteParagraph justified = paragraph(NoteAlignment::Justify, 150,
        {footnote(QStringLiteral("سوم"), plain), NoteItem::textRun(QString(), plain)});
    justified.pageBreakBefore = true;
    // A paragraph without items is a blank line in the note and must not vanish.
    NoteParagraph empty = paragraph(NoteAlignment::Right, 100, {});

    d.paragraphs = {right, left, centre, justified, empty};
    return d;
}

TEST(NoteStoredForm, EveryPropertySurvivesTheRoundTrip)
{
    const NoteDocument original = everyProperty();
    const NoteReadResult read = readStoredNote(writeStoredNote(original));
    ASSERT_TRUE(read.ok()) << read.detail.toStdString();
    const NoteDocument &back = read.document;

    // The parts are compared one by one so that a failure names the paragraph and item; the whole
    // comparison at the end also covers whatever the list leaves out.
    EXPECT_EQ(back.layout, original.layout);
    ASSERT_EQ(back.paragraphs.size(), original.paragraphs.size());
    for (size_t p = 0; p < original.paragraphs.size(); ++p) {
        const NoteParagraph &a = original.paragraphs[p];
        const NoteParagraph &b = back.paragraphs[p];
        EXPECT_EQ(b.format, a.format) << "paragraph " << p;
        EXPECT_EQ(b.pageBreakBefore, a.pageBreakBefore) << "paragraph " << p;
        ASSERT_EQ(b.items.size(), a.items.size()) << "paragraph " << p;
        for (size_t i = 0; i < a.items.size(); ++i) {
            EXPECT_EQ(b.items[i].kind, a.items[i].kind);
            EXPECT_EQ(b.items[i].format, a.items[i].format) << p << "/" << i;
            EXPECT_EQ(b.items[i].text, a.items[i].text);
            EXPECT_EQ(b.items[i].footnote, a.items[i].footnote);
            EXPECT_EQ(b.items[i].picture, a.items[i].picture);
            EXPECT_EQ(b.items[i].pictureSize, a.items[i].pictureSize);
        }
    }
    EXPECT_EQ(back, original);
    EXPECT_FALSE(QImage::fromData(back.paragraphs[2].items[0].picture).isNull());
}

TEST(NoteStoredForm, EqualFormatsAreStoredOnce)
{
    NoteDocument d;
    const NoteCharFormat f = charFormat("Noto Naskh Arabic", 12);
    for (int i = 0; i < 50; ++i)
        d.paragraphs.push_back(paragraph(NoteAlignment::Right, 100,
                                         {NoteItem::textRun(QStringLiteral("الف"), f)}));
    NoteDocument twice = d;
    twice.paragraphs.push_back(d.paragraphs.front());
    // One more paragraph with formats already stored costs only the paragraph itself.
    const qsizetype paragraphBytes = 4 + 1 + 4 + (1 + 4 + 4 + 3 * 2);
    // The paragraph takes 4 bytes for its style index, 1 for flags and 4 for the item count. Its
    // run takes 1 for the kind, 4 for the style index, 4 for the text length and 2 for each of the
    // three letters: 9 + 15 = 24 bytes. A growth beyond that means a format was written again.
    EXPECT_EQ(writeStoredNote(twice).size() - writeStoredNote(d).size(), paragraphBytes);
}

TEST(NoteStoredForm, FootnotesAreNumberedByTheirPlace)
{
    NoteDocument d = everyProperty();
    // One bracket for each of the sample's three footnotes.
    EXPECT_EQ(d.plainText().count(QStringLiteral("[")), 3);
    EXPECT_TRUE(d.plainText().startsWith(QStringLiteral("کتابخانهٔ روو، یادداشت\u200cها[1]")));

    // A footnote inserted before the others takes number 1 and moves them on.
    d.paragraphs[0].items.insert(d.paragraphs[0].items.begin(),
                                 footnote(QStringLiteral("تازه"), defaultNoteCharFormat()));
    const NoteDocument back = readStoredNote(writeStoredNote(d)).document;
    const auto places = footnotesInOrder(back);
    ASSERT_EQ(places.size(), 4u);
    // A place is a pair of indexes, paragraph and item, and not a pointer; the casts are there
    // because the vectors take unsigned indexes.
    const NoteItem &first = back.paragraphs[size_t(places[0].paragraph)].items[size_t(places[0].item)];
    // The caller passes the number in, so it comes from the footnote's place in the order and not
    // from the footnote itself.
    EXPECT_EQ(notePlainText(first.footnote, 1), QStringLiteral("[1]. تازه"));
    const NoteItem &last = back.paragraphs[size_t(places[3].paragraph)].items[size_t(places[3].item)];
    EXPECT_EQ(notePlainText(last.footnote, 4), QStringLiteral("[4]. سوم"));
    EXPECT_TRUE(back.plainText().startsWith(QStringLiteral("[1]کتابخانهٔ روو، یادداشت\u200cها[2]")));
}

TEST(NoteStoredForm, AnEmptyValueIsAnEmptyNote)
{
    // No bytes at all read as an empty note, unlike a value that stops right after the magic,
    // which the table below expects to be reported as damaged.
    const NoteReadResult read = readStoredNote(QByteArray());
    EXPECT_TRUE(read.ok());
    EXPECT_TRUE(read.document.isEmpty());
    EXPECT_TRUE(readStoredNote(writeStoredNote(NoteDocument())).ok());
}

// ---- damaged values: a table of small edits to a good value, each reported, none guessed at.

QByteArray withInt32(QByteArray bytes, qsizetype at, qint32 value)
{
    // The array comes in by value, so the good bytes stay untouched for the next use. The caller
    // must leave four bytes from the offset on, as nothing is checked here.
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

QByteArray withByte(QByteArray bytes, qsizetype at, quint8 value)
{
    bytes[at] = char(value);
    return bytes;
}

// A small note: layout, one text style, one paragraph style, one paragraph with one text run
// "ab" and one footnote holding a note reference. Offsets below are into this value.
NoteDocument smallNote()
{
    // The same text format and equal paragraph formats are used in the body and in the footnote,
    // so each style table has a single entry. That keeps the offsets fixed and makes index 1 the
    // first one out of range.
    NoteDocument d;
    NoteCharFormat f = charFormat("F", 12);
    NoteParagraph footnoteParagraph = paragraph(NoteAlignment::Right, 100,
                                                {NoteItem::noteReference(f)});
    // Put together by hand so that the footnote holds exactly one item, the note reference, which
    // ends the stored value.
    NoteItem fn;
    fn.kind = NoteItem::Kind::Footnote;
    fn.format = f;
    fn.footnote = {footnoteParagraph};
    d.paragraphs = {paragraph(NoteAlignment::Right, 100, {NoteItem::textRun(QStringLiteral("ab"), f), fn})};
    return d;
}

// Offsets in smallNote()'s stored form.
constexpr qsizetype kVersionAt = 8;
// The version's four bytes end here; four margins of four bytes each follow, 12 + 16 = 28.
constexpr qsizetype kLeftMarginAt = 12;
// Without a background colour the marker is a single byte, so the text style table starts at 29.
constexpr qsizetype kLayoutColourAt = 28;
constexpr qsizetype kCharCountAt = 29;
constexpr qsizetype kFamilyLengthAt = 33;
// The family is the one letter "F", two bytes after its four-byte length: 33 + 4 + 2 = 39.
constexpr qsizetype kSizeAt = 39;
constexpr qsizetype kColourAt = 43;
constexpr qsizetype kCharFlagsAt = 48;
constexpr qsizetype kParaCountAt = 49;
constexpr qsizetype kAlignmentAt = 53;
constexpr qsizetype kSpacingAt = 54;
constexpr qsizetype kParaFlagsAt = 59;
// The two style tables end before this; from here on the paragraphs refer to their entries by
// index.
constexpr qsizetype kBodyCountAt = 60;
constexpr qsizetype kParagraphStyleAt = 64;
constexpr qsizetype kParagraphFlagsAt = 68;
constexpr qsizetype kItemCountAt = 69;
constexpr qsizetype kFirstKindAt = 73;
constexpr qsizetype kFirstStyleAt = 74;
constexpr qsizetype kTextLengthAt = 78;
// The text "ab" takes four bytes after its length: 78 + 4 + 4 = 86.
constexpr qsizetype kFootnoteKindAt = 86;
// From the footnote's kind at 86: 1 byte for the kind, 4 for its style index, 4 for its paragraph
// count, then the inner paragraph's 4 for style, 1 for flags and 4 for item count, 86 + 18 = 104.
constexpr qsizetype kReferenceKindAt = 104;

// One damaged value and the exact answer expected for it. The name becomes part of the test's
// name, so names must stay distinct once every character other than a letter or digit has turned
// into an underscore.
struct DamageCase
{
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes from the good value and the offsets.
    QByteArray (*damage)(const QByteArray &good);
    NoteReadResult::Status status;
    const char *detail; // which check caught it
};

using S = NoteReadResult::Status;

// Counts and lengths are checked against the bytes left before they are used. Cutting the last
// byte shows it: the footnote's paragraph announces one item, an item needs at least 5 bytes and
// only 4 remain, so the count is refused before the item is read. Values that do not start with
// the magic are an unknown form, while faults after a known version count as damage. Item kind 1
// is a footnote and 2 a note reference, each misplaced in one of the last two cases.
const DamageCase kDamage[] = {
    {"foreign bytes", [](const QByteArray &) { return QByteArray("{\\rtf1 not ours}"); }, S::UnknownForm, "not a Ruvo note"},
    {"shorter than the magic", [](const QByteArray &g) { return g.left(5); }, S::UnknownForm, "not a Ruvo note"},
    {"magic alone", [](const QByteArray &g) { return g.left(8); }, S::Damaged, "truncated"},
    {"later version", [](const QByteArray &g) { return withInt32(g, kVersionAt, 2); }, S::UnsupportedVersion, "note form version 2"},
    {"version zero", [](const QByteArray &g) { return withInt32(g, kVersionAt, 0); }, S::UnsupportedVersion, "note form version 0"},
    {"cut in the layout", [](const QByteArray &g) { return g.left(20); }, S::Damaged, "truncated"},
    {"cut in the last item", [](const QByteArray &g) { return g.chopped(1); }, S::Damaged, "item count larger than the bytes left"},
    {"a byte after the end", [](const QByteArray &g) { return QByteArray(g).append('\0'); }, S::Damaged, "bytes after the end of the document"},
    {"negative margin", [](const QByteArray &g) { return withInt32(g, kLeftMarginAt, -1); }, S::Damaged, "margin out of range"},
    {"huge margin", [](const QByteArray &g) { return withInt32(g, kLeftMarginAt, 1 << 30); }, S::Damaged, "margin out of range"},
    {"colour marker 2", [](const QByteArray &g) { return withByte(g, kLayoutColourAt, 2); }, S::Damaged, "bad colour marker"},
    {"text style count past the end", [](const QByteArray &g) { return withInt32(g, kCharCountAt, 1 << 28); }, S::Damaged, "text style count larger than the bytes left"},
    {"negative text style count", [](const QByteArray &g) { return withInt32(g, kCharCountAt, -1); }, S::Damaged, "text style count larger than the bytes left"},
    {"family longer than the value", [](const QByteArray &g) { return withInt32(g, kFamilyLengthAt, 0x7fffffff); }, S::Damaged, "text longer than the bytes left"},
    {"negative family length", [](const QByteArray &g) { return withInt32(g, kFamilyLengthAt, -2); }, S::Damaged, "text longer than the bytes left"},
    {"font size 0", [](const QByteArray &g) { return withInt32(g, kSizeAt, 0); }, S::Damaged, "font size out of range"},
    {"font size 1639", [](const QByteArray &g) { return withInt32(g, kSizeAt, 1639); }, S::Damaged, "font size out of range"},
    {"colour above 24 bits", [](const QByteArray &g) { return withInt32(g, kColourAt, 0x1000000); }, S::Damaged, "colour out of range"},
    {"unknown text flag", [](const QByteArray &g) { return withByte(g, kCharFlagsAt, 64); }, S::Damaged, "unknown text style flags"},
    {"paragraph style count past the end", [](const QByteArray &g) { return withInt32(g, kParaCountAt, 1 << 24); }, S::Damaged, "paragraph style count larger than the bytes left"},
    {"alignment 4", [](const QByteArray &g) { return withByte(g, kAlignmentAt, 4); }, S::Damaged, "unknown alignment"},
    {"line spacing 49", [](const QByteArray &g) { return withInt32(g, kSpacingAt, 49); }, S::Damaged, "line spacing out of range"},
    {"unknown paragraph style flag", [](const QByteArray &g) { return withByte(g, kParaFlagsAt, 2); }, S::Damaged, "unknown paragraph style flags"},
    {"paragraph count past the end", [](const QByteArray &g) { return withInt32(g, kBodyCountAt, 1 << 26); }, S::Damaged, "paragraph count larger than the bytes left"},
    {"paragraph style index 1 of 1", [](const QByteArray &g) { return withInt32(g, kParagraphStyleAt, 1); }, S::Damaged, "paragraph style index out of range"},
    {"paragraph style index -1", [](const QByteArray &g) { return withInt32(g, kParagraphStyleAt, -1); }, S::Damaged, "paragraph style index out of range"},
    {"unknown paragraph flag", [](const QByteArray &g) { return withByte(g, kParagraphFlagsAt, 4); }, S::Damaged, "unknown paragraph flags"},
    {"item count past the end", [](const QByteArray &g) { return withInt32(g, kItemCountAt, 1 << 26); }, S::Damaged, "item count larger than the bytes left"},
    {"item kind 4", [](const QByteArray &g) { return withByte(g, kFirstKindAt, 4); }, S::Damaged, "unknown item kind"},
    {"text style index 1 of 1", [](const QByteArray &g) { return withInt32(g, kFirstStyleAt, 1); }, S::Damaged, "text style index out of range"},
    {"text longer than the value", [](const QByteArray &g) { return withInt32(g, kTextLengthAt, 1 << 20); }, S::Damaged, "text longer than the bytes left"},
    {"note reference in the body", [](const QByteArray &g) { return withByte(g, kFootnoteKindAt, 2); }, S::Damaged, "note reference outside a footnote"},
    {"footnote inside a footnote", [](const QByteArray &g) { return withByte(g, kReferenceKindAt, 1); }, S::Damaged, "footnote inside a footnote"},
};

class DamagedNote : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedNote, IsReportedNotGuessed)
{
    const QByteArray good = writeStoredNote(smallNote());
    // The undamaged value must read well first, or a failure below could have another cause than
    // the damage.
    ASSERT_TRUE(readStoredNote(good).ok());
    // Ties the offsets to the real form: the last item is a kind byte and a four-byte style index,
    // so the value is 104 + 5 = 109 bytes long. If the form changes, this fails before the edits
    // land on the wrong fields.
    ASSERT_EQ(good.size(), kReferenceKindAt + 5);
    const NoteReadResult read = readStoredNote(GetParam().damage(good));
    EXPECT_EQ(read.status, GetParam().status) << read.detail.toStdString();
    // Comparing the detail as well keeps a case from passing because some other check happened to
    // refuse the value.
    EXPECT_EQ(read.detail.toStdString(), GetParam().detail);
    // A refused value must not hand over the paragraphs read before the fault.
    EXPECT_TRUE(read.document.paragraphs.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedNote, ::testing::ValuesIn(kDamage),
                         [](const auto &info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "line spacing 49" becomes "line_spacing_49". The cast is needed
                             // because isalnum is undefined for negative values.
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(NoteStoredForm, OversizedValueIsRefusedBeforeReading)
{
    QByteArray big = writeStoredNote(smallNote());
    // One byte over the limit. What the added bytes contain does not matter, since the size alone
    // must decide: a reader that went on would report damage instead of TooLarge.
    big.resize(kMaxStoredNoteSize + 1);
    EXPECT_EQ(readStoredNote(big).status, S::TooLarge);
}

TEST(NoteStoredForm, ElementLimitHolds)
{
    // Many empty paragraphs, each only 9 bytes: the count passes the bytes check but not the
    // element limit.
    NoteDocument d;
    // One paragraph over the limit fails and, after the resize below, exactly the limit passes,
    // which pins the boundary from both sides.
    d.paragraphs.resize(size_t(kMaxNoteElements) + 1);
    const NoteReadResult read = readStoredNote(writeStoredNote(d));
    EXPECT_EQ(read.status, S::Damaged);
    d.paragraphs.resize(size_t(kMaxNoteElements));
    EXPECT_TRUE(readStoredNote(writeStoredNote(d)).ok());
}

} // namespace
