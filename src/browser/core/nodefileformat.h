#pragma once

#include <QtGlobal>

// Layout of the tree control's node file (data/tree.dll): one record for an invisible root whose
// children are the top-level nodes; every record is little-endian and nests its children.
namespace nodefile {

// Records carry a negative layout version, newer layouts lower. Versions of -14 and above use
// layouts this program does not read.
constexpr qint32 kOldestReadVersion = -15;
// Cells of records below this version carry a picture flag instead of four reserved bytes.
constexpr qint32 kCellPictureBelow = -16;
// Cells of records below this version end with a 32-bit tag.
constexpr qint32 kCellTagBelow = -15;
// The newest layout whose every field is known; the writer uses it.
constexpr qint32 kWrittenVersion = -17;

constexpr int kStateBlockSize = 128;
constexpr int kTagOffset = 60; // the node's tag inside the state block

// A record without caption, hint or cells: version, caption count, state block, hint marker,
// cell count, own-style flag, child count. Bounds child counts by the bytes that are left.
constexpr int kSmallestRecordSize = 4 + 4 + kStateBlockSize + 4 + 4 + 1 + 4;

constexpr qint32 kHintFollows = -1;

// Deeper trees are refused when read and when written; a subject tree has a handful of levels.
constexpr int kMaxDepth = 100;

} // namespace nodefile
