// Feeds arbitrary text to the publisher's tree outline parser. What it accepts must make a node
// file that reads back as the same tree; everything else must end in RuvoError.
#include "browser/core/nodefilereader.h"
#include "browser/core/nodefilewriter.h"
#include "browser/core/treeoutline.h"
#include "data/ruvoerror.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString outline = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    PublicationTree tree;
    QByteArray file;
    try {
        tree = parseTreeOutline(outline);
        file = encodeNodeFile(tree);
    } catch (const RuvoError &) {
        return 0;
    }
    if (readNodeFile(file) != tree)
        std::abort();
    return 0;
}
