/*
 * Lays a note out for paper and paints the result page by page. The constructor builds separate
 * text documents for the header, the body and the footnotes, recording where footnote markers and
 * forced breaks stand in the body, and then paginate cuts body and footnotes between lines into
 * page records. Painting follows those records: it draws the header, one slice of the body and the
 * footnote slices at the foot. The marker positions, footnote documents and line bottoms run in
 * parallel, with footnote number n at index n - 1.
 */
#include "notes/core/noteprintlayout.h"

#include "notes/core/plaintextwriter.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <deque>

namespace {

// Footnote numbers as the printed page shows them: Persian digits.
QString printedNumber(int number)
{
    // Takes the marker of the plain text form and drops its first and last character, so the
    // marker must have one framing character at either end.
    return plaintext::footnoteMarker(number).mid(1).chopped(1);
}

QColor colourOf(NoteRgb rgb)
{
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

// Writes paragraphs into one fresh document through a cursor that moves on with the inserted
// content. The font mapping is held by reference and must outlive the builder.
class DocumentBuilder
{
public:
    DocumentBuilder(QTextDocument *document, const NotePrintLayout::FontMapping &fonts)
        : m_document(document), m_cursor(document), m_fonts(fonts)
    {
    }

    // ownNumber is the number a note reference shows (inside a footnote); markers, when given,
    // receives the body position of each footnote's marker.
    void paragraphs(const std::vector<NoteParagraph> &list, int ownNumber,
                    std::vector<int> *markers, std::vector<const NoteItem *> *footnotes,
                    std::vector<int> *breaks)
    {
        for (size_t p = 0; p < list.size(); ++p) {
            const NoteParagraph &paragraph = list[p];
            // A new document already has one empty block; the first paragraph takes it over, since
            // inserting another would leave a blank line on top.
            if (p == 0)
                m_cursor.setBlockFormat(blockFormat(paragraph.format));
            else
                m_cursor.insertBlock(blockFormat(paragraph.format));
            // The cursor stands at the new block's start, the position paginate later compares
            // with block.position(). A break before the first paragraph is ignored, as nothing
            // precedes it.
            if (paragraph.pageBreakBefore && breaks && p > 0)
                breaks->push_back(m_cursor.position());
            for (const NoteItem &item : paragraph.items) {
                switch (item.kind) {
                case NoteItem::Kind::Text:
                    m_cursor.insertText(item.text, charFormat(item.format));
                    break;
                case NoteItem::Kind::NoteReference:
                    m_cursor.insertText(printedNumber(ownNumber), charFormat(item.format));
                    break;
                case NoteItem::Kind::Footnote:
                    // Inside a footnote there is no marker list, so a nested footnote is dropped.
                    // When markers is given, footnotes must be given as well.
                    if (!markers)
                        break;
                    // The position is taken before the number is inserted and so points at its
                    // first digit; adding it first also makes the list's size the footnote's
                    // number, 1 for the first.
                    markers->push_back(m_cursor.position());
                    footnotes->push_back(&item);
                    m_cursor.insertText(printedNumber(int(markers->size())),
                                        charFormat(item.format));
                    break;
                case NoteItem::Kind::Picture:
                    picture(item);
                    break;
                }
            }
        }
    }

private:
    QTextBlockFormat blockFormat(const NoteParagraphFormat &format) const
    {
        QTextBlockFormat block;
        switch (format.alignment) {
        case NoteAlignment::Left:
            // AlignAbsolute keeps left as left; without it Qt swaps the two sides in a
            // right-to-left paragraph.
            block.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
            break;
        case NoteAlignment::Right:
            block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
            break;
        case NoteAlignment::Center:
            block.setAlignment(Qt::AlignHCenter);
            break;
        case NoteAlignment::Justify:
            block.setAlignment(Qt::AlignJustify);
            break;
        }
        block.setLayoutDirection(format.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        block.setLineHeight(format.lineSpacing, QTextBlockFormat::ProportionalHeight);
        if (format.background)
            block.setBackground(colourOf(*format.background));
        return block;
    }

    QTextCharFormat charFormat(const NoteCharFormat &format) const
    {
        QTextCharFormat chars;
        chars.setFontFamilies({m_fonts ? m_fonts(format.family) : format.family});
        chars.setFontPointSize(qBound(1, format.pointSize, NoteCharFormat::kMaxPointSize));
        chars.setForeground(colourOf(format.color));
        if (format.background)
            chars.setBackground(colourOf(*format.background));
        chars.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
        chars.setFontItalic(format.italic);
        chars.setFontUnderline(format.underline);
        chars.setFontStrikeOut(format.strikeOut);
        if (format.superscript)
            chars.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        return chars;
    }

    void picture(const NoteItem &item)
    {
        QImage image;
        if (!image.loadFromData(item.picture))
            return; // a picture that does not decode is left out of the page
        const QString name = QStringLiteral("picture%1").arg(++m_pictures);
        m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        const QSize shown = item.pictureSize.isValid() ? item.pictureSize : image.size();
        format.setWidth(shown.width());
        format.setHeight(shown.height());
        m_cursor.insertImage(format);
    }

    QTextDocument *m_document;
    QTextCursor m_cursor;
    const NotePrintLayout::FontMapping &m_fonts;
    int m_pictures = 0;
};

std::unique_ptr<QTextDocument> newDocument(QPaintDevice *device, qreal width)
{
    auto document = std::make_unique<QTextDocument>();
    // Measuring against the target device puts line heights and widths in its units, which the
    // cuts and the painting rely on. The margin goes to zero so that text starts at the edge of
    // the printable area.
    document->documentLayout()->setPaintDevice(device);
    document->setDocumentMargin(0);
    document->setTextWidth(width);
    return document;
}

} // namespace

NotePrintLayout::NotePrintLayout(const NoteDocument &note, const QString &headerLine,
                                 QPagedPaintDevice *device, FontMapping fonts)
    : m_paper(0, 0, device->width(), device->height())
{
    const qreal width = m_paper.width();
    // Device units in a millimetre: at 600 dpi about 23.6, which makes the 4 mm gaps about 94.
    const qreal millimetre = device->logicalDpiY() / 25.4;

    m_header = newDocument(device, width);
    {
        QTextCursor cursor(m_header.get());
        QTextBlockFormat block;
        block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        block.setLayoutDirection(Qt::RightToLeft);
        cursor.setBlockFormat(block);
        QTextCharFormat chars;
        const QString family = QStringLiteral("B Lotus");
        chars.setFontFamilies({fonts ? fonts(family) : family});
        chars.setFontPointSize(12);
        chars.setFontUnderline(true);
        cursor.insertText(headerLine, chars);
    }
    m_headerHeight = m_header->size().height() + 4 * millimetre;
    m_footnoteGap = 4 * millimetre;

    m_body = newDocument(device, width);
    // The body is built before the footnotes because that pass finds them, in marker order. The
    // pointers lead into the note and are used just until the constructor ends.
    std::vector<const NoteItem *> footnotes;
    DocumentBuilder(m_body.get(), fonts)
        .paragraphs(note.paragraphs, 0, &m_markerPositions, &footnotes, &m_breaksBefore);
    for (size_t k = 0; k < footnotes.size(); ++k) {
        auto footnote = newDocument(device, width);
        DocumentBuilder(footnote.get(), fonts)
            .paragraphs(footnotes[k]->footnote, int(k) + 1, nullptr, nullptr, nullptr);
        m_footnotes.push_back(std::move(footnote));
    }
    paginate();
}

// Defined here, where QTextDocument is a complete type, as the unique_ptr members need for
// deletion.
NotePrintLayout::~NotePrintLayout() = default;

namespace {

// The bottoms of a laid-out document's lines, top to bottom: the heights where it may be cut.
std::vector<qreal> lineBottoms(QTextDocument *document)
{
    std::vector<qreal> bottoms;
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            bottoms.push_back(box.top() + line.y() + line.height());
        }
    }
    // Closing the list with the full height keeps it from being empty and makes its last value
    // reach the document's end; paginate relies on both through front() and back().
    const qreal whole = document->size().height();
    if (bottoms.empty() || bottoms.back() < whole)
        bottoms.push_back(whole);
    return bottoms;
}

// Draws the part of a laid-out document between two of its heights at the painter's height y.
void drawSlice(QPainter *painter, QTextDocument *document, qreal top, qreal bottom, qreal y,
               qreal width)
{
    if (bottom <= top)
        return; // an empty clip would draw the whole document
    painter->save();
    // Moves height top of the document to y on the page: a slice from 500 to 800 drawn at 100 is
    // shifted by -400.
    painter->translate(0, y - top);
    const QRectF visible(0, top, width, bottom - top);
    painter->setClipRect(visible);
    // The layout draws every line that touches its clip, also the lines just before and after
    // the slice, which would then be in the printed file though clipped from sight; a clip a
    // little inside leaves them out.
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = visible.adjusted(0, 0.5, 0, -0.5);
    context.palette.setColor(QPalette::Text, Qt::black);
    document->documentLayout()->draw(painter, context);
    painter->restore();
}

} // namespace

// Places the body line by line and gives the foot as much footnote text as the space below allows;
// body, foot and gap share bodyHeight. Between lines, footFull means footnote text is still
// waiting, so the next body line has to open a new page.
void NotePrintLayout::paginate()
{
    for (const auto &footnote : m_footnotes)
        m_footnoteLineBottoms.push_back(lineBottoms(footnote.get()));

    const qreal bodyHeight = m_paper.height() - m_headerHeight;
    QAbstractTextDocumentLayout *layout = m_body->documentLayout();

    Page page;
    bool pageHasLines = false;
    qreal footHeight = 0;              // of the page's foot, with the gap above it
    std::deque<FootnoteSlice> waiting; // footnote text that has not found room yet

    auto footnoteEnd = [&](int number) { return m_footnoteLineBottoms[size_t(number - 1)].back(); };
    auto gapFor = [&](const Page &p) { return p.foot.empty() ? m_footnoteGap : 0.0; };
    // Moves waiting footnote text to the page's foot, as much as fits under a body of the given
    // height, cutting a footnote between its lines; false when some had to wait for the next
    // page. A page with nothing on it takes at least one line, however tall.
    auto fillFoot = [&](qreal body) {
        while (!waiting.empty()) {
            FootnoteSlice &next = waiting.front();
            if (next.bottom <= next.top) { // nothing left to print of it
                waiting.pop_front();
                continue;
            }
            const qreal room = bodyHeight - body - footHeight - gapFor(page);
            qreal cut = next.top;
            // With room 50 and line bottoms 20, 40 and 60, cut stops at 40; the slice 0 to 40 goes
            // on this page, and top becomes 40 for the rest, so bottoms up to 40 are passed over
            // next time.
            for (const qreal bottom : m_footnoteLineBottoms[size_t(next.number - 1)]) {
                if (bottom <= next.top)
                    continue;
                if (bottom - next.top > room) {
                    // Forcing one line onto a bare page guarantees progress; without it the
                    // closing loop over waiting text would never end for a line taller than the
                    // page.
                    if (cut == next.top && !pageHasLines && page.foot.empty())
                        cut = bottom;
                    break;
                }
                cut = bottom;
            }
            if (cut == next.top)
                return false;
            footHeight += gapFor(page) + (cut - next.top);
            page.foot.push_back({next.number, next.top, cut});
            if (cut < next.bottom) {
                next.top = cut;
                return false;
            }
            waiting.pop_front();
        }
        return true;
    };
    bool footFull = false;
    // The reset must come before the filling, so that older footnote text is measured against an
    // empty page and lands ahead of the new page's own footnotes.
    auto newPage = [&] {
        m_pages.push_back(page);
        page = Page();
        pageHasLines = false;
        footHeight = 0;
        footFull = !fillFoot(0);
    };

    size_t nextMarker = 0;
    size_t nextBreak = 0;
    for (QTextBlock block = m_body->begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = box.top() + line.y();
            const qreal bottom = top + line.height();
            const int end = block.position() + line.textStart() + line.textLength();
            bool breakBefore = false;
            if (i == 0 && nextBreak < m_breaksBefore.size()
                && m_breaksBefore[nextBreak] == block.position()) {
                breakBefore = true;
                ++nextBreak;
            }
            std::vector<int> lineFootnotes;
            // Collects the markers up to the line's end; a block's last line also takes one
            // standing exactly at the end of the text.
            while (nextMarker < m_markerPositions.size()
                   && (m_markerPositions[nextMarker] < end
                       || (i == lines->lineCount() - 1
                           && m_markerPositions[nextMarker] <= end))) {
                lineFootnotes.push_back(int(nextMarker) + 1);
                ++nextMarker;
            }
            // The line goes on a page that has room for it and for at least the first line of
            // its first footnote; what does not fit of its footnotes goes on at the next foot.
            const qreal firstFootnoteLine = lineFootnotes.empty()
                ? 0.0
                : m_footnoteLineBottoms[size_t(lineFootnotes[0] - 1)].front();
            // With bodyHeight 1000, body 930, an empty foot, a gap of 40 and a first footnote line
            // of 25, the sum is 995 and the line fits; with a footnote line of 35 it is 1005 and a
            // new page starts.
            for (;;) {
                const qreal body = bottom - (pageHasLines ? page.top : top);
                const qreal least = lineFootnotes.empty() ? 0.0 : gapFor(page) + firstFootnoteLine;
                const bool fits = !footFull && !(breakBefore && pageHasLines)
                    && body + footHeight + least <= bodyHeight;
                // A line too tall for a page is accepted on one with neither body nor foot, or the
                // loop would go on forever. A forced break counts just on a page with lines, so it
                // adds no blank sheet.
                if (fits || (!pageHasLines && !footFull && page.foot.empty()))
                    break;
                newPage();
            }
            if (!pageHasLines)
                page.top = top;
            page.bottom = bottom;
            pageHasLines = true;
            page.footnotes.insert(page.footnotes.end(), lineFootnotes.begin(),
                                  lineFootnotes.end());
            for (const int number : lineFootnotes)
                waiting.push_back({number, 0, footnoteEnd(number)});
            footFull = !fillFoot(page.bottom - page.top);
        }
    }
    // Footnote text left after the last body line gets pages of its own. The final push keeps the
    // count at one page or more, which print needs for its bounds.
    while (!waiting.empty())
        newPage();
    m_pages.push_back(page);
}

void NotePrintLayout::paintPage(QPainter *painter, int index) const
{
    if (index < 0 || index >= pageCount())
        return;
    const Page &page = m_pages[size_t(index)];
    const qreal width = m_paper.width();
    painter->save();
    m_header->drawContents(painter);
    drawSlice(painter, m_body.get(), page.top, page.bottom, m_headerHeight, width);

    if (!page.foot.empty()) {
        qreal height = 0;
        for (const FootnoteSlice &slice : page.foot)
            height += slice.bottom - slice.top;
        // The foot is set against the paper's bottom edge: on a height of 1000, slices of 60 and
        // 40 start at 900.
        qreal y = m_paper.height() - height;
        // A short rule on the right, where a right-to-left page's lines begin.
        const qreal ruleY = y - m_footnoteGap / 2;
        painter->setPen(QPen(Qt::black, 0));
        painter->drawLine(QPointF(width * 2 / 3, ruleY), QPointF(width, ruleY));
        for (const FootnoteSlice &slice : page.foot) {
            drawSlice(painter, m_footnotes[size_t(slice.number - 1)].get(), slice.top,
                      slice.bottom, y, width);
            y += slice.bottom - slice.top;
        }
    }
    painter->restore();
}

bool NotePrintLayout::print(QPagedPaintDevice *device, int first, int last) const
{
    // Out-of-range requests are pulled in: of 5 pages, 0 to 9 prints 1 to 5, and 4 to 2 prints
    // page 4 alone.
    first = qBound(1, first, pageCount());
    last = qBound(first, last, pageCount());
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (int page = first; page <= last; ++page) {
        // The painter's begin has already opened the first sheet, so a new one is asked for from
        // the second page on.
        if (page > first && !device->newPage()) {
            painter.end();
            return false;
        }
        paintPage(&painter, page - 1);
    }
    return painter.end();
}
