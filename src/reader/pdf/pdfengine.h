#pragma once

#include <QString>

// The PDF engine is a module of its own (libruvo-pdfengine.so, built beside the program and
// found through the program's library path), loaded on the first opening of a document. The
// program thus starts without waiting for the engine and its libraries to load, and start-up
// loads them on its worker thread with the engine check.
namespace pdfengine {

// The module's file name.
QString moduleName();

// Loads the module once; later calls return the first outcome. Empty when the engine is
// usable, otherwise why it is not (Persian, with the loader's own words).
QString load();

} // namespace pdfengine
