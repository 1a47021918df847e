/*
 * Builds note items, supplies the default formats and reads a document's footnotes and plain text.
 * Footnote numbers are counted while walking the body's paragraphs and items in order, so
 * `footnotesInOrder()` and `plainText()` must visit them in the same order to agree. A footnote's
 * own paragraphs are not entered by either walk; `notePlainText()` renders them, given the number
 * from outside.
 */
#include "notes/core/notedocument.h"

NoteItem NoteItem::textRun(const QString &text, const NoteCharFormat &format)
{
    NoteItem item;
    item.kind = Kind::Text;
    item.format = format;
    item.text = text;
    return item;
}

NoteItem NoteItem::noteReference(const NoteCharFormat &format)
{
    NoteItem item;
    item.kind = Kind::NoteReference;
    item.format = format;
    return item;
}

NoteItem NoteItem::newFootnote(const NoteCharFormat &numberFormat,
                               const std::vector<NoteParagraph> &paragraphs)
{
    NoteItem item;
    item.kind = Kind::Footnote;
    item.format = numberFormat;
    item.footnote = paragraphs;
    // A footnote has at least one paragraph, which `front()` below relies on.
    if (item.footnote.empty())
        item.footnote.push_back(NoteParagraph{defaultNoteParagraphFormat(), false, {}});
    auto &first = item.footnote.front().items;
    // The reference is added only when the text does not already start with one, so a caller may
    // pass its own, in its own format, without the number showing twice.
    if (first.empty() || first.front().kind != Kind::NoteReference)
        first.insert(first.begin(), noteReference(numberFormat));
    return item;
}

NoteItem NoteItem::pictureItem(const QByteArray &encoded, QSize shownSize)
{
    NoteItem item;
    item.kind = Kind::Picture;
    item.picture = encoded;
    item.pictureSize = shownSize;
    return item;
}

// Defined here and not in the class because comparing the footnote vectors needs NoteParagraph to
// be a complete type.
bool NoteItem::operator==(const NoteItem &o) const
{
    return kind == o.kind && format == o.format && text == o.text && footnote == o.footnote
           && picture == o.picture && pictureSize == o.pictureSize;
}

NoteCharFormat defaultNoteCharFormat()
{
    NoteCharFormat format;
    format.family = QStringLiteral("Times New Roman");
    format.pointSize = 12;
    format.rightToLeft = true;
    return format;
}

NoteParagraphFormat defaultNoteParagraphFormat()
{
    NoteParagraphFormat format;
    format.alignment = NoteAlignment::Right;
    format.rightToLeft = true;
    return format;
}

// Paragraphs without items do not count as content: a document of three empty lines is empty,
// while one holding a single picture is not.
bool NoteDocument::isEmpty() const
{
    for (const NoteParagraph &p : paragraphs) {
        if (!p.items.empty())
            return false;
    }
    return true;
}

// With a footnote as the second item of paragraph 0 and another as the first item of paragraph 2,
// the result is {0, 1} and {2, 0}, shown as numbers 1 and 2.
std::vector<NoteFootnotePlace> footnotesInOrder(const NoteDocument &document)
{
    std::vector<NoteFootnotePlace> places;
    for (int p = 0; p < int(document.paragraphs.size()); ++p) {
        const auto &items = document.paragraphs[size_t(p)].items;
        for (int i = 0; i < int(items.size()); ++i) {
            if (items[size_t(i)].kind == NoteItem::Kind::Footnote)
                places.push_back({p, i});
        }
    }
    return places;
}

namespace {

QString numberMark(int number)
{
    return QLatin1Char('[') + QString::number(number) + QLatin1Char(']');
}

} // namespace

// Every reference in these paragraphs shows the same number, that of the footnote owning them.
// Footnote and picture items add no characters.
QString notePlainText(const std::vector<NoteParagraph> &paragraphs, int footnoteNumber)
{
    QString out;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        // The break goes before each paragraph but the first, so the text has no closing line
        // break; an empty paragraph still adds its line.
        if (p > 0)
            out += QLatin1Char('\n');
        for (const NoteItem &item : paragraphs[p].items) {
            if (item.kind == NoteItem::Kind::Text)
                out += item.text;
            else if (item.kind == NoteItem::Kind::NoteReference)
                out += numberMark(footnoteNumber);
        }
    }
    return out;
}

QString NoteDocument::plainText() const
{
    QString out;
    int number = 0;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        if (p > 0)
            out += QLatin1Char('\n');
        for (const NoteItem &item : paragraphs[p].items) {
            // The counter is raised before use, so the first footnote shows [1], and it runs on
            // across paragraphs.
            if (item.kind == NoteItem::Kind::Text)
                out += item.text;
            else if (item.kind == NoteItem::Kind::Footnote)
                out += numberMark(++number);
        }
    }
    return out;
}
