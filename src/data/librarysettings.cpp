#include "data/librarysettings.h"

#include "data/atomicfile.h"
#include "data/hextext.h"
#include "data/ruvoerror.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

namespace {
const QString kDatabaseKey = QStringLiteral("library/DatabaseKey");
}

LibrarySettings::LibrarySettings(const QString &file) : m_file(file) {}

QString LibrarySettings::databaseKeyText() const
{
    return value(kDatabaseKey);
}

QString LibrarySettings::databaseKey() const
{
    if (!QFileInfo(m_file).isFile())
        throw RuvoError(QStringLiteral("پرونده‌ی تنظیمات کتابخانه پیدا نشد: %1").arg(isolatedPath(m_file)));
    const QString text = databaseKeyText();
    if (text.isEmpty())
        throw RuvoError(QStringLiteral("کلید پایگاه داده در پرونده‌ی تنظیمات نیست: %1").arg(isolatedPath(m_file)));
    return decodeHexText(decodeHexText(text));
}

QString LibrarySettings::value(const QString &name) const
{
    QSettings settings(m_file, QSettings::IniFormat);
    return settings.value(name).toString();
}

void LibrarySettings::write(const QString &file, const QString &databaseKey)
{
    setValue(file, kDatabaseKey, encodeHexText(encodeHexText(databaseKey)));
}

void LibrarySettings::setValue(const QString &file, const QString &name, const QString &value)
{
    const auto failed = [&file] {
        return RuvoError(QStringLiteral("پرونده‌ی تنظیمات نوشته نشد: %1").arg(isolatedPath(file)));
    };
    // The settings file holds the key, so it is never readable by others, not for a moment:
    // Qt writes a new file readable by all, so it writes into a folder only the owner may
    // enter (beside the file, made 0700), and the bytes go into place through a file that is
    // 0600 from its creation.
    const QFileInfo info(file);
    QTemporaryDir work(info.absolutePath() + QStringLiteral("/.ruvo-settings-XXXXXX"));
    if (!work.isValid())
        throw failed();
    const QString scratch = work.filePath(QStringLiteral("settings.ini"));
    if (info.exists()) {
        QFile existing(file);
        if (!existing.open(QIODevice::ReadOnly) || !writePrivateFileAtomically(scratch, existing.readAll()))
            throw failed();
    }
    {
        QSettings settings(scratch, QSettings::IniFormat);
        settings.setValue(name, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            throw failed();
    }
    QFile written(scratch);
    if (!written.open(QIODevice::ReadOnly) || !writePrivateFileAtomically(file, written.readAll()))
        throw failed();
}

QString LibrarySettings::newKey()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString key;
    for (int i = 0; i < 10; ++i)
        key.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]));
    return key;
}
