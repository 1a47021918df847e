/*
 * Converts a note between its stored model and an editable QTextDocument, in both directions, and
 * paints the footnote numbers, which are not part of the text. Filling runs through prepare, which
 * clears the document and installs the painter, and then fillBlocks and insertItems, which write
 * at one moving cursor. Reading walks blocks and fragments and sorts each fragment by its format
 * into picture, footnote, note reference or text. Both directions rely on the same user properties
 * of the formats, so a change to what one side writes needs the matching change on the side that
 * reads.
 */
#include "notes/core/notetextdocument.h"

#include "data/persiandigits.h"
#include "notes/core/notestoredform.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

namespace {

// An empty mapper would throw when called, so it is tested first and the family then passes
// through unchanged.
QString mapped(const FamilyMapper &displayFamily, const QString &family)
{
    return displayFamily ? displayFamily(family) : family;
}

// The stored colour holds red, green and blue in its low 24 bits; the alpha byte is forced to
// opaque, so 0x102030 becomes 0xff102030. fromColor masks that byte off again.
QColor toColor(NoteRgb rgb) { return QColor::fromRgb(QRgb(rgb | 0xff000000u)); }
NoteRgb fromColor(const QColor &c) { return NoteRgb(c.rgb() & 0xffffff); }

// Gives no value both for a format without a background and for one whose brush paints nothing.
// Without the second test such a brush would be read as a real colour.
std::optional<NoteRgb> backgroundOf(const QTextFormat &format)
{
    if (!format.hasProperty(QTextFormat::BackgroundBrush))
        return std::nullopt;
    const QBrush brush = format.background();
    if (brush.style() == Qt::NoBrush)
        return std::nullopt;
    return fromColor(brush.color());
}

QTextBlockFormat toBlockFormat(const NoteParagraph &p)
{
    QTextBlockFormat f;
    const NoteParagraphFormat &pf = p.format;
    switch (pf.alignment) {
    // AlignAbsolute keeps left on the left in a right-to-left paragraph too, where Qt would
    // otherwise mirror it. fromTextBlockFormat looks for the same flag on the way back.
    case NoteAlignment::Left: f.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case NoteAlignment::Right: f.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case NoteAlignment::Center: f.setAlignment(Qt::AlignHCenter); break;
    case NoteAlignment::Justify: f.setAlignment(Qt::AlignJustify); break;
    }
    f.setLineHeight(pf.lineSpacing, QTextBlockFormat::ProportionalHeight);
    if (pf.background)
        f.setBackground(toColor(*pf.background));
    f.setLayoutDirection(pf.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (p.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return f;
}

} // namespace

NoteParagraphFormat fromTextBlockFormat(const QTextBlockFormat &f)
{
    NoteParagraphFormat pf;
    // An automatic direction counts as right to left, since the test is for anything other than an
    // explicit left to right.
    pf.rightToLeft = f.layoutDirection() != Qt::LeftToRight;
    const Qt::Alignment a = f.alignment();
    if (a & Qt::AlignJustify)
        pf.alignment = NoteAlignment::Justify;
    else if (a & Qt::AlignHCenter)
        pf.alignment = NoteAlignment::Center;
    else {
        // Without AlignAbsolute, left and right are the paragraph's leading and trailing sides.
        bool right = a & Qt::AlignRight;
        // For example, AlignRight without AlignAbsolute in a right-to-left paragraph means the
        // trailing side, so right flips to false and the result is Left. With the flag set,
        // nothing flips.
        if (!(a & Qt::AlignAbsolute) && pf.rightToLeft)
            right = !right;
        pf.alignment = right ? NoteAlignment::Right : NoteAlignment::Left;
    }
    // Other line height types are not percentages, so they leave the spacing at the model's
    // default. Adding 0.5 before the cut to int rounds: 149.6 gives 150.
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        pf.lineSpacing = std::clamp(int(f.lineHeight() + 0.5), NoteParagraphFormat::kMinLineSpacing,
                                    NoteParagraphFormat::kMaxLineSpacing);
    pf.background = backgroundOf(f);
    return pf;
}

namespace {

// footnoteParagraphs is the reverse and expects exactly this shape, one paragraph with one item.
// The look of the number is not in these bytes; the character format of the footnote's object
// carries it.
QByteArray footnoteBytes(const std::vector<NoteParagraph> &paragraphs)
{
    // Kept as a stored note whose one paragraph holds the footnote, so that the note reference
    // stays where the stored form allows it.
    NoteDocument holder;
    NoteItem item;
    item.kind = NoteItem::Kind::Footnote;
    item.footnote = paragraphs;
    holder.paragraphs.push_back(NoteParagraph{defaultNoteParagraphFormat(), false, {item}});
    return writeStoredNote(holder);
}

// The name comes from the content, so the same picture used twice shares one image resource, and
// NoteTextDocument::loadResource can find the bytes again by comparing names.
QString pictureName(const QByteArray &bytes)
{
    return QStringLiteral("ruvo-picture:")
           + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

void insertItems(QTextCursor &cursor, const NoteParagraph &p, const FamilyMapper &displayFamily)
{
    QTextDocument *doc = cursor.document();
    for (const NoteItem &item : p.items) {
        switch (item.kind) {
        case NoteItem::Kind::Text: {
            // A run never breaks its paragraph: stray paragraph breaks become line breaks.
            QString text = item.text;
            // insertText starts a new block at a paragraph break, which would split one stored
            // paragraph in two and put the remaining items in the wrong one.
            text.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            text.replace(QLatin1Char('\r'), QChar::LineSeparator);
            // A bare object character in a text run has no object type behind it. Reading strips
            // such characters from text as well, so the text agrees in both directions.
            text.remove(QChar::ObjectReplacementCharacter);
            cursor.insertText(text, toTextCharFormat(item.format, displayFamily));
            break;
        }
        case NoteItem::Kind::Footnote:
            // The object type in the format is what makes this character a footnote. Neighbouring
            // objects with equal formats can end up in one fragment, which is why reading counts
            // characters rather than fragments.
            cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                              footnoteObjectFormat(item.format, item.footnote, displayFamily));
            break;
        case NoteItem::Kind::NoteReference: {
            QTextCharFormat f = toTextCharFormat(item.format, displayFamily);
            f.setObjectType(kNoteReferenceObject);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
            break;
        }
        case NoteItem::Kind::Picture: {
            const QImage image = QImage::fromData(item.picture);
            if (image.isNull())
                break; // undecodable: dropped, the rest of the note stays
            const QString name = pictureName(item.picture);
            // The image is registered before it is inserted so that the layout can find it by
            // name. The encoded bytes travel in the format, and pictureFrom takes them from there
            // without encoding the picture again.
            doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
            QTextImageFormat f;
            f.setName(name);
            f.setWidth(item.pictureSize.width());
            f.setHeight(item.pictureSize.height());
            f.setProperty(kPictureBytes, item.picture);
            cursor.insertImage(f);
            break;
        }
        }
    }
}

// Expects a document just cleared by prepare, which still holds one empty block. An empty list
// leaves that block in place, and it reads back as one empty paragraph.
void fillBlocks(QTextDocument &doc, const std::vector<NoteParagraph> &paragraphs,
                const FamilyMapper &displayFamily)
{
    QTextCursor cursor(&doc);
    bool first = true;
    for (const NoteParagraph &p : paragraphs) {
        const QTextCharFormat start = p.items.empty()
            ? toTextCharFormat(defaultNoteCharFormat(), displayFamily)
            : toTextCharFormat(p.items.front().format, displayFamily);
        // The first paragraph takes over the existing block and the others add their own: three
        // paragraphs make one setBlockFormat and two insertBlock calls. Inserting for the first as
        // well would leave an empty paragraph at the top.
        if (first)
            cursor.setBlockFormat(toBlockFormat(p));
        else
            cursor.insertBlock(toBlockFormat(p), start);
        // The block's own character format gives an empty paragraph its font and height, as it has
        // no text to carry them.
        cursor.setBlockCharFormat(start);
        first = false;
        insertItems(cursor, p, displayFamily);
    }
}

// Must run before anything is inserted, because it clears the document. The default font set here
// is also the one fromTextCharFormat falls back to when the document is read.
void prepare(QTextDocument &doc, const FamilyMapper &displayFamily)
{
    doc.clear();
    QFont font(mapped(displayFamily, defaultNoteCharFormat().family));
    font.setPointSize(defaultNoteCharFormat().pointSize);
    doc.setDefaultFont(font);
    QTextOption option = doc.defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    doc.setDefaultTextOption(option);
    // Registered before the text arrives, so that footnotes and note references have a handler
    // when they are first laid out.
    registerNoteObjects(doc);
}

// Prefers the encoded bytes in the format. An image without them, such as one inserted by other
// code, is encoded as PNG from the document's resource. If there is no image either, the item has
// empty bytes and a size of 1 by 1.
NoteItem pictureFrom(const QTextDocument &doc, const QTextImageFormat &f)
{
    QByteArray bytes = f.property(kPictureBytes).toByteArray();
    const QImage image = qvariant_cast<QImage>(doc.resource(QTextDocument::ImageResource, QUrl(f.name())));
    if (bytes.isEmpty() && !image.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QSize shown(int(f.width() + 0.5), int(f.height() + 0.5));
    // A format without a usable width and height falls back to the image's own pixel size. The cap
    // below applies to each side separately.
    if (shown.width() <= 0 || shown.height() <= 0)
        shown = image.isNull() ? QSize(1, 1) : image.size();
    return NoteItem::pictureItem(bytes, shown.boundedTo(QSize(kMaxNotePictureSide, kMaxNotePictureSide)));
}

} // namespace

QTextCharFormat toTextCharFormat(const NoteCharFormat &format, const FamilyMapper &displayFamily)
{
    QTextCharFormat f;
    f.setFontFamilies({mapped(displayFamily, format.family)});
    f.setFontPointSize(format.pointSize);
    f.setForeground(toColor(format.color));
    if (format.background)
        f.setBackground(toColor(*format.background));
    f.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(format.italic);
    f.setFontUnderline(format.underline);
    f.setFontStrikeOut(format.strikeOut);
    // Kept as a user property on each run. fromTextCharFormat reads it back, and numberText uses
    // it to choose the digits.
    f.setProperty(kCharRightToLeft, format.rightToLeft);
    if (format.superscript)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    return f;
}

// The family comes back as the document has it; no displayFamily mapping is undone here. Colour,
// italic, underline and strike-out do not consult the default font: an unset colour is black and
// the others are off.
NoteCharFormat fromTextCharFormat(const QTextCharFormat &f, const QFont &defaultFont)
{
    NoteCharFormat format;
    const QStringList families = f.fontFamilies().toStringList();
    format.family = families.isEmpty() ? defaultFont.family() : families.first();
    const qreal points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                    : defaultFont.pointSizeF();
    // Rounds to whole points, so 10.5 becomes 11. A default font sized in pixels reports -1
    // points, which the lower bound turns into 1.
    format.pointSize = std::clamp(int(points + 0.5), 1, NoteCharFormat::kMaxPointSize);
    format.color = f.hasProperty(QTextFormat::ForegroundBrush)
                       && f.foreground().style() != Qt::NoBrush
                   ? fromColor(f.foreground().color())
                   : 0x000000;
    format.background = backgroundOf(f);
    // Weights from DemiBold up count as bold, and toTextCharFormat writes them back as Bold, so
    // intermediate weights do not survive a round trip.
    format.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold
                                                          : defaultFont.bold();
    format.italic = f.fontItalic();
    format.underline = f.fontUnderline();
    format.strikeOut = f.fontStrikeOut();
    // A run without the property, for instance one made by other code, counts as right to left.
    format.rightToLeft = !f.hasProperty(kCharRightToLeft) || f.boolProperty(kCharRightToLeft);
    format.superscript = f.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    return format;
}

QTextCharFormat footnoteObjectFormat(const NoteCharFormat &numberFormat,
                                     const std::vector<NoteParagraph> &paragraphs,
                                     const FamilyMapper &displayFamily)
{
    QTextCharFormat f = toTextCharFormat(numberFormat, displayFamily);
    f.setObjectType(kFootnoteObject);
    f.setProperty(kFootnoteContent, footnoteBytes(paragraphs));
    return f;
}

// Changes only the format object passed in. The document shows the new content once the caller
// applies that format to the footnote's character.
void setFootnoteParagraphs(QTextCharFormat &footnoteFormat, const std::vector<NoteParagraph> &paragraphs)
{
    footnoteFormat.setProperty(kFootnoteContent, footnoteBytes(paragraphs));
}

// Returns an empty list when the bytes cannot be read or do not have the one-paragraph, one-item
// shape that footnoteBytes writes.
std::vector<NoteParagraph> footnoteParagraphs(const QTextFormat &footnoteFormat)
{
    const NoteReadResult read = readStoredNote(footnoteFormat.property(kFootnoteContent).toByteArray());
    if (!read.ok() || read.document.paragraphs.size() != 1
        || read.document.paragraphs.front().items.size() != 1)
        return {};
    return read.document.paragraphs.front().items.front().footnote;
}

void fillTextDocument(QTextDocument &doc, const NoteDocument &note, const FamilyMapper &displayFamily)
{
    prepare(doc, displayFamily);
    // Margins and page colour are held by the root frame, and noteFromTextDocument reads them back
    // from there.
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setLeftMargin(note.layout.leftMargin);
    frame.setTopMargin(note.layout.topMargin);
    frame.setRightMargin(note.layout.rightMargin);
    frame.setBottomMargin(note.layout.bottomMargin);
    if (note.layout.background)
        frame.setBackground(toColor(*note.layout.background));
    else
        frame.clearBackground();
    doc.rootFrame()->setFrameFormat(frame);
    fillBlocks(doc, note.paragraphs, displayFamily);
    // Filling the document is itself recorded as editing. Clearing the history keeps undo from
    // emptying the note, and resetting the modified flag last marks the loaded state as unchanged.
    doc.clearUndoRedoStacks();
    doc.setModified(false);
}

void fillTextDocument(QTextDocument &doc, const std::vector<NoteParagraph> &paragraphs,
                      int footnoteNumber, const FamilyMapper &displayFamily)
{
    prepare(doc, displayFamily);
    // Set before the text goes in, because numberText reads it as soon as a note reference is
    // measured.
    doc.setProperty(kFootnoteNumberProperty, footnoteNumber);
    fillBlocks(doc, paragraphs, displayFamily);
    doc.clearUndoRedoStacks();
    doc.setModified(false);
}

// Each block gives one paragraph, empty blocks included, so blank lines survive. The order of the
// format tests matters: pictures and the two note objects are recognised first, and the last
// branch treats what remains as text.
std::vector<NoteParagraph> paragraphsFromTextDocument(const QTextDocument &doc)
{
    std::vector<NoteParagraph> paragraphs;
    const QFont defaultFont = doc.defaultFont();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        NoteParagraph p;
        p.format = fromTextBlockFormat(block.blockFormat());
        // Tests a single bit of the policy; a break set to come after the block is not carried
        // over.
        p.pageBreakBefore = block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const QString text = fragment.text();
            if (f.isImageFormat()) {
                // One picture per object character of the fragment.
                for (QChar c : text) {
                    if (c == QChar::ObjectReplacementCharacter)
                        p.items.push_back(pictureFrom(doc, f.toImageFormat()));
                }
            } else if (f.objectType() == kFootnoteObject) {
                const NoteCharFormat number = fromTextCharFormat(f, defaultFont);
                // Decoded once for the fragment and copied into each of its footnotes. If decoding
                // gives nothing, the footnote stays as an item without paragraphs, so the
                // numbering of the others does not shift.
                const auto content = footnoteParagraphs(f);
                for (int i = 0; i < text.size(); ++i) {
                    NoteItem item;
                    item.kind = NoteItem::Kind::Footnote;
                    item.format = number;
                    item.footnote = content;
                    p.items.push_back(item);
                }
            } else if (f.objectType() == kNoteReferenceObject) {
                for (int i = 0; i < text.size(); ++i)
                    p.items.push_back(NoteItem::noteReference(fromTextCharFormat(f, defaultFont)));
            } else {
                QString run = text;
                // Objects of other kinds have no place in a note. A fragment made up only of them
                // yields an empty run, which is not added.
                run.remove(QChar::ObjectReplacementCharacter);
                if (!run.isEmpty())
                    p.items.push_back(NoteItem::textRun(run, fromTextCharFormat(f, defaultFont)));
            }
        }
        paragraphs.push_back(std::move(p));
    }
    return paragraphs;
}

NoteDocument noteFromTextDocument(const QTextDocument &doc)
{
    NoteDocument note;
    const QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    // Rounds and then limits the margin: 19.6 becomes 20, and a negative margin becomes 0.
    note.layout.leftMargin = std::clamp(int(frame.leftMargin() + 0.5), 0, NoteLayout::kMaxMargin);
    note.layout.topMargin = std::clamp(int(frame.topMargin() + 0.5), 0, NoteLayout::kMaxMargin);
    note.layout.rightMargin = std::clamp(int(frame.rightMargin() + 0.5), 0, NoteLayout::kMaxMargin);
    note.layout.bottomMargin = std::clamp(int(frame.bottomMargin() + 0.5), 0, NoteLayout::kMaxMargin);
    note.layout.background = backgroundOf(frame);
    note.paragraphs = paragraphsFromTextDocument(doc);
    // Footnotes keep their text; a note reference outside a footnote has nothing to show.
    for (NoteParagraph &p : note.paragraphs) {
        auto &items = p.items;
        // Covers only the items directly in the body; the paragraphs inside a footnote item keep
        // their note references.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [](const NoteItem &i) { return i.kind == NoteItem::Kind::NoteReference; }),
                    items.end());
    }
    return note;
}

bool isFootnoteAt(const QTextDocument &doc, int position)
{
    if (doc.characterAt(position) != QChar::ObjectReplacementCharacter)
        return false;
    // A cursor needs a non-const document even for reading; nothing is changed through it.
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    // A cursor reports the format of the character before it, so it has to stand just after the
    // one asked about.
    c.setPosition(position + 1);
    return c.charFormat().objectType() == kFootnoteObject;
}

// Counts footnote characters up to and including position. Because the count is taken afresh on
// each call, inserting or deleting a footnote needs no renumbering.
int footnoteNumberAt(const QTextDocument &doc, int position)
{
    int number = 0;
    for (QTextBlock block = doc.begin(); block.isValid() && block.position() <= position;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() > position)
                break;
            if (fragment.charFormat().objectType() == kFootnoteObject)
                number += std::min(fragment.length(), position - fragment.position() + 1);
        }
    }
    return number;
}

// Call it with no selection: the returned position is read before the insertion, and text replaced
// by the insertion would shift it.
int insertNewFootnote(QTextCursor &cursor)
{
    const QTextDocument *doc = cursor.document();
    NoteCharFormat number = fromTextCharFormat(cursor.charFormat(), doc->defaultFont());
    number.superscript = true;
    NoteCharFormat plain = defaultNoteCharFormat();
    const QStringList families = cursor.charFormat().fontFamilies().toStringList();
    if (!families.isEmpty() && plain.family == number.family)
        plain.family = families.first();
    NoteParagraph first{defaultNoteParagraphFormat(), false,
                        {NoteItem::noteReference(number), NoteItem::textRun(QStringLiteral(". "), plain)}};
    const QTextCharFormat before = cursor.charFormat();
    QTextCharFormat objectFormat = footnoteObjectFormat(number, {first});
    // The number keeps the family the editor shows.
    if (!families.isEmpty())
        objectFormat.setFontFamilies(families);
    const int position = cursor.position();
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), objectFormat);
    // Without this the cursor would keep the object format, and text typed next through it would
    // become part of a footnote object.
    cursor.setCharFormat(before);
    return position;
}

// ---- painting

QString NoteObjectPainter::numberText(QTextDocument *doc, int posInDocument,
                                      const QTextFormat &format) const
{
    // A footnote is counted from its place in the text, while a note reference takes the number
    // set on the document that holds it. Without that property the number is 0.
    int number = 0;
    if (format.objectType() == kFootnoteObject)
        number = footnoteNumberAt(*doc, posInDocument);
    else
        number = doc->property(kFootnoteNumberProperty).toInt();
    // A missing direction means right to left, the same default as in fromTextCharFormat, and
    // gives Persian digits.
    if (!format.hasProperty(kCharRightToLeft) || format.boolProperty(kCharRightToLeft))
        return persianNumber(number);
    return QString::number(number);
}

namespace {

// Numbers are drawn at 70 percent of the run's size, so 20 points become 14. Measuring and
// painting both call this and must agree on it.
QFont numberFont(const QTextFormat &format)
{
    QFont font = format.toCharFormat().font();
    font.setPointSizeF(font.pointSizeF() * 0.7);
    return font;
}

} // namespace

// The width comes from the small font and the height from the ascent of the full one, so the
// object is as tall as the text around it and leaves room to raise the number.
QSizeF NoteObjectPainter::intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format)
{
    const QFont full = format.toCharFormat().font();
    const QFontMetricsF fullMetrics(full, doc->documentLayout()->paintDevice());
    const QFontMetricsF metrics(numberFont(format), doc->documentLayout()->paintDevice());
    return QSizeF(metrics.horizontalAdvance(numberText(doc, posInDocument, format)) + 1,
                  fullMetrics.ascent());
}

void NoteObjectPainter::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc,
                                   int posInDocument, const QTextFormat &format)
{
    const QTextCharFormat f = format.toCharFormat();
    painter->save();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        painter->fillRect(rect, f.background());
    const QFont font = numberFont(format);
    painter->setFont(font);
    painter->setPen(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : Qt::black);
    const QFontMetricsF metrics(font, painter->device());
    // drawText takes a baseline point, so the small font's ascent is added to the top of the
    // rectangle. This sets the number against the upper edge, which raises it.
    painter->drawText(QPointF(rect.left(), rect.top() + metrics.ascent()),
                      numberText(doc, posInDocument, format));
    painter->restore();
}

// Can be called repeatedly: an existing painter is found among the document's direct children and
// reused. The document owns the painter, but the handlers belong to its layout, so a document
// given a new layout needs this call again.
void registerNoteObjects(QTextDocument &doc)
{
    auto *painter = doc.findChild<NoteObjectPainter *>(QString(), Qt::FindDirectChildrenOnly);
    if (!painter)
        painter = new NoteObjectPainter(&doc);
    doc.documentLayout()->registerHandler(kFootnoteObject, painter);
    doc.documentLayout()->registerHandler(kNoteReferenceObject, painter);
}

// Qt asks here when it has no resource under the name. The formats are searched for a picture of
// that name with decodable bytes, and addResource caches the result so that the search is not
// repeated for each repaint.
QVariant NoteTextDocument::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource) {
        for (const QTextFormat &format : allFormats()) {
            if (format.isImageFormat() && format.toImageFormat().name() == name.toString()) {
                const QImage image = QImage::fromData(format.property(kPictureBytes).toByteArray());
                if (!image.isNull()) {
                    addResource(type, name, image);
                    return image;
                }
            }
        }
    }
    return QTextDocument::loadResource(type, name);
}
