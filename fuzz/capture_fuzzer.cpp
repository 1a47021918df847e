// Feeds arbitrary text, as the PDF engine might give it for a selection, through the capture:
// the engine-side ordering of embedded runs, the normaliser, the line-break repair, the capture
// document and its stored form, which must read back as written.
#include "notes/core/capturedocument.h"
#include "notes/core/capturetext.h"
#include "notes/core/notestoredform.h"
#include "reader/pdf/glyphtext.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype length = text.size();
    glyphtext::moveEmbeddedSpaces(text);
    glyphtext::orderNumberRuns(text);
    glyphtext::reverseDigitRuns(text);
    if (text.size() != length) // the engine-side rules only move code units
        std::abort();

    const QString captured = captureText(text);
    const QStringList lines = captureLines(captured);
    for (const QString &line : lines)
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            std::abort();
    const NoteDocument document = captureDocument(lines, captured.left(64));
    const NoteReadResult read = readStoredNote(writeStoredNote(document));
    if (!read.ok() || read.document != document)
        std::abort();
    return 0;
}
