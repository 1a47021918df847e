#pragma once

#include <QString>
#include <QTemporaryDir>

// Helpers that tests share: a temporary library home, and the paths of the source tree.
namespace fixtures {

QString sourcePath(const QString &relative); // a file of the source tree
QString binaryPath(const QString &relative); // a file of the build tree

} // namespace fixtures
