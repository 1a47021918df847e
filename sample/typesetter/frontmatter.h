#pragma once

#include "job.h"
#include "pagemodel.h"
#include "pagestyle.h"

#include <QRectF>

class QPaintDevice;

// The title page and the imprint page that open every publication except a brochure.
void addFrontMatter(PagedDocument &document, const Publication &publication,
                    const PageStyle &style, const QRectF &textArea, QPaintDevice *device);
