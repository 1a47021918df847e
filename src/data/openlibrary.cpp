#include "data/openlibrary.h"

#include "data/librarysettings.h"

std::unique_ptr<LibraryDatabase> openLibrary(const LibraryHome &home)
{
    const QString key = LibrarySettings(home.settingsFile()).databaseKey();
    return LibraryDatabase::open(home.databaseFile(), key);
}
