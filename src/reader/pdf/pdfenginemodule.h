#pragma once

#include <QtGlobal>

class PdfDocument;
class QByteArray;
class QString;

// The one entry point of the PDF engine module (reader/pdfengine). The module defines it; the
// core loads the module on the first document and looks it up by pdfEngineEntryPoint
// (pdfengine.cpp). Both include this header, so the two cannot disagree about its type.
// Returns a document the caller owns, or null with *error set (Persian).
extern "C" Q_DECL_EXPORT PdfDocument *ruvoPdfEngineOpen(const QByteArray &bytes, QString *error);

using PdfEngineOpenFunction = decltype(&ruvoPdfEngineOpen);
constexpr char pdfEngineEntryPoint[] = "ruvoPdfEngineOpen";
