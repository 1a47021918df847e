#pragma once

#include "job.h"
#include "markup.h"
#include "pagestyle.h"

#include <QByteArray>

// Sets a publication as a PDF: title and imprint pages (not for brochures), then the text,
// right to left, with chapters opening new pages, running titles and page numbers in Persian
// digits (without them when `furniture` is false). The pages carry real text, so that the library
// can extract and index it.
QByteArray typesetPdf(const Publication &publication, const PageStyle &style,
                      const QVector<Block> &blocks, bool furniture = true);
