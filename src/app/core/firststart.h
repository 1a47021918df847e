#pragma once

#include "app/core/startupsequence.h"

class LibraryHome;

// A home without any library (neither settings nor database) is a first start, not a damaged
// library: the reader is told how to get one instead of being shown an error.
bool homeHasNoLibrary(const LibraryHome &home);

// The command that makes the sample library in the home of the environment.
QString sampleLibraryCommand();
// The message of a first start: where the library goes and the command that makes the sample.
StartupMessage firstStartMessage(const LibraryHome &home);
