// Feeds arbitrary bytes to the stored-note reader. Whatever it accepts must survive writing and
// reading again unchanged; whatever it refuses must come back as an empty document.
#include "notes/core/notestoredform.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const NoteReadResult read = readStoredNote(bytes);
    if (!read.ok()) {
        if (!read.document.paragraphs.empty())
            std::abort();
        return 0;
    }
    const QByteArray written = writeStoredNote(read.document);
    const NoteReadResult again = readStoredNote(written);
    if (!again.ok() || again.document != read.document)
        std::abort();
    if (writeStoredNote(again.document) != written)
        std::abort();
    return 0;
}
