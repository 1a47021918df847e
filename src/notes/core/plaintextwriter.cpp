/*
 * Turns a note into a UTF-16 text file with wrapped lines and its footnotes gathered at the end.
 * The document version of noteFile flattens each paragraph with paragraphText, which also numbers
 * and collects the footnotes, and hands both lists to the other noteFile, which wraps and encodes
 * them.
 */
#include "notes/core/plaintextwriter.h"

#include "data/persiandigits.h"

namespace plaintext {

namespace {

// Where a line of at most width units from start may end: after the last space that fits,
// else at width (moved back off a low surrogate so a pair stays whole).
int lineEnd(const QString &text, int start, int width)
{
    const int hardEnd = start + width;
    if (hardEnd >= text.size())
        return text.size();
    // Starts at hardEnd itself, so a word that exactly fills the width stays whole. With width 5,
    // "ab cdef" finds the space at 2 and the line is "ab".
    for (int i = hardEnd; i > start; --i) {
        if (text.at(i).isSpace())
            return i;
    }
    int end = hardEnd;
    // The second test leaves at least one unit on the line, so the caller moves forward even at
    // width 1.
    if (text.at(end).isLowSurrogate() && end - 1 > start)
        --end;
    return end;
}

} // namespace

// The width must be at least 1, or the loop would not advance.
QStringList wrapParagraph(const QString &paragraph, int width)
{
    QStringList lines;
    int start = 0;
    while (start < paragraph.size()) {
        const int end = lineEnd(paragraph, start, width);
        QString line = paragraph.mid(start, end - start);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines.append(line);
        start = end;
        // Spaces at a break belong to neither line, so the next one starts on a word.
        while (start < paragraph.size() && paragraph.at(start) == QLatin1Char(' '))
            ++start;
    }
    // An empty paragraph still takes up one line.
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

QString footnoteMarker(int number)
{
    return QLatin1Char('[') + persianNumber(number) + QLatin1Char(']');
}

QByteArray noteFile(const QStringList &bodyParagraphs, const QStringList &footnoteParagraphs)
{
    QStringList lines;
    for (const QString &paragraph : bodyParagraphs)
        lines += wrapParagraph(paragraph);
    if (!footnoteParagraphs.isEmpty()) {
        lines.append(QString());
        lines.append(QString(20, QChar(0x2500)));
        for (const QString &paragraph : footnoteParagraphs)
            lines += wrapParagraph(paragraph);
    }
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');

    // The byte order mark announces low byte first, as written below: U+06F1 becomes F1 06.
    QByteArray bytes("\xff\xfe", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

namespace {

// ownNumber is what note references show. Null pointers, as passed for a footnote's own text,
// leave out footnotes nested in it, so the recursion goes one level deep.
QString paragraphText(const NoteParagraph &paragraph, int ownNumber, int *footnoteCount,
                      QStringList *footnoteParagraphs)
{
    QString text;
    for (const NoteItem &item : paragraph.items) {
        switch (item.kind) {
        case NoteItem::Kind::Text:
            text += item.text;
            break;
        case NoteItem::Kind::NoteReference:
            text += footnoteMarker(ownNumber);
            break;
        case NoteItem::Kind::Footnote:
            if (footnoteParagraphs) {
                const int number = ++*footnoteCount;
                text += footnoteMarker(number);
                for (const NoteParagraph &own : item.footnote)
                    footnoteParagraphs->append(paragraphText(own, number, nullptr, nullptr));
            }
            break;
        case NoteItem::Kind::Picture:
            break;
        }
    }
    return text;
}

} // namespace

QByteArray noteFile(const NoteDocument &document)
{
    QStringList body;
    QStringList footnotes;
    // Shared by all paragraphs, so numbering runs on through the note.
    int count = 0;
    for (const NoteParagraph &paragraph : document.paragraphs)
        body.append(paragraphText(paragraph, 0, &count, &footnotes));
    return noteFile(body, footnotes);
}

} // namespace plaintext
