/*
 * Makes an empty library: its folders, a settings file with a new key, and a database created with
 * that same key. An existing database or settings file stops it before anything is made, so the
 * clean-up after a failure removes files of this run. The folders stay.
 */
#include "publisher/commands.h"

#include "data/librarydatabase.h"
#include "data/libraryhome.h"
#include "data/libraryschema.h"
#include "data/librarysettings.h"
#include "data/ruvoerror.h"
#include "updates/core/packagesecrets.h"

#include <QDir>
#include <QFile>

namespace publisher {

void createLibrary(const QStringList &args)
{
    const LibraryHome home(requireArgument(args, 0, "پوشه‌ی کتابخانه"));
    if (QFile::exists(home.databaseFile()) || QFile::exists(home.settingsFile()))
        throw RuvoError(QStringLiteral("در این پوشه از پیش کتابخانه‌ای هست: %1").arg(home.root()));
    // mkpath also succeeds for a folder that is already there, so HOME may exist beforehand.
    for (const QString &folder : QStringList{home.root() + QStringLiteral("/data"), home.dataFolder(), home.notesFolder()})
        if (!QDir().mkpath(folder))
            throw RuvoError(QStringLiteral("پوشه ساخته نشد: %1").arg(folder));

    const QString key = LibrarySettings::newKey();
    try {
        LibrarySettings::write(home.settingsFile(), key);
        PackageSecrets::ensureInSettings(home.settingsFile());
        auto db = LibraryDatabase::create(home.databaseFile(), key);
        createLibrarySchema(*db);
    } catch (const RuvoError &) {
        QFile::remove(home.databaseFile());
        QFile::remove(home.settingsFile());
        throw;
    }
    print(QStringLiteral("کتابخانه ساخته شد: %1").arg(home.root()));
}

} // namespace publisher
