/*
 * Checks for a half-made library before the key is read, so its message comes ahead of any about
 * missing settings or a missing key.
 */
#include "data/openlibrary.h"

#include "data/librarycreation.h"
#include "data/librarysettings.h"
#include "data/ruvoerror.h"

std::unique_ptr<LibraryDatabase> openLibrary(const LibraryHome &home)
{
    const QString halfMade = halfMadeLibraryMessage(home);
    if (!halfMade.isEmpty())
        throw RuvoError(halfMade);
    const QString key = LibrarySettings(home.settingsFile()).databaseKey();
    return LibraryDatabase::open(home.databaseFile(), key);
}
