// Feeds arbitrary bytes to the history-file reader and checks the add rule on what it read: the
// entries survive writing and reading again, and adding keeps the text first and unduplicated.
#include "browser/core/historyfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList entries = decodeHistory(bytes);
    if (decodeHistory(encodeHistory(entries)) != entries)
        std::abort();

    const QString text = entries.isEmpty() ? QString() : entries.last();
    QStringList added = entries;
    putFirstInHistory(added, text);
    if (added.first() != text || added.count(text) != qMax<qsizetype>(1, entries.count(text)))
        std::abort();
    if (decodeHistory(encodeHistory(added)) != added)
        std::abort();
    return 0;
}
