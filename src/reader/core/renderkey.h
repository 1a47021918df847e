#pragma once

#include <QHashFunctions>
#include <QRect>

#include <cmath>

// What one render job produces: a page at a scale (device pixels per point), whole or one tile.
// The scale is kept as an integer so that keys made from the same zoom compare equal.
struct RenderKey
{
    int page = 0;     // 1-based
    int scaleKey = 0; // device pixels per point, times ScaleUnit
    QRect tile;       // the piece of the scaled page in device pixels; null for the whole page

    static constexpr int ScaleUnit = 4096;
    static int keyOf(double scale) { return int(std::lround(scale * ScaleUnit)); }
    double scale() const { return double(scaleKey) / ScaleUnit; }
    bool isWholePage() const { return tile.isNull(); }

    friend bool operator==(const RenderKey &a, const RenderKey &b)
    {
        return a.page == b.page && a.scaleKey == b.scaleKey && a.tile == b.tile;
    }
    friend bool operator!=(const RenderKey &a, const RenderKey &b) { return !(a == b); }
};

inline size_t qHash(const RenderKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.page, key.scaleKey, key.tile.x(), key.tile.y(), key.tile.width(),
                      key.tile.height());
}
