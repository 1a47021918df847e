#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class LibraryDatabase;

// Saving a captured passage into the notes table: as a new note, at the end of an existing one,
// or in place of its content. The note is found by its exact title (case-sensitive) and written
// by the row id found, inside one transaction: a failure leaves the table as it was.
struct CaptureToSave
{
    enum class Mode { Append, Replace };

    QString name;       // the note's title
    QStringList lines;  // the passage, one paragraph a line (captureLines())
    QString citation;   // citationText()
    Mode mode = Mode::Append;
    bool newPage = false; // when appending, start the passage on a new page
};

struct CaptureSaveResult
{
    enum class Status {
        Created,
        Appended,
        Replaced,
        NoName,         // the name is empty: nothing is done
        UnreadableNote, // appending to a note whose stored form cannot be read: refused, the
                        // note's bytes are kept
    };
    Status status = Status::NoName;
    qint64 rowId = 0; // the note written, or refused
};

// Dates are those of `now`, written as the note editor writes them; a replaced note keeps its
// title and creation dates. Database failures throw RuvoError after the rollback.
CaptureSaveResult saveCapture(LibraryDatabase &db, const CaptureToSave &capture,
                              const QDateTime &now = QDateTime::currentDateTime());
