#include "support/fixtures.h"

namespace fixtures {

QString sourcePath(const QString &relative)
{
    return QStringLiteral(RUVO_SOURCE_DIR "/") + relative;
}

QString binaryPath(const QString &relative)
{
    return QStringLiteral(RUVO_BINARY_DIR "/") + relative;
}

} // namespace fixtures
