/*
 * Finds a paper size by walking a small fixed table, whose entries give width before height.
 */
#include "papersizes.h"

#include <stdexcept>

QSizeF paperSizeMm(const QString &name)
{
    static const struct { const char16_t *name; qreal width, height; } sizes[] = {
        {u"جیبی", 110, 170},  {u"پالتویی", 120, 200}, {u"رقعی", 140, 210},
        {u"وزیری", 170, 240}, {u"رحلی", 210, 280},    {u"خشتی", 200, 200},
        {u"A5", 148, 210},    {u"A4", 210, 297},
    };
    for (const auto &size : sizes) {
        // The whole name must match, case included: "A5" is found, "a5" ends in the exception.
        if (name == QString::fromUtf16(size.name))
            return QSizeF(size.width, size.height);
    }
    throw std::runtime_error("unknown paper size: " + name.toStdString());
}
