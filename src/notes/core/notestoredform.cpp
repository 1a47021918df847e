/*
 * Converts a note document to its stored bytes and back. Writing takes two passes: the first
 * gathers the distinct formats into tables, the second writes the paragraphs with indexes into
 * them, because the tables stand before the body. Reading goes through the same fields in the same
 * order, checking each value before it is used, and a failed check leaves by exception. The public
 * read function turns those exceptions into a status, so writer and reader must be changed as a
 * pair.
 */
#include "notes/core/notestoredform.h"

#include "browser/core/littleendianreader.h"
#include "data/ruvoerror.h"

#include <QtEndian>

#include <algorithm>
#include <map>

namespace {

// An array of single characters has no terminating zero, so sizeof gives exactly the 8 bytes that
// are written and compared.
const char kMagic[8] = {'R', 'U', 'V', 'O', 'N', 'O', 'T', 'E'};
constexpr qint32 kVersion = 1;

// The fewest bytes one element can take; a count is believed only if that many bytes are left.
constexpr qint64 kMinCharFormatBytes = 4 + 4 + 4 + 1 + 1;
// Alignment, line spacing, the marker of an absent background and the flags: 7 bytes. A new field
// in the form must be added to these sums too.
constexpr qint64 kMinParaFormatBytes = 1 + 4 + 1 + 1;
constexpr qint64 kMinParagraphBytes = 4 + 1 + 4;
// Kind and format index only, which is all a note reference takes.
constexpr qint64 kMinItemBytes = 1 + 4;

// These bits are stored in notes, so giving one a new meaning would change how existing notes
// read.
enum CharFlag : quint8 {
    Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8, CharRightToLeft = 16, Superscript = 32
};
// The sum of all the flags above, 1 + 2 + 4 + 8 + 16 + 32; a new flag has to be added here or the
// reader rejects it.
constexpr quint8 kCharFlagsKnown = 63;
enum ParaFlag : quint8 { ParaRightToLeft = 1 };
enum ParagraphFlag : quint8 { PageBreakBefore = 1 };

// ---- writing

class Writer
{
public:
    // The byte order is fixed whatever the machine: 1 is written as 01 00 00 00.
    void int32(qint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        m_out.append(raw, 4);
    }
    void byte(quint8 value) { m_out.append(char(value)); }
    void text(const QString &text)
    {
        // Counts UTF-16 code units, not characters or bytes: three Persian letters take 4 + 6 = 10
        // bytes, and a character outside the basic plane counts as two units.
        int32(qint32(text.size()));
        for (QChar c : text) {
            char raw[2];
            qToLittleEndian(c.unicode(), raw);
            m_out.append(raw, 2);
        }
    }
    // Drops the top byte, where an alpha value could sit: 0xff102030 is stored as 0x102030. The
    // reader refuses anything above 0xffffff.
    void colour(NoteRgb rgb) { int32(qint32(rgb & 0xffffff)); }
    void optionalColour(const std::optional<NoteRgb> &rgb)
    {
        byte(rgb ? 1 : 0);
        if (rgb)
            colour(*rgb);
    }
    void raw(const char *data, int size) { m_out.append(data, size); }
    void bytes(const QByteArray &bytes)
    {
        int32(qint32(bytes.size()));
        m_out.append(bytes);
    }
    // Moves the buffer out, so this is the last call on a Writer.
    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
};

// A format table that hands out one index per distinct format, in first-use order.
template <typename Format>
class FormatTable
{
public:
    // A linear search by equality, whose cost grows with the number of distinct formats. Asking
    // for A, B, A gives 0, 1, 0. An unknown format is appended, so indexes already handed out stay
    // valid.
    qint32 indexOf(const Format &format)
    {
        for (size_t i = 0; i < m_formats.size(); ++i) {
            if (m_formats[i] == format)
                return qint32(i);
        }
        m_formats.push_back(format);
        return qint32(m_formats.size() - 1);
    }
    const std::vector<Format> &formats() const { return m_formats; }

private:
    std::vector<Format> m_formats;
};

struct Tables
{
    FormatTable<NoteCharFormat> chars;
    FormatTable<NoteParagraphFormat> paras;
};

// Must reach every format that writeParagraphs will ask for, footnotes included. One missed here
// would be appended after the tables were written, and its index would point past the stored
// table.
void collectFormats(const std::vector<NoteParagraph> &paragraphs, Tables &tables)
{
    for (const NoteParagraph &p : paragraphs) {
        tables.paras.indexOf(p.format);
        for (const NoteItem &item : p.items) {
            tables.chars.indexOf(item.format);
            if (item.kind == NoteItem::Kind::Footnote)
                collectFormats(item.footnote, tables);
        }
    }
}

// Brings values into the ranges the reader enforces, so that an out-of-range number in memory does
// not make the saved note unreadable.
int clamped(int value, int low, int high) { return std::clamp(value, low, high); }

void writeParagraphs(Writer &w, const std::vector<NoteParagraph> &paragraphs, Tables &tables)
{
    w.int32(qint32(paragraphs.size()));
    for (const NoteParagraph &p : paragraphs) {
        w.int32(tables.paras.indexOf(p.format));
        w.byte(p.pageBreakBefore ? PageBreakBefore : 0);
        w.int32(qint32(p.items.size()));
        for (const NoteItem &item : p.items) {
            // The enumerator's number is what gets stored, so the order of NoteItem::Kind is part
            // of the form. The format index is written for each kind, even those without text.
            w.byte(quint8(item.kind));
            w.int32(tables.chars.indexOf(item.format));
            switch (item.kind) {
            case NoteItem::Kind::Text: w.text(item.text); break;
            // A footnote's paragraphs have the same layout as the body's and share its format
            // tables.
            case NoteItem::Kind::Footnote: writeParagraphs(w, item.footnote, tables); break;
            case NoteItem::Kind::NoteReference: break;
            case NoteItem::Kind::Picture:
                w.int32(clamped(item.pictureSize.width(), 1, kMaxNotePictureSide));
                w.int32(clamped(item.pictureSize.height(), 1, kMaxNotePictureSide));
                w.bytes(item.picture);
                break;
            }
        }
    }
}

// ---- reading

struct Damaged
{
    NoteReadResult::Status status;
    // Only string literals are passed in, so the pointer stays valid while the exception travels
    // up.
    const char *detail;
};

[[noreturn]] void fail(const char *detail)
{
    throw Damaged{NoteReadResult::Status::Damaged, detail};
}

class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_in(bytes, QStringLiteral("truncated"))
    {
    }

    qint32 int32() { return m_in.int32(); }
    quint8 byte() { return m_in.byte(); }
    qint64 remaining() const { return m_in.remaining(); }

    qint32 count(qint64 minBytesEach, const char *what)
    {
        // The product is taken in 64 bits, as a large count times 14 would overflow 32. With 90
        // bytes left and 9 per paragraph, a count of 10 passes and 11 fails. This keeps a forged
        // count from making the callers reserve memory out of proportion to the input.
        const qint32 n = int32();
        if (n < 0 || qint64(n) * minBytesEach > remaining())
            fail(what);
        return n;
    }
    qint32 inRange(qint32 low, qint32 high, const char *what)
    {
        const qint32 v = int32();
        if (v < low || v > high)
            fail(what);
        return v;
    }
    QString text()
    {
        const qint32 n = int32();
        // Two bytes per code unit, again multiplied in 64 bits.
        if (n < 0 || qint64(n) * 2 > remaining())
            fail("text longer than the bytes left");
        return m_in.utf16(n);
    }
    QByteArray bytes()
    {
        const qint32 n = int32();
        if (n < 0 || n > remaining())
            fail("picture longer than the bytes left");
        return m_in.bytes(n);
    }
    NoteRgb colour()
    {
        const qint32 v = int32();
        // The negative test catches values with the top bit set, which the unsigned colour type
        // would otherwise take as huge numbers.
        if (v < 0 || v > 0xffffff)
            fail("colour out of range");
        return NoteRgb(v);
    }
    std::optional<NoteRgb> optionalColour()
    {
        const quint8 has = byte();
        // Only 0 and 1 are accepted, so each optional colour has a single valid spelling.
        if (has > 1)
            fail("bad colour marker");
        if (!has)
            return std::nullopt;
        return colour();
    }
    quint8 flags(quint8 known, const char *what)
    {
        const quint8 f = byte();
        // Any bit outside the known set fails: with 63 known, 65 is 64 + 1 and is refused because
        // of the 64.
        if (f & ~known)
            fail(what);
        return f;
    }

private:
    LittleEndianReader m_in;
};

struct ReadTables
{
    std::vector<NoteCharFormat> chars;
    std::vector<NoteParagraphFormat> paras;
    // Counts paragraphs and items over the whole document; the same tables object goes down into
    // footnotes, so they draw on the same limit.
    int elements = 0;
};

NoteCharFormat readCharFormat(Reader &r)
{
    // Fields are read in the order writeStoredNote writes them; there are no tags to resynchronise
    // on, so a swapped pair would misread everything after it.
    NoteCharFormat f;
    f.family = r.text();
    f.pointSize = r.inRange(1, NoteCharFormat::kMaxPointSize, "font size out of range");
    f.color = r.colour();
    f.background = r.optionalColour();
    const quint8 flags = r.flags(kCharFlagsKnown, "unknown text style flags");
    f.bold = flags & Bold;
    f.italic = flags & Italic;
    f.underline = flags & Underline;
    f.strikeOut = flags & StrikeOut;
    f.rightToLeft = flags & CharRightToLeft;
    f.superscript = flags & Superscript;
    return f;
}

NoteParagraphFormat readParaFormat(Reader &r)
{
    NoteParagraphFormat f;
    const quint8 alignment = r.byte();
    // Checked before the cast, so no value without an enumerator gets through. The byte is
    // unsigned, and the test relies on Justify being the last enumerator.
    if (alignment > quint8(NoteAlignment::Justify))
        fail("unknown alignment");
    f.alignment = NoteAlignment(alignment);
    f.lineSpacing = r.inRange(NoteParagraphFormat::kMinLineSpacing,
                              NoteParagraphFormat::kMaxLineSpacing, "line spacing out of range");
    f.background = r.optionalColour();
    f.rightToLeft = r.flags(ParaRightToLeft, "unknown paragraph style flags") & ParaRightToLeft;
    return f;
}

void countElement(ReadTables &tables)
{
    // The byte checks alone are not enough: at 5 bytes an item, a value of 64 MiB could hold over
    // 13 million items, each far larger in memory. Exactly kMaxNoteElements is still accepted.
    if (++tables.elements > kMaxNoteElements)
        fail("too many paragraphs and items");
}

std::vector<NoteParagraph> readParagraphs(Reader &r, ReadTables &tables, bool inFootnote)
{
    const qint32 count = r.count(kMinParagraphBytes, "paragraph count larger than the bytes left");
    std::vector<NoteParagraph> paragraphs;
    paragraphs.reserve(size_t(count));
    for (qint32 p = 0; p < count; ++p) {
        countElement(tables);
        NoteParagraph paragraph;
        // With an empty table the upper bound is -1, so every index fails and the lookup below
        // cannot go out of bounds.
        const qint32 format = r.inRange(0, qint32(tables.paras.size()) - 1,
                                        "paragraph style index out of range");
        paragraph.format = tables.paras[size_t(format)];
        paragraph.pageBreakBefore =
            r.flags(PageBreakBefore, "unknown paragraph flags") & PageBreakBefore;
        const qint32 items = r.count(kMinItemBytes, "item count larger than the bytes left");
        paragraph.items.reserve(size_t(items));
        for (qint32 i = 0; i < items; ++i) {
            countElement(tables);
            NoteItem item;
            const quint8 kind = r.byte();
            if (kind > quint8(NoteItem::Kind::Picture))
                fail("unknown item kind");
            item.kind = NoteItem::Kind(kind);
            const qint32 charFormat = r.inRange(0, qint32(tables.chars.size()) - 1,
                                                "text style index out of range");
            item.format = tables.chars[size_t(charFormat)];
            switch (item.kind) {
            case NoteItem::Kind::Text: item.text = r.text(); break;
            case NoteItem::Kind::Footnote:
                // Also bounds the recursion: readParagraphs goes at most one level below the body,
                // whatever the bytes say.
                if (inFootnote)
                    fail("footnote inside a footnote");
                item.footnote = readParagraphs(r, tables, true);
                break;
            case NoteItem::Kind::NoteReference:
                if (!inFootnote)
                    fail("note reference outside a footnote");
                break;
            case NoteItem::Kind::Picture: {
                const int w = r.inRange(1, kMaxNotePictureSide, "picture width out of range");
                const int h = r.inRange(1, kMaxNotePictureSide, "picture height out of range");
                item.pictureSize = QSize(w, h);
                // The image bytes are taken as they are, without decoding, and their count may be
                // zero.
                item.picture = r.bytes();
                break;
            }
            }
            paragraph.items.push_back(std::move(item));
        }
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

NoteDocument readDocument(Reader &r)
{
    NoteDocument document;
    document.layout.leftMargin = r.inRange(0, NoteLayout::kMaxMargin, "margin out of range");
    document.layout.topMargin = r.inRange(0, NoteLayout::kMaxMargin, "margin out of range");
    document.layout.rightMargin = r.inRange(0, NoteLayout::kMaxMargin, "margin out of range");
    document.layout.bottomMargin = r.inRange(0, NoteLayout::kMaxMargin, "margin out of range");
    document.layout.background = r.optionalColour();

    // The tables must be filled before the body, as each index is resolved to a copy of its format
    // as soon as it is read.
    ReadTables tables;
    const qint32 chars = r.count(kMinCharFormatBytes, "text style count larger than the bytes left");
    tables.chars.reserve(size_t(chars));
    for (qint32 i = 0; i < chars; ++i)
        tables.chars.push_back(readCharFormat(r));
    const qint32 paras = r.count(kMinParaFormatBytes, "paragraph style count larger than the bytes left");
    tables.paras.reserve(size_t(paras));
    for (qint32 i = 0; i < paras; ++i)
        tables.paras.push_back(readParaFormat(r));

    document.paragraphs = readParagraphs(r, tables, false);
    // Leftover bytes mean that the counts and the contents disagree, even though every single
    // field passed.
    if (r.remaining() != 0)
        fail("bytes after the end of the document");
    return document;
}

} // namespace

QByteArray writeStoredNote(const NoteDocument &document)
{
    Tables tables;
    // First pass. It runs before any byte is written because the table sizes come ahead of the
    // body.
    collectFormats(document.paragraphs, tables);

    Writer w;
    // Written without a length, since the reader compares this fixed prefix directly.
    w.raw(kMagic, sizeof kMagic);
    w.int32(kVersion);
    const NoteLayout &layout = document.layout;
    w.int32(clamped(layout.leftMargin, 0, NoteLayout::kMaxMargin));
    w.int32(clamped(layout.topMargin, 0, NoteLayout::kMaxMargin));
    w.int32(clamped(layout.rightMargin, 0, NoteLayout::kMaxMargin));
    w.int32(clamped(layout.bottomMargin, 0, NoteLayout::kMaxMargin));
    w.optionalColour(layout.background);

    w.int32(qint32(tables.chars.formats().size()));
    for (const NoteCharFormat &f : tables.chars.formats()) {
        w.text(f.family);
        w.int32(clamped(f.pointSize, 1, NoteCharFormat::kMaxPointSize));
        w.colour(f.color);
        w.optionalColour(f.background);
        w.byte(quint8((f.bold ? Bold : 0) | (f.italic ? Italic : 0) | (f.underline ? Underline : 0)
                      | (f.strikeOut ? StrikeOut : 0) | (f.rightToLeft ? CharRightToLeft : 0)
                      | (f.superscript ? Superscript : 0)));
    }
    w.int32(qint32(tables.paras.formats().size()));
    for (const NoteParagraphFormat &f : tables.paras.formats()) {
        w.byte(quint8(f.alignment));
        w.int32(clamped(f.lineSpacing, NoteParagraphFormat::kMinLineSpacing,
                        NoteParagraphFormat::kMaxLineSpacing));
        w.optionalColour(f.background);
        w.byte(f.rightToLeft ? ParaRightToLeft : 0);
    }
    // Second pass: the lookups find only formats that are already stored, so the tables no longer
    // grow.
    writeParagraphs(w, document.paragraphs, tables);
    return w.take();
}

NoteReadResult readStoredNote(const QByteArray &bytes)
{
    NoteReadResult result;
    if (bytes.isEmpty())
        return result;
    // Tested before any parsing or copying of the bytes.
    if (bytes.size() > kMaxStoredNoteSize) {
        result.status = NoteReadResult::Status::TooLarge;
        result.detail = QStringLiteral("larger than the stored-note limit");
        return result;
    }
    // The array has no terminator, so its length is passed explicitly; fromRawData wraps it
    // without a copy.
    if (bytes.size() < qsizetype(sizeof kMagic) || !bytes.startsWith(QByteArray::fromRawData(kMagic, sizeof kMagic))) {
        result.status = NoteReadResult::Status::UnknownForm;
        result.detail = QStringLiteral("not a Ruvo note");
        return result;
    }
    try {
        Reader r(bytes.mid(sizeof kMagic));
        // Read inside the try block, since a value may end right after the magic. It is checked
        // before the rest, whose layout is known only for this version.
        const qint32 version = r.int32();
        if (version != kVersion) {
            result.status = NoteReadResult::Status::UnsupportedVersion;
            result.detail = QStringLiteral("note form version %1").arg(version);
            return result;
        }
        result.document = readDocument(r);
    } catch (const Damaged &d) {
        result.status = d.status;
        result.detail = QString::fromLatin1(d.detail);
    } catch (const RuvoError &) {
        // Running out of bytes in a plain field surfaces as this exception and not through fail();
        // both end up as Damaged.
        result.status = NoteReadResult::Status::Damaged;
        result.detail = QStringLiteral("truncated");
    }
    // Callers get either a whole document or an empty one, never the part read before an error.
    if (!result.ok())
        result.document = NoteDocument();
    return result;
}
