/*
 * Keeps one yes/no choice in an INI file, opening the file anew for each read or write, so only
 * the path is held between calls. Reading can also write: without a usable number, the caller's
 * value is stored through write().
 */
#include "updates/core/autoupdatesetting.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kKey = QStringLiteral("SOFTWARE/Ruvo 1.0/AutoUpdate");
}

QString AutoUpdateSetting::defaultFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("ruvo/ruvo.conf"));
}

AutoUpdateSetting::AutoUpdateSetting(QString file) : m_file(std::move(file)) {}

bool AutoUpdateSetting::read(bool current) const
{
    QSettings settings(m_file, QSettings::IniFormat);
    bool ok = false;
    const int stored = settings.value(kKey).toInt(&ok);
    if (ok)
        return stored != 0;
    write(current);
    return current;
}

void AutoUpdateSetting::write(bool value) const
{
    QSettings settings(m_file, QSettings::IniFormat);
    settings.setValue(kKey, value ? 1 : 0);
    settings.sync();
}
