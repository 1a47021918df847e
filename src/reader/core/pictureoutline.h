#pragma once

#include <QImage>
#include <QRegion>

// The outline of a picture: the union of its pixels that are not pure white, taken row by row
// as runs one pixel high. Used as a window shape, it cuts the white parts of the picture away.
QRegion pictureOutline(const QImage &picture);
