#pragma once

#include <QtGlobal>

#include <functional>

class PdfDocument;
class QPagedPaintDevice;

// Prints pages of a document onto a paged device (a printer, or a PDF writer in tests). Each
// page is rendered at the device's resolution, capped at MaxDpi (and lower still for pages so
// large that one picture would pass MaxPictureBytes), and placed centred on the printable area
// at its own size, shrunk to fit when larger.
namespace pageprinter {

constexpr int MaxDpi = 300;
constexpr qint64 MaxPictureBytes = 96 * 1024 * 1024;

// `progress` is called before each page with its number, and once more with last + 1 when
// done. Pages outside the document are skipped. Returns false when nothing could be painted or
// the device failed on the way (a new page or the end refused: the job did not print).
bool print(const PdfDocument &document, QPagedPaintDevice &device, int first, int last,
           const std::function<void(int next)> &progress = {});

} // namespace pageprinter
