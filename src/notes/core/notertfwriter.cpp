/*
 * Turns a note document into one RTF byte string. A Writer walks the paragraphs and their items,
 * appending control words and text to a shared body buffer, and each font or colour it meets is
 * looked up in a shared table on the way. The body, header included, is therefore built first, and
 * the file's head, which holds those tables, is put in front of it afterwards. Footnotes run
 * through the same paragraph code with a flag set. The assembled text passes through the
 * right-to-left correction once, at the end.
 */
#include "notes/core/notertfwriter.h"

#include "notes/core/rtfprimitives.h"

#include <QBuffer>
#include <QImage>

namespace notertf {

namespace {

// A4, margins of 20 mm, in twips (1/1440 inch).
constexpr int kPaperWidth = 11906;
// Millimetres become twips as mm / 25.4 * 1440, rounded: 297 mm gives 16838 here, and the 20 mm
// margin gives 1134.
constexpr int kPaperHeight = 16838;
constexpr int kMargin = 1134;
// About 10 mm, half the top margin, so the header line sits inside that margin above the text.
constexpr int kHeaderFromEdge = 567;
// Screen pixels at 96 per inch, in twips.
constexpr int kTwipsPerPixel = 15;

// Serves one document only: the body buffer and both tables keep growing and are not reset, so a
// second document() call would repeat the first note's body.
class Writer
{
public:
    QByteArray document(const NoteDocument &note, const QString &headerLine);

private:
    void paragraphs(const std::vector<NoteParagraph> &paragraphs, bool insideFootnote);
    void paragraphProperties(const NoteParagraph &paragraph);
    QByteArray runProperties(const NoteCharFormat &format);
    void item(const NoteItem &item, bool insideFootnote);
    void picture(const NoteItem &item);

    rtf::FontTable m_fonts;
    rtf::ColourTable m_colours;
    QByteArray m_body;
};

QByteArray Writer::runProperties(const NoteCharFormat &format)
{
    // Both the plain and the associated (right-to-left script) properties, so that Persian
    // and Latin letters of one run look the same in every reader.
    const QByteArray font = QByteArray::number(m_fonts.index(format.family));
    // RTF counts font sizes in half points, so 12 points is written as 24; the upper bound of 1638
    // gives 3276.
    const QByteArray size = QByteArray::number(qBound(1, format.pointSize, 1638) * 2);
    QByteArray out = format.rightToLeft ? "\\rtlch" : "\\ltrch";
    out += "\\f" + font + "\\af" + font + "\\fs" + size + "\\afs" + size;
    out += "\\cf" + QByteArray::number(m_colours.index(format.color));
    if (format.background)
        out += "\\chcbpat" + QByteArray::number(m_colours.index(*format.background));
    if (format.bold)
        out += "\\b\\ab";
    if (format.italic)
        out += "\\i\\ai";
    if (format.underline)
        out += "\\ul";
    if (format.strikeOut)
        out += "\\strike";
    if (format.superscript)
        out += "\\super";
    return out;
}

void Writer::paragraphProperties(const NoteParagraph &paragraph)
{
    const NoteParagraphFormat &format = paragraph.format;
    m_body += "\\pard\\plain";
    // The break is a property of the paragraph itself, so it has to follow \pard, which resets
    // paragraph properties.
    if (paragraph.pageBreakBefore)
        m_body += "\\pagebb";
    switch (format.alignment) {
    case NoteAlignment::Left:
        m_body += "\\ql";
        break;
    case NoteAlignment::Right:
        m_body += "\\qr";
        break;
    case NoteAlignment::Center:
        m_body += "\\qc";
        break;
    case NoteAlignment::Justify:
        m_body += "\\qj";
        break;
    }
    m_body += "\\ri0";
    m_body += format.rightToLeft ? "\\rtlpar" : "\\ltrpar";
    // Spacing as a multiple of single lines: 240 is one line.
    m_body += "\\sl" + QByteArray::number(qBound(50, format.lineSpacing, 500) * 240 / 100)
        + "\\slmult1";
    if (format.background)
        m_body += "\\cbpat" + QByteArray::number(m_colours.index(*format.background));
    // The space ends the last control word; an RTF reader swallows it as a delimiter, so it does
    // not show up in the text.
    m_body += ' ';
}

void Writer::picture(const NoteItem &item)
{
    QByteArray bytes = item.picture;
    QByteArray kind;
    QImage image;
    // PNG and JPEG are recognised by their leading bytes and embedded as they are, without
    // decoding, so they lose no quality and cost no re-encoding.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        kind = "\\pngblip";
    } else if (bytes.startsWith("\xff\xd8\xff")) {
        kind = "\\jpegblip";
    } else {
        // Any other picture is written as PNG; one that does not decode is left out.
        if (!image.loadFromData(bytes))
            return;
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        kind = "\\pngblip";
    }
    QSize shown = item.pictureSize;
    // Without a usable stored size the picture's own pixel size is taken. PNG and JPEG bytes are
    // decoded only for this; a converted picture is already in image.
    if (!shown.isValid() || shown.isEmpty()) {
        if (image.isNull())
            image.loadFromData(bytes);
        shown = image.size();
    }
    // Still empty means the bytes did not decode, and the picture is left out before anything of
    // it reaches the body.
    if (shown.isEmpty())
        return;
    // The goal size is in twips: 200 pixels wide becomes 3000, a little over two inches.
    m_body += "{\\pict" + kind + "\\picw" + QByteArray::number(shown.width()) + "\\pich"
        + QByteArray::number(shown.height()) + "\\picwgoal"
        + QByteArray::number(shown.width() * kTwipsPerPixel) + "\\pichgoal"
        + QByteArray::number(shown.height() * kTwipsPerPixel) + '\n';
    const QByteArray hex = bytes.toHex();
    // Breaks the hex into lines of 128 digits, 64 picture bytes each; readers ignore line ends
    // inside picture data. 100 bytes make one line of 128 digits and one of 72.
    for (qsizetype at = 0; at < hex.size(); at += 128) {
        m_body += hex.mid(at, 128);
        m_body += '\n';
    }
    m_body += '}';
}

void Writer::item(const NoteItem &item, bool insideFootnote)
{
    switch (item.kind) {
    case NoteItem::Kind::Text:
        // The braces keep the run's properties from leaking into the next run, and the space
        // separates the last control word from the text.
        m_body += '{' + runProperties(item.format) + ' ' + rtf::text(item.text) + '}';
        break;
    case NoteItem::Kind::NoteReference:
        if (insideFootnote)
            m_body += '{' + runProperties(item.format) + "\\chftn}";
        break;
    case NoteItem::Kind::Footnote:
        if (insideFootnote)
            break; // a footnote holds no footnote
        // The first group puts the automatic number into the running text, and \footnote must
        // follow it directly to be tied to that spot. The number inside the note comes from its
        // own NoteReference item.
        m_body += '{' + runProperties(item.format) + "\\chftn}{\\footnote";
        paragraphs(item.footnote, true);
        m_body += '}';
        break;
    case NoteItem::Kind::Picture:
        picture(item);
        break;
    }
}

void Writer::paragraphs(const std::vector<NoteParagraph> &list, bool insideFootnote)
{
    for (size_t p = 0; p < list.size(); ++p) {
        paragraphProperties(list[p]);
        for (const NoteItem &it : list[p].items)
            item(it, insideFootnote);
        // A footnote's last paragraph ends with \par too: without it LibreOffice drops that
        // paragraph's properties and sets a right-to-left footnote left to right.
        m_body += "\\par\n";
    }
}

QByteArray Writer::document(const NoteDocument &note, const QString &headerLine)
{
    const NoteCharFormat headerFormat = defaultNoteCharFormat();
    // Goes into the body ahead of the paragraphs, so its font and colour are entered in the tables
    // like those of any run.
    m_body += "{\\header\\pard\\plain\\qr\\ri0\\rtlpar {" + runProperties(headerFormat) + ' '
        + rtf::text(headerLine) + "}\\par}\n";
    paragraphs(note.paragraphs, false);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1256\\deff0\\uc1\n";
    // Both tables are complete only now, after the header and all paragraphs have asked for their
    // indexes.
    out += m_fonts.group() + '\n';
    out += m_colours.group() + '\n';
    // The comment's CR LF is written as two hex escapes, since a raw line end would be ignored:
    // the first section is the text before the CR, the second everything after the LF.
    out += "{\\info{\\title " + rtf::text(documentTitle()) + "}{\\author "
        + rtf::text(documentAuthor()) + "}{\\doccomm "
        + rtf::text(documentComments().section(QLatin1Char('\r'), 0, 0))
        + "\\'0d\\'0a" + rtf::text(documentComments().section(QLatin1Char('\n'), 1)) + "}}\n";
    out += "\\paperw" + QByteArray::number(kPaperWidth) + "\\paperh"
        + QByteArray::number(kPaperHeight) + "\\margl" + QByteArray::number(kMargin)
        + "\\margr" + QByteArray::number(kMargin) + "\\margt" + QByteArray::number(kMargin)
        + "\\margb" + QByteArray::number(kMargin) + "\\headery"
        + QByteArray::number(kHeaderFromEdge) + "\\fet0\\ftnbj\\ftnrstcont\\ftnnar\n";
    if (note.layout.background) {
        // The page colour, as Word keeps it: a shape whose fill is BGR.
        const NoteRgb rgb = *note.layout.background;
        // Swaps the outer bytes: 0x112233 becomes 0x332211, written in decimal as 3351057.
        const quint32 bgr = ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
        out += "\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv "
            + QByteArray::number(bgr) + "}}{\\sp{\\sn fFilled}{\\sv 1}}}}}\n";
    }
    out += "\\sectd\\rtlsect\n";
    out += m_body;
    out += '}';
    return rtf::correctForRightToLeft(out);
}

} // namespace

QString documentTitle()
{
    return QStringLiteral("Ruvo Document");
}

QString documentAuthor()
{
    return QStringLiteral("Ruvo");
}

QString documentComments()
{
    return QStringLiteral("This Document Created with\r\n"
                          "Tavu Publisher (Dependent Tavu R&T Institution).");
}

QString pageHeaderLine()
{
    return QStringLiteral("کتابخانه الکترونیکی انتشارات تاوو (وابسته به نیلوند)");
}

QByteArray write(const NoteDocument &document, const QString &headerLine)
{
    return Writer().document(document, headerLine);
}

} // namespace notertf
