/*
 * Translates between package names, request paths and files below one root folder, and keeps the
 * list of offers there. A request path becomes a file only after its prefix, its name and the
 * file's existence are checked. An offer reads the list, drops the lines it replaces and writes
 * the whole list anew. Only the root is held in memory, so each call looks at the disk as it is.
 */
#include "updates/core/servicefolder.h"

#include "data/libraryhome.h"
#include "data/ruvoerror.h"
#include "updates/core/updateservice.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

ServiceFolder::ServiceFolder(const QString &root) : m_root(root) {}

ServiceFolder ServiceFolder::forPath(const QString &homeOrFolder)
{
    const LibraryHome home(homeOrFolder);
    // Either file is enough to mark a library home. A folder with neither is taken as the service
    // folder itself.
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
    // Refusing a leading dot rules out "." and "..", and "/" is not among the allowed characters,
    // so a name cannot leave its folder.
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
    // The name is joined as it is, so the caller must pass one that isPackageName accepts; such
    // names need no URL escaping.
    return updateservice::packagesPath + name;
}

std::optional<QString> ServiceFolder::packageFileFor(const QString &urlPath) const
{
    if (!urlPath.startsWith(updateservice::packagesPath))
        return std::nullopt;
    // With "0101.zip" after the prefix the result is that file in the packages folder;
    // "a/0101.zip" fails on the slash.
    const QString name = urlPath.mid(updateservice::packagesPath.size());
    if (!isPackageName(name))
        return std::nullopt;
    const QString file = QDir(packagesFolder()).filePath(name);
    // A folder of that name counts as not found, like a missing file.
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    return file;
}

// Checks neither the name nor the existence, so it also serves for a file yet to be written.
QString ServiceFolder::packageFile(const QString &name) const
{
    return QDir(packagesFolder()).filePath(name);
}

namespace {

QString updateNumberOf(const QString &line)
{
    // Sections count from 0, and negative ones from the end: "x;0101;y;/p/a" gives "0101" here and
    // "/p/a" in pathOf.
    return line.section(QLatin1Char(';'), 1, 1);
}

QString pathOf(const QString &line)
{
    return line.section(QLatin1Char(';'), -1);
}

} // namespace

void ServiceFolder::offer(const QString &line) const
{
    QStringList lines;
    QFile current(offersFile());
    // A missing list means no earlier lines, so the first offer creates it.
    if (current.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(current.readAll());
        for (const QString &old : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")), Qt::SkipEmptyParts)) {
            // A line stays only when both fields differ. With 0101 at path a and 0102 at path b
            // listed, offering 0101 at path b removes both.
            if (updateNumberOf(old) != updateNumberOf(line) && pathOf(old) != pathOf(line))
                lines.append(old);
        }
    }
    // The new line goes to the end, even when it replaces an earlier one.
    lines.append(line);

    QDir().mkpath(m_root);
    QSaveFile file(offersFile());
    if (!file.open(QIODevice::WriteOnly))
        throw RuvoError(QStringLiteral("پرونده باز نشد: %1").arg(isolatedPath(offersFile())));
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    // The temporary file takes the list's place only here. commit() also fails after a failed
    // write, so write() needs no test of its own.
    if (!file.commit())
        throw RuvoError(QStringLiteral("پرونده نوشته نشد: %1").arg(isolatedPath(offersFile())));
}
