/*
 * Appends a title page and an imprint page to a document. Each page is filled through a
 * CentredStack, whose vertical position moves down with every text or rule and can be set directly
 * to place a block at the foot. Texts become layouts owned by the document, and the page records
 * which of their lines to draw and where. Lengths are in device units, converted from points where
 * needed.
 */
#include "frontmatter.h"

#include "fonts.h"
#include "persiannumbers.h"
#include "textblock.h"

#include <QPaintDevice>
#include <QStringList>

namespace {

// Stacks centred paragraphs on a page from a given height downwards.
class CentredStack
{
public:
    // The stack holds references to the document and page and a plain pointer to the device, so
    // these must outlive it.
    CentredStack(PagedDocument &document, Page &page, const QRectF &area, QPaintDevice *device)
        : m_document(document), m_page(page), m_area(area), m_device(device), m_y(area.top())
    {
    }

    void moveTo(qreal y) { m_y = y; }
    qreal y() const { return m_y; }

    // Height the text would take, without placing it.
    qreal measure(const QString &text, const QFont &font) const
    {
        return layout(text, font)->boundingRect().height();
    }

    void add(const QString &text, const QFont &font, const QColor &color, qreal spaceAfter)
    {
        // The layout is handed over to the document because the page lines store just a pointer to
        // it and a line number; a layout freed here would leave them dangling.
        const QTextLayout *kept = m_document.keep(layout(text, font));
        for (int i = 0; i < kept->lineCount(); ++i) {
            m_page.lines.append({kept, i, QPointF(m_area.left(), m_y), color});
            m_y += kept->lineAt(i).height();
        }
        m_y += spaceAfter;
    }

    void rule(qreal width, const QColor &color, qreal thickness, qreal spaceAfter)
    {
        const qreal x = m_area.center().x() - width / 2;
        m_page.rules.append({QLineF(x, m_y, x + width, m_y), color, thickness});
        // The thickness is not added, so the next text starts spaceAfter below the middle of the
        // rule.
        m_y += spaceAfter;
    }

private:
    std::unique_ptr<QTextLayout> layout(const QString &text, const QFont &font) const
    {
        TextBlockStyle style;
        style.font = font;
        style.alignment = Qt::AlignHCenter;
        return layoutRightToLeft(text, style, m_area.width(), m_device);
    }

    PagedDocument &m_document;
    Page &m_page;
    QRectF m_area;
    QPaintDevice *m_device;
    qreal m_y;
};

QString volumeLine(const Publication &pub)
{
    // Numbers below 1 mean there is no volume, and the title page then leaves the line out.
    if (pub.vol < 1)
        return QString();
    if (pub.kind == 3)
        return QStringLiteral("شماره ") + persianNumber(pub.vol);
    return QStringLiteral("جلد ") + persianOrdinal(pub.vol);
}

Page &newPlainPage(PagedDocument &document)
{
    // The returned reference points at the last page. Each builder finishes its page before the
    // next one is appended, so it never holds a reference while the list grows.
    document.pages.emplace_back();
    Page &page = document.pages.back();
    page.showNumber = false;
    return page;
}

void addTitlePage(PagedDocument &document, const Publication &pub, const PageStyle &style,
                  const QRectF &area, QPaintDevice *device)
{
    Page &page = newPlainPage(document);
    CentredStack stack(document, page, area, device);
    // Device units per point: at 600 dpi, 600 / 72 gives about 8.33.
    const qreal pt = device->logicalDpiY() / 72.0;

    stack.moveTo(area.top() + area.height() * 0.18);
    if (!pub.creditedAuthor().isEmpty())
        stack.add(pub.creditedAuthor(), fonts::secondary(style.sectionPt), style.ink, 6 * pt);
    stack.rule(area.width() * 0.25, style.accent, 0.8 * pt, 14 * pt);
    stack.add(pub.title, fonts::display(style.chapterPt * 1.5), style.accent, 10 * pt);
    const QString volume = volumeLine(pub);
    // The space after a text is added along with it, so a missing volume or subtitle leaves no
    // gap.
    if (!volume.isEmpty())
        stack.add(volume, fonts::display(style.sectionPt * 1.1), style.ink, 6 * pt);
    if (!pub.subtitle.isEmpty())
        stack.add(pub.subtitle, fonts::secondary(style.sectionPt * 1.05), style.ink, 0);

    const QFont small = fonts::secondary(style.bodyPt);
    const QString place = pub.pubplace + QStringLiteral("، ") + persianDigits(pub.pyear);
    // Works back from the bottom edge: the 10 points are the 8 after the rule plus the 2 after the
    // publisher, so the place and year end at the foot of the area. Both have to be measured in
    // the fonts used below.
    stack.moveTo(area.bottom() - stack.measure(pub.publisher, fonts::display(style.sectionPt))
                 - stack.measure(place, small) - 10 * pt);
    stack.rule(area.width() * 0.12, style.accent, 0.8 * pt, 8 * pt);
    stack.add(pub.publisher, fonts::display(style.sectionPt), style.accent, 2 * pt);
    stack.add(place, small, style.ink, 0);
}

void addImprintPage(PagedDocument &document, const Publication &pub, const PageStyle &style,
                    const QRectF &area, QPaintDevice *device)
{
    Page &page = newPlainPage(document);
    CentredStack stack(document, page, area, device);
    const qreal pt = device->logicalDpiY() / 72.0;

    QStringList lines;
    const auto line = [&lines](const char16_t *label, const QString &value) {
        // Fields without a value get no line, so no label stands alone.
        if (!value.isEmpty())
            lines.append(QString::fromUtf16(label) + QStringLiteral(": ") + value);
    };
    // The display title writes its volume number with ordinary digits, hence the conversion here.
    line(u"عنوان", persianDigits(pub.displayTitle()));
    const bool periodical = pub.kind == 3;
    line(periodical ? u"سردبیر" : u"پدیدآورنده", pub.author);
    line(u"ناشر", pub.publisher);
    line(u"محل نشر", pub.pubplace);
    line(u"سال انتشار", persianDigits(pub.pyear));
    line(u"نوبت چاپ", persianOrdinal(pub.period));
    // The added word keeps this value from being empty, so the line appears even for a print run
    // of 0.
    line(u"شمارگان", persianNumber(pub.tiraj) + QStringLiteral(" نسخه"));
    line(u"قطع", pub.size);
    line(periodical ? u"شاپا" : u"شابک", persianDigits(pub.isbn));
    const QString rights =
        QStringLiteral("همه حقوق این اثر برای ناشر محفوظ است. این نسخه PDF برای کتابخانه "
                       "الکترونیک روو حروف‌چینی شده است.");

    const QFont font = fonts::body(style.bodyPt * 0.9);
    // The whole block is measured first because it is set against the bottom edge. The 16 points
    // are the 8 the rule adds and the 8 of the move after it; changing one of them means changing
    // this sum.
    qreal height = stack.measure(rights, font) + 16 * pt;
    for (const QString &text : lines)
        height += stack.measure(text, font);
    stack.moveTo(area.bottom() - height);
    for (const QString &text : lines)
        stack.add(text, font, style.ink, 0);
    stack.rule(area.width() * 0.3, style.accent, 0.6 * pt, 8 * pt);
    stack.moveTo(stack.y() + 8 * pt);
    stack.add(rights, font, style.ink, 0);
}

} // namespace

void addFrontMatter(PagedDocument &document, const Publication &publication,
                    const PageStyle &style, const QRectF &textArea, QPaintDevice *device)
{
    // The order of the calls is the order of the pages.
    addTitlePage(document, publication, style, textArea, device);
    addImprintPage(document, publication, style, textArea, device);
}
