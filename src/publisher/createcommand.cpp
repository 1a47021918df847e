#include "publisher/commands.h"

#include "data/librarycreation.h"

namespace publisher {

void createLibrary(const QStringList &args)
{
    const CommandLine line = parseCommandLine(args, {QStringLiteral("پوشه‌ی کتابخانه")}, {});
    const LibraryHome home(line.positional.at(0));
    createLibraryHome(home);
    print(QStringLiteral("کتابخانه ساخته شد: %1").arg(home.root()));
}

} // namespace publisher
