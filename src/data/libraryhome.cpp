/*
 * Builds the paths of a library's files by joining text to one root. None of it looks at the disk,
 * so a path returned here may name nothing yet.
 */
#include "data/libraryhome.h"

#include <QDir>
#include <QStandardPaths>

// A trailing slash goes here: "/srv/lib/" becomes "/srv/lib", and join() then puts exactly one
// slash before the relative part.
LibraryHome::LibraryHome(const QString &root) : m_root(QDir::cleanPath(root)) {}

LibraryHome LibraryHome::fromEnvironment()
{
    const QString fromEnv = qEnvironmentVariable("RUVO_HOME");
    // A variable that is set but empty counts as unset; an empty root would give "/data/data.cab".
    return LibraryHome(fromEnv.isEmpty() ? defaultRoot() : fromEnv);
}

QString LibraryHome::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/ruvo");
}

static QString join(const QString &root, const char *relative)
{
    return root + QLatin1Char('/') + QLatin1String(relative);
}

QString LibraryHome::publisherFolder() const { return join(m_root, "data"); }
QString LibraryHome::databaseFile() const { return join(m_root, "data/data.cab"); }
QString LibraryHome::treeFile() const { return join(m_root, "data/tree.dll"); }
QString LibraryHome::aboutDocument() const { return join(m_root, "data/data3.cab"); }
QString LibraryHome::settingsFile() const { return join(m_root, "ruvo.ini"); }
// Differs from publisherFolder() only in case, so the two are separate folders only on a
// case-sensitive file system.
QString LibraryHome::dataFolder() const { return join(m_root, "Data"); }
QString LibraryHome::findHistoryFile() const { return join(m_root, "Data/cmbxf.dll"); }
QString LibraryHome::searchHistoryFile() const { return join(m_root, "Data/cmbxs.dll"); }
QString LibraryHome::notesFolder() const { return join(m_root, "Note"); }
