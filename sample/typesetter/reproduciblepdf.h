#pragma once

#include <QByteArray>

// The PDF writer stamps every file with the time of writing. The sample library must come out
// the same from the same sources, so the stamp is replaced by a fixed one of the same length
// (the cross-reference offsets stay valid). Throws std::runtime_error when the stamp is not
// where the writer puts it, so that a changed writer cannot slip a clock into the files.
QByteArray makeReproducible(QByteArray pdf);
