/*
 * Connects a page view to its surroundings: mouse signals become scrolling, zoom list entries and
 * zoom settings are turned into each other, and printing is started behind a panel.
 */
#include "reader/pdfviewcontrols.h"

#include "reader/core/zoomentries.h"
#include "reader/pdfview.h"
#include "reader/printprogresspanel.h"
#include "reader/zoomlist.h"

#include <QLabel>

#include <memory>

void followPointerWhileDragging(PdfView *view)
{
    // Shared by both connections, which live on after this function returns.
    auto held = std::make_shared<QPoint>();
    QObject::connect(view, &PdfView::mousePressed, view, [held](Qt::MouseButton button, const QPointF &window) {
        if (button == Qt::LeftButton)
            *held = window.toPoint();
    });
    QObject::connect(view, &PdfView::mouseMoved, view, [view, held](Qt::MouseButtons buttons, const QPointF &window) {
        if (!(buttons & Qt::LeftButton))
            return;
        const QPoint now = window.toPoint();
        // Kept point minus new point: moving right from 100 to 130 scrolls by -30, so the content
        // goes right with the pointer.
        view->scrollBy(held->x() - now.x(), held->y() - now.y());
        *held = now;
    });
}

void applyZoomEntry(PdfView *view, int index)
{
    const zoomentries::Choice choice = zoomentries::choiceAt(index);
    switch (choice.kind) {
    case zoomentries::Choice::FitWidth: view->setZoom(PdfView::zoomWidth); break;
    case zoomentries::Choice::FitPage: view->setZoom(PdfView::zoomPage); break;
    case zoomentries::Choice::Percent: view->zoomCentered(choice.percent); break;
    }
}

int zoomEntryOf(const PdfView &view)
{
    const double zoom = view.zoom();
    if (zoom == PdfView::zoomWidth)
        return zoomentries::entryFor({zoomentries::Choice::FitWidth, 0});
    if (zoom == PdfView::zoomPage)
        return zoomentries::entryFor({zoomentries::Choice::FitPage, 0});
    // Entries take whole percentages: 137.5 is cut to 137, no longer equals the zoom, and gives
    // -1.
    const int percent = int(zoom);
    return percent == zoom ? zoomentries::entryFor({zoomentries::Choice::Percent, percent}) : -1;
}

void followZoom(PdfView *view, ZoomList *list, QLabel *label)
{
    QObject::connect(view, &PdfView::zoomChanged, list, [view, list, label] {
        const int entry = zoomEntryOf(*view);
        // With no matching entry only the label changes, showing the rounded percentage.
        if (entry >= 0)
            list->showEntry(entry);
        else
            label->setText(zoomentries::percentText(qRound(view->zoom())));
    });
}

void printWithProgress(PdfView *view, PrintProgressPanel *panel)
{
    if (!view->okToPrint())
        return;
    // Comes first because print() returns only after the dialog and the printing are over.
    panel->centre();
    view->print();
}
