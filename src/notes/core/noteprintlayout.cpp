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

namespace {

// Footnote numbers as the printed page shows them: Persian digits.
QString printedNumber(int number)
{
    return plaintext::footnoteMarker(number).mid(1).chopped(1);
}

QColor colourOf(NoteRgb rgb)
{
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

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
            if (p == 0)
                m_cursor.setBlockFormat(blockFormat(paragraph.format));
            else
                m_cursor.insertBlock(blockFormat(paragraph.format));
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
                    if (!markers)
                        break;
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

NotePrintLayout::~NotePrintLayout() = default;

void NotePrintLayout::paginate()
{
    const qreal bodyHeight = m_paper.height() - m_headerHeight;
    QAbstractTextDocumentLayout *layout = m_body->documentLayout();

    Page page;
    bool pageHasLines = false;
    qreal footnoteHeight = 0;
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
            qreal added = 0;
            while (nextMarker < m_markerPositions.size()
                   && (m_markerPositions[nextMarker] < end
                       || (i == lines->lineCount() - 1
                           && m_markerPositions[nextMarker] <= end))) {
                lineFootnotes.push_back(int(nextMarker) + 1);
                added += m_footnotes[nextMarker]->size().height();
                ++nextMarker;
            }
            auto gapFor = [&] {
                return page.footnotes.empty() && !lineFootnotes.empty() ? m_footnoteGap : 0.0;
            };
            if (pageHasLines
                && (breakBefore
                    || bottom - page.top + footnoteHeight + added + gapFor() > bodyHeight)) {
                m_pages.push_back(page);
                page = Page();
                footnoteHeight = 0;
                pageHasLines = false;
            }
            if (!pageHasLines)
                page.top = top;
            footnoteHeight += added + gapFor();
            page.footnotes.insert(page.footnotes.end(), lineFootnotes.begin(),
                                  lineFootnotes.end());
            page.bottom = bottom;
            pageHasLines = true;
        }
    }
    m_pages.push_back(page);
}

void NotePrintLayout::paintPage(QPainter *painter, int index) const
{
    if (index < 0 || index >= pageCount())
        return;
    const Page &page = m_pages[size_t(index)];
    painter->save();
    m_header->drawContents(painter);

    painter->save();
    painter->translate(0, m_headerHeight - page.top);
    QAbstractTextDocumentLayout::PaintContext context;
    const QRectF visible(0, page.top, m_paper.width(), page.bottom - page.top);
    painter->setClipRect(visible);
    // The layout draws every line that touches its clip, also the lines just before and after
    // the page, which would then be in the printed file though clipped from sight; a clip a
    // little inside leaves them out.
    context.clip = visible.adjusted(0, 0.5, 0, -0.5);
    context.palette.setColor(QPalette::Text, Qt::black);
    m_body->documentLayout()->draw(painter, context);
    painter->restore();

    if (!page.footnotes.empty()) {
        qreal height = 0;
        for (const int number : page.footnotes)
            height += m_footnotes[size_t(number - 1)]->size().height();
        qreal y = m_paper.height() - height;
        // A short rule on the right, where a right-to-left page's lines begin.
        const qreal ruleY = y - m_footnoteGap / 2;
        painter->setPen(QPen(Qt::black, 0));
        painter->drawLine(QPointF(m_paper.width() * 2 / 3, ruleY),
                          QPointF(m_paper.width(), ruleY));
        for (const int number : page.footnotes) {
            QTextDocument *footnote = m_footnotes[size_t(number - 1)].get();
            painter->save();
            painter->translate(0, y);
            footnote->drawContents(painter);
            painter->restore();
            y += footnote->size().height();
        }
    }
    painter->restore();
}

bool NotePrintLayout::print(QPagedPaintDevice *device, int first, int last) const
{
    first = qBound(1, first, pageCount());
    last = qBound(first, last, pageCount());
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first && !device->newPage()) {
            painter.end();
            return false;
        }
        paintPage(&painter, page - 1);
    }
    return painter.end();
}
