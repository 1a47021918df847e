// Feeds arbitrary bytes to the stored-picture reader: it refuses them or gives pictures whose
// every pixel can be read, and what it gives survives writing and reading again.
#include "look/core/picturefile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto contents = picturefile::decode(bytes);
    if (!contents)
        return 0;
    quint64 sum = 0;
    for (const QImage &picture : contents->pictures) {
        for (int y = 0; y < picture.height(); ++y) {
            const uchar *line = picture.constScanLine(y);
            for (qsizetype x = 0; x < picture.bytesPerLine(); ++x)
                sum += line[x];
        }
    }
    const QByteArray again = picturefile::encode(*contents);
    const auto reread = picturefile::decode(again);
    if (!reread || reread->pictures.size() != contents->pictures.size() || reread->label != contents->label)
        std::abort();
    return sum == 1 ? 1 : 0;
}
