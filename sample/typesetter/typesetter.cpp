/*
 * Makes a PDF from a publication's blocks in separate passes over one PagedDocument. Front matter
 * and then BodySetter fill its pages with placed lines and rules, assignRunningTitles walks the
 * finished pages to choose their titles, and typesetPdf draws them on a PdfCanvas, with
 * paintFurniture adding titles and page numbers on request. Titles have to wait for the body
 * because they depend on which page a chapter landed on. The document owns the layouts that the
 * pages point to, so it must live until drawing is done.
 */
#include "typesetter.h"

#include "fonts.h"
#include "frontmatter.h"
#include "pageflow.h"
#include "persiannumbers.h"
#include "pdfcanvas.h"
#include "textblock.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>

#include <stdexcept>

namespace {

// Shared by the measuring writer and the canvas; if the two differed, text would be drawn at
// another scale than it was laid out in.
constexpr int kResolution = 600; // device units per inch

// Sets blocks one after another through a single PageFlow. Vertical distances are mostly multiples
// of m_bodyLine, the height of a body line, so they grow with the type size. The style is held by
// reference and must outlive the setter.
class BodySetter
{
public:
    BodySetter(PagedDocument &document, const PageStyle &style, const QRectF &area,
               QPaintDevice *device)
        : m_document(document), m_style(style), m_device(device),
          m_pt(device->logicalDpiY() / 72.0), m_flow(document, area, style.leading, device)
    {
        m_bodyLine = QFontMetricsF(fonts::body(style.bodyPt), device).height();
    }

    void set(const QVector<Block> &blocks)
    {
        // Puts the body on a page of its own after any front matter and moves the flow's cursor to
        // the top of the area. The block handlers rely on a current page being there; without
        // blocks, this page stays empty.
        m_flow.newPage();
        for (const Block &block : blocks) {
            switch (block.kind) {
            case Block::Chapter: chapter(block.text); break;
            case Block::Section: section(block.text); break;
            case Block::Paragraph: paragraph(block.text); break;
            case Block::Quote: quote(block.text); break;
            case Block::Item: item(block.text); break;
            case Block::PageBreak: m_flow.breakPage(); break;
            case Block::NoteLines: noteLines(); break;
            }
            // Updated after the block is set, so that paragraph() sees what came before it. A page
            // break clears it too, and a paragraph following one is indented even if a heading
            // stood before the break.
            m_afterHeading = block.kind == Block::Chapter || block.kind == Block::Section;
        }
    }

private:
    // Hands the layout to the document, because the placed lines keep bare pointers to it after
    // this setter is gone.
    const QTextLayout *layout(const QString &text, const TextBlockStyle &style, qreal width)
    {
        return m_document.keep(layoutRightToLeft(text, style, width, m_device));
    }

    QVector<const QTextLayout *> justified(const QString &text, const TextBlockStyle &style,
                                          qreal width)
    {
        QVector<const QTextLayout *> lines;
        for (auto &line : justifyRightToLeft(text, style, width, m_device))
            lines.append(m_document.keep(std::move(line)));
        return lines;
    }

    qreal width() const { return m_flow.textArea().width(); }

    void chapter(const QString &title)
    {
        TextBlockStyle style;
        style.font = fonts::display(m_style.chapterPt);
        style.alignment = Qt::AlignHCenter;
        const QTextLayout *heading = layout(title, style, width());
        if (m_style.chapterOpensPage) {
            // Does nothing on a page that is still empty, so a first chapter does not leave a
            // blank page before it. The flag must be set after the break, or it would mark the
            // previous chapter's last page.
            m_flow.breakPage();
            m_flow.current().opensChapter = true;
            // The page has just begun, where skip() would drop the space.
            m_flow.sink(m_bodyLine * 2.5);
        } else {
            // Room for the heading, its ornament, a section heading and a few lines under them.
            m_flow.skip(m_bodyLine * 1.5);
            m_flow.keepTogether(heading->boundingRect().height() + m_bodyLine * 8);
        }
        // Recorded after the break or keepTogether above, since either may change the current
        // page, and the running titles are chosen from this list.
        m_flow.current().chapters.append(title);
        m_flow.place(heading, m_style.accent);
        m_flow.skip(m_bodyLine * 0.3);
        m_flow.rule(0.18, m_style.accent, 0.9 * m_pt);
        m_flow.skip(m_bodyLine * 1.2);
    }

    void section(const QString &title)
    {
        TextBlockStyle style;
        style.font = fonts::display(m_style.sectionPt);
        const QTextLayout *heading = layout(title, style, width());
        m_flow.skip(m_bodyLine * 0.8);
        // Keeps a heading out of the last lines of a page: with body lines of 100 and a heading
        // 130 high, it moves on when less than 430 is left.
        m_flow.keepTogether(heading->boundingRect().height() + m_bodyLine * 3);
        m_flow.place(heading, m_style.accent);
        m_flow.skip(m_bodyLine * 0.2);
    }

    void paragraph(const QString &text)
    {
        TextBlockStyle style;
        style.font = fonts::body(m_style.bodyPt);
        style.firstLineIndent = m_afterHeading ? 0 : m_bodyLine * 1.2;
        m_flow.place(justified(text, style, width()), m_style.ink);
        m_flow.skip(m_bodyLine * 0.25);
    }

    void quote(const QString &text)
    {
        // Taken off both sides: in an area 2400 wide with body lines of 100, the quotation is 2100
        // wide and starts 150 from the left.
        const qreal inset = m_bodyLine * 1.5;
        TextBlockStyle style;
        style.font = fonts::body(m_style.quotePt);
        m_flow.skip(m_bodyLine * 0.2);
        m_flow.place(justified(text, style, width() - 2 * inset), m_style.accent.darker(130),
                     inset);
        m_flow.skip(m_bodyLine * 0.45);
    }

    void item(const QString &text)
    {
        TextBlockStyle style;
        style.font = fonts::body(m_style.bodyPt);
        const QString bullet = QStringLiteral("•  ");
        const qreal hang = QFontMetricsF(style.font, m_device).horizontalAdvance(bullet);
        // Wrapped lines are set in by the measured bullet as well, and the negative first-line
        // indent takes that back, so they line up under the text and not under the bullet. With
        // body lines of 100 and a bullet of 60, the first line is set in by 80 and the others by
        // 140.
        style.indent = m_bodyLine * 0.8 + hang;
        style.firstLineIndent = -hang;
        m_flow.place(layout(bullet + text, style, width()), m_style.ink);
        m_flow.skip(m_bodyLine * 0.1);
    }

    void noteLines()
    {
        const qreal spacing = m_bodyLine * 1.25;
        // Too little room gives no lines at all rather than a new page. With body lines of 100 the
        // spacing is 125, so 375 must be left; the skip below may take 60 of that, which still
        // leaves room for two rules.
        if (m_flow.remaining() < spacing * 3)
            return;
        m_flow.skip(m_bodyLine * 0.6);
        m_flow.ruleToFoot(spacing, m_style.accent.lighter(170), 0.35 * m_pt);
    }

    PagedDocument &m_document;
    const PageStyle &m_style;
    QPaintDevice *m_device;
    qreal m_pt;
    PageFlow m_flow;
    qreal m_bodyLine = 0;
    // Starts as true so that a body opening with a paragraph has no first-line indent.
    bool m_afterHeading = true;
};

void assignRunningTitles(PagedDocument &document, const Publication &publication)
{
    // Odd pages name the chapter: the first one that begins on the page, else the one that
    // runs on from earlier pages. Even pages name the publication.
    QString chapter;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        Page &page = document.pages[i];
        const QString shown = page.chapters.isEmpty() ? chapter : page.chapters.first();
        // The last chapter on a page is the one that runs on: if A and B both begin on page 3,
        // that page shows A and page 5 shows B, provided no other chapter begins in between. This
        // comes before the continue below, so that pages without a title still pass their chapter
        // on.
        if (!page.chapters.isEmpty())
            chapter = page.chapters.last();
        if (page.opensChapter || !page.showNumber)
            continue;
        // Pages are counted from the start of the document, front matter included, just as the
        // printed numbers are.
        const bool even = (i + 1) % 2 == 0;
        page.runningTitle = (even || shown.isEmpty()) ? publication.title : shown;
    }
}

// Draws outside the text area, in the top and bottom margins. The layouts made here are drawn at
// once, so they need not be kept in the document.
void paintFurniture(PdfCanvas &canvas, const Page &page, int number, const PageStyle &style,
                    const QRectF &area, QPaintDevice *device)
{
    const qreal pt = device->logicalDpiY() / 72.0;
    TextBlockStyle furniture;
    furniture.font = fonts::body(style.runningPt);
    furniture.alignment = Qt::AlignHCenter;
    const QColor grey = style.ink.lighter(250);

    if (!page.runningTitle.isEmpty()) {
        const auto title = layoutRightToLeft(page.runningTitle, furniture, area.width(), device);
        const qreal height = title->lineAt(0).height();
        // The title ends 9 points above the text area and its rule lies 2 points below the title,
        // which leaves 7 points between rule and text.
        const qreal top = area.top() - height - 9 * pt;
        canvas.drawLine(*title, 0, QPointF(area.left(), top), grey);
        canvas.drawRule(QLineF(area.left(), top + height + 2 * pt, area.right(),
                               top + height + 2 * pt),
                        style.accent.lighter(140), 0.4 * pt);
    }
    if (page.showNumber) {
        const auto digits = layoutRightToLeft(persianNumber(number), furniture, area.width(), device);
        canvas.drawLine(*digits, 0, QPointF(area.left(), area.bottom() + 8 * pt), grey);
    }
}

} // namespace

QByteArray typesetPdf(const Publication &publication, const PageStyle &style,
                      const QVector<Block> &blocks, bool furniture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(style.paperMm, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setTitle(publication.displayTitle());
    writer.setCreator(QStringLiteral("ruvo-sample-typeset"));

    // About 23.6 units per millimetre: on paper 140 mm wide with side margins of 16 mm, the area
    // starts near 378 and is about 2551 wide.
    const qreal mm = kResolution / 25.4;
    const QMarginsF &m = style.marginsMm;
    const QRectF area(m.left() * mm, m.top() * mm,
                      (style.paperMm.width() - m.left() - m.right()) * mm,
                      (style.paperMm.height() - m.top() - m.bottom()) * mm);

    PagedDocument document;
    if (publication.kind != 4)
        addFrontMatter(document, publication, style, area, &writer);
    BodySetter(document, style, area, &writer).set(blocks);
    assignRunningTitles(document, publication);

    // The writer above only measures for the layout; the pages are written by the canvas.
    PdfCanvas canvas(QPageSize(style.paperMm, QPageSize::Millimeter).size(QPageSize::Point), kResolution,
                     publication.displayTitle());
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        // The canvas starts out on its first page and newPage() ends the current one, so a call
        // before the first page would put out a blank sheet.
        if (i > 0)
            canvas.newPage();
        const Page &page = document.pages[i];
        for (const PlacedLine &line : page.lines)
            canvas.drawLine(*line.layout, line.lineIndex, line.origin, line.color);
        for (const PlacedRule &rule : page.rules)
            canvas.drawRule(rule.line, rule.color, rule.width);
        if (furniture)
            paintFurniture(canvas, page, int(i) + 1, style, area, &writer);
    }
    return canvas.finish();
}
