// Feeds arbitrary bytes to the publication metadata reader, as the publisher tool and packages
// take it: it either refuses with a message or gives a record within the documented bounds.
#include "data/bookrecord.h"
#include "data/ruvoerror.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument json = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!json.isObject())
        return 0;
    try {
        const BookRecord book = BookRecord::fromJson(json.object());
        if (book.title.trimmed().isEmpty() || !publicationKindFromStored(storedNumber(book.kind))
            || book.pages < 0 || book.period < 0 || book.vol < 0 || book.tiraj < 0
            || (book.key && *book.key < 1)
            || (book.key && *book.key >= (qint64(1) << 53)) || book.tiraj >= (qint64(1) << 53)
            || book.title.size() > 1000 || book.abstract.size() > 100000
            || book.title.contains(QChar(0)))
            std::abort();
    } catch (const RuvoError &) {
    }
    return 0;
}
