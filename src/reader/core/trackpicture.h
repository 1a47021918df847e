#pragma once

#include <QImage>
#include <QString>

// The full-screen view's scrollbar track, composed at each showing from three pieces: a top cap
// (11 by 11), a middle tile (11 by 20) and a bottom cap (11 by 11).
struct TrackPieces
{
    QImage top;
    QImage middle;
    QImage bottom;

    bool isComplete() const { return !top.isNull() && !middle.isNull() && !bottom.isNull(); }

    // The pieces the library keeps in its data folder (config_ar.ini, config_fr.ini and
    // config_us.ini: bitmap pictures despite their extension). Missing or unreadable files
    // leave their pieces null.
    static TrackPieces fromDataFolder(const QString &dataFolder);
};

constexpr int trackWidth = 11;

// An 11-pixel-wide track `height` tall: the top cap at rows 0 to 10, the middle tile repeated
// height / 20 times from row 11 (tile k at rows 11 + 20k to 30 + 20k), and the bottom cap
// drawn last at rows height - 11 to height - 1, over whatever lies there. A null image when a
// piece is missing.
//
// Example: 768 rows high, 38 tiles fill rows 11 to 770 (cut at 767), the bottom cap covers
// 757 to 767.
QImage composeTrack(const TrackPieces &pieces, int height);
