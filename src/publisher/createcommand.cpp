#include "publisher/commands.h"

#include "data/librarycreation.h"
#include "updates/core/packagesecrets.h"

namespace publisher {

void createLibrary(const QStringList &args)
{
    const CommandLine line = parseCommandLine(args, {QStringLiteral("پوشه‌ی کتابخانه")}, {});
    const LibraryHome home(line.positional.at(0));
    createLibraryHome(home, {}, [](const QString &settingsFile) {
        PackageSecrets::ensureInSettings(settingsFile);
    });
    print(QStringLiteral("کتابخانه ساخته شد: %1").arg(home.root()));
}

} // namespace publisher
