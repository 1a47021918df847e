/*
 * Picks each path by one test: whether the data folder exists at its fixed place relative to the
 * running executable. The answer is not cached, so every call looks at the disk again.
 */
#include "data/installlayout.h"

#include "ruvo/installpaths.h"

#include <QDir>
#include <QFileInfo>

namespace installlayout {

namespace {

QString besideProgram(const char *relative)
{
    // cleanPath folds ".." in the text alone: "/opt/r/bin/../share" becomes "/opt/r/share".
    return QDir::cleanPath(programFolder() + QLatin1Char('/') + QString::fromUtf8(relative));
}

} // namespace

QString programFolder()
{
    // The kernel's link names the real file, so starting through a symbolic link still finds the
    // installed tree.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QString installedDataFolder()
{
    const QString folder = besideProgram(RUVO_DATA_FROM_PROGRAM);
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString shellPicturesFile()
{
    const QString data = installedDataFolder();
    return data.isEmpty() ? QStringLiteral(RUVO_BUILD_SHELL_PICTURES)
                          : data + QStringLiteral("/shell.pictures");
}

QString sampleSourceFolder()
{
    const QString data = installedDataFolder();
    return data.isEmpty() ? QStringLiteral(RUVO_SOURCE_SAMPLE_FOLDER) : data + QStringLiteral("/sample");
}

QString engineModuleFolder()
{
    // The data folder decides here too; the library folder itself is not checked.
    return installedDataFolder().isEmpty() ? QStringLiteral(RUVO_PDF_ENGINE_DIR)
                                           : besideProgram(RUVO_PRIVATE_LIBRARY_FROM_PROGRAM);
}

QString sampleTypesetter()
{
    return installedDataFolder().isEmpty() ? QStringLiteral(RUVO_BUILD_SAMPLE_TYPESETTER)
                                           : besideProgram(RUVO_PRIVATE_LIBRARY_FROM_PROGRAM "/ruvo-sample-typeset");
}

} // namespace installlayout
