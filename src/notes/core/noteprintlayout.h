#pragma once

#include "notes/core/notedocument.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// A note laid out on printed pages: the header line at the top of every page, the body in the
// rest, and each footnote at the foot of the page that holds its marker, under a short rule. A
// footnote too tall for what is left of its page is split between lines and goes on at the
// foot of the next pages, before their own footnotes (as a word processor does), so no
// footnote ever runs over the body or the header.
// Laid out for one paint device (a printer or a PDF writer), whose page layout gives the paper
// and the margins; pages are counted and painted in that device's units, so the preview and the
// printout of one printer set-up have the same pages.
class NotePrintLayout
{
public:
    // The installed family for a family a note names; the identity when none is given.
    using FontMapping = std::function<QString(const QString &)>;

    NotePrintLayout(const NoteDocument &note, const QString &headerLine,
                    QPagedPaintDevice *device, FontMapping fonts = {});
    ~NotePrintLayout();

    int pageCount() const { return int(m_pages.size()); }

    // Paints page index (from 0) with the painter's origin at the paper's top-left corner of
    // the printable area.
    void paintPage(QPainter *painter, int index) const;

    // Paints pages first..last (from 1, both included, kept within the document) on the
    // device, a new sheet between pages. False when the device would not start or a sheet
    // could not be added (no printer, a printer that failed).
    bool print(QPagedPaintDevice *device, int first, int last) const;

    // A part of a footnote at a page's foot: the footnote (by number, from 1) between two
    // heights of its laid-out text.
    struct FootnoteSlice
    {
        int number = 0;
        qreal top = 0;
        qreal bottom = 0;
    };
    // What one page holds: the body between two heights of the laid-out body (none when both
    // are equal), the footnotes whose markers it holds (by number, from 1), and the footnote
    // text printed at its foot, top to bottom.
    struct Page
    {
        qreal top = 0;
        qreal bottom = 0;
        std::vector<int> footnotes;
        std::vector<FootnoteSlice> foot;
    };
    const std::vector<Page> &pages() const { return m_pages; }

private:
    void paginate();

    std::unique_ptr<QTextDocument> m_body;
    std::unique_ptr<QTextDocument> m_header;
    std::vector<std::unique_ptr<QTextDocument>> m_footnotes;
    std::vector<std::vector<qreal>> m_footnoteLineBottoms; // where each footnote may be split
    std::vector<int> m_markerPositions; // of footnote k + 1 in the body
    std::vector<int> m_breaksBefore;    // body positions that start a new page
    QRectF m_paper;                     // the printable area inside the margins
    qreal m_headerHeight = 0;
    qreal m_footnoteGap = 0;
    std::vector<Page> m_pages;
};
