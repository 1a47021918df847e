/*
 * Writes a captured passage to the notes table and reports what became of it. The passage is built
 * before the transaction opens; the lookup by title, the reading of the old note and the write
 * then run inside it, so they act on the same row. The outcome is passed out through `result`,
 * which the lambda fills by reference.
 */
#include "notes/core/capturesaving.h"

#include "data/librarydatabase.h"
#include "data/ruvoerror.h"
#include "notes/core/capturedocument.h"
#include "notes/core/notestore.h"
#include "notes/core/notestoredform.h"

CaptureSaveResult saveCapture(LibraryDatabase &db, const CaptureToSave &capture,
                              const QDateTime &now)
{
    CaptureSaveResult result;
    if (capture.name.isEmpty())
        return result;
    const NoteDocument passage = captureDocument(capture.lines, capture.citation);
    NoteStore store(db);
    db.transaction([&] {
        const std::optional<qint64> found = store.findByTitle(capture.name);
        // A title not found creates a note in either mode, so Append and Replace differ only for
        // an existing one.
        if (!found) {
            result.rowId = store.create(capture.name, writeStoredNote(passage), now);
            result.status = CaptureSaveResult::Status::Created;
            return;
        }
        // Set before the stored note is read, so a refusal also tells the caller which note it
        // concerns.
        result.rowId = *found;
        NoteDocument written = passage;
        if (capture.mode == CaptureToSave::Mode::Append) {
            const std::optional<StoredNote> stored = store.read(*found);
            const NoteReadResult old = readStoredNote(stored ? stored->note : QByteArray());
            if (!stored || !old.ok()) {
                // Returning here skips the save; writing the passage alone would lose the content
                // that could not be read.
                result.status = CaptureSaveResult::Status::UnreadableNote;
                return;
            }
            written = appendCapture(old.document, passage, capture.newPage);
        }
        // A save that finds no row is thrown as an error, so that the transaction is rolled back
        // and no success status is returned.
        if (!store.save(*found, writeStoredNote(written), now))
            throw RuvoError(QStringLiteral("یادداشت «%1» در پایگاه داده یافت نشد.").arg(capture.name));
        result.status = capture.mode == CaptureToSave::Mode::Append
                            ? CaptureSaveResult::Status::Appended
                            : CaptureSaveResult::Status::Replaced;
    });
    return result;
}
