#pragma once

#include "data/librarydatabase.h"
#include "data/libraryhome.h"

// Opens the library of a home folder with the key of its settings file. Throws RuvoError
// naming the cause (a half-made library, missing settings or database, wrong key, missing
// notes table).
std::unique_ptr<LibraryDatabase> openLibrary(const LibraryHome &home);
