#pragma once

#include "job.h"

#include <QByteArray>
#include <QImage>

// Covers of the sample library share one design: a coloured panel with a geometric pattern,
// the title in display type on a paper-coloured field below, and the publisher at the foot.
QImage paintCover(const Publication &publication, const CoverDesign &design);
QByteArray paintCoverJpeg(const Publication &publication, const CoverDesign &design);
