// Feeds arbitrary bytes to the settings reader as a settings file, and to the key's hex
// decoding directly: a key comes out or a message, nothing else.
#include "data/hextext.h"
#include "data/librarysettings.h"
#include "data/ruvoerror.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString asText = QString::fromLatin1(bytes);
    const QString once = decodeHexText(asText);
    if (once.size() > asText.size() / 2 + 1)
        std::abort();
    decodeHexText(once);

    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruvo.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes);
    }
    try {
        LibrarySettings(path).databaseKey();
    } catch (const RuvoError &) {
    }
    return 0;
}
