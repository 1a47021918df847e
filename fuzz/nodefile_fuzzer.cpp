// Feeds arbitrary bytes to the node-file reader. Whatever it accepts must survive being written
// and read again unchanged; anything else must end in RuvoError, never in a crash or a hang.
#include "browser/core/nodefilereader.h"
#include "browser/core/nodefilewriter.h"
#include "data/ruvoerror.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    PublicationTree tree;
    try {
        tree = readNodeFile(bytes);
    } catch (const RuvoError &) {
        return 0;
    }
    if (readNodeFile(encodeNodeFile(tree)) != tree)
        std::abort();
    return 0;
}
