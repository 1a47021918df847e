#include "updates/core/servicefolder.h"

#include "data/libraryhome.h"
#include "updates/core/updateservice.h"

#include <QDir>
#include <QFileInfo>

ServiceFolder::ServiceFolder(const QString &root) : m_root(root) {}

ServiceFolder ServiceFolder::forPath(const QString &homeOrFolder)
{
    const LibraryHome home(homeOrFolder);
    if (QFileInfo::exists(home.settingsFile()) || QFileInfo::exists(home.databaseFile()))
        return ServiceFolder(QDir(homeOrFolder).filePath(QStringLiteral("service")));
    return ServiceFolder(homeOrFolder);
}

QString ServiceFolder::offersFile() const
{
    return QDir(m_root).filePath(QStringLiteral("offers.txt"));
}

QString ServiceFolder::packagesFolder() const
{
    return QDir(m_root).filePath(QStringLiteral("packages"));
}

bool ServiceFolder::isPackageName(const QString &name)
{
    if (name.isEmpty() || name.size() > 200 || name.startsWith(u'.'))
        return false;
    for (const QChar c : name) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
            || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'_';
        if (!allowed)
            return false;
    }
    return true;
}

QString ServiceFolder::packageUrlPath(const QString &name)
{
    return updateservice::packagesPath + name;
}

std::optional<QString> ServiceFolder::packageFileFor(const QString &urlPath) const
{
    if (!urlPath.startsWith(updateservice::packagesPath))
        return std::nullopt;
    const QString name = urlPath.mid(updateservice::packagesPath.size());
    if (!isPackageName(name))
        return std::nullopt;
    const QString file = QDir(packagesFolder()).filePath(name);
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    return file;
}
