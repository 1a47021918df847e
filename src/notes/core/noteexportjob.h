#pragma once

#include "notes/core/notedocument.h"
#include "notes/core/noteexportformat.h"
#include "notes/core/officeconverter.h"

#include <QString>

// One export of a note to a file, without any window: the text and RTF forms are written by
// the program, the others by the office suite from the RTF. The target is replaced in one
// step or not at all.
namespace noteexport {

enum class Outcome {
    Done,
    UnknownFormat, // the file name's extension is none of ours: nothing is written
    NoOffice,      // the office suite is gone (or never was) for a format that needs it
    Failed,        // the converter failed
    WriteFailed,   // the target could not be written (read-only folder, full disk)
    Cancelled,
};

struct ExportResult
{
    Outcome outcome = Outcome::Failed;
    QString detail; // for the message's second line; English, from the converter or the system
};

ExportResult exportNote(const NoteDocument &note, const Target &target,
                        const QString &officeProgram,
                        const OfficeConverter::KeepWaiting &keepWaiting = {});

// The Persian message for an outcome other than Done and Cancelled.
QString failureMessage(Outcome outcome);
// "تبدیل یادداشت با موفقیت انجام شد."
QString successMessage();

} // namespace noteexport
