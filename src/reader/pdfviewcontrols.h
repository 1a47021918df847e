#pragma once

class PdfView;
class PrintProgressPanel;
class QLabel;
class ZoomList;

// What the reader page and the full-screen view do with a page view in the same way.

// The hand tool: while the primary button is held the page follows the pointer. The window
// point of the press is kept; each move scrolls by the distance from the kept point to the
// new one, which is then kept.
void followPointerWhileDragging(PdfView *view);

// Applies an entry of the zoom list (reader/core/zoomentries.h): fit width, fit page, or a
// percentage about the view's centre.
void applyZoomEntry(PdfView *view, int index);

// The zoom list's entry for the view's present zoom, -1 when none stands for it.
int zoomEntryOf(const PdfView &view);

// Keeps the zoom list and its label on the view's zoom whatever changed it (the zoom keys,
// Ctrl+wheel): the entry that stands for it, or the percentage when none does.
void followZoom(PdfView *view, ZoomList *list, QLabel *label);

// The print button: nothing when the document forbids printing; otherwise the progress panel is
// centred on its window, and the print dialog and printing follow, the panel reporting them.
void printWithProgress(PdfView *view, PrintProgressPanel *panel);
