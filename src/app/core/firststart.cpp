/*
 * Tells a home that holds nothing yet from one with a library, and builds the Persian text that
 * names the folder and the command to run.
 */
#include "app/core/firststart.h"

#include "data/libraryhome.h"
#include "data/ruvoerror.h"

#include <QFileInfo>

bool homeHasNoLibrary(const LibraryHome &home)
{
    // Both files must be absent. Settings without a database, or the reverse, count as a library.
    return !QFileInfo::exists(home.settingsFile()) && !QFileInfo::exists(home.databaseFile());
}

QString sampleLibraryCommand()
{
    return QStringLiteral("ruvo-publisher sample");
}

StartupMessage firstStartMessage(const LibraryHome &home)
{
    // One arg() call fills both places in a single pass, so a "%2" inside the folder's name stays
    // as it is.
    return {StartupMessage::Information,
            QStringLiteral("هنوز کتابخانه‌ای در این رایانه نیست.\n\n"
                           "کتابخانه در این پوشه جای می‌گیرد:\n%1\n\n"
                           "برای ساختن کتابخانه‌ی نمونه این فرمان را در پایانه اجرا کنید و "
                           "سپس برنامه را دوباره باز کنید:\n%2")
                .arg(isolatedPath(home.root()), isolatedPath(sampleLibraryCommand())),
            applicationTitle()};
}
