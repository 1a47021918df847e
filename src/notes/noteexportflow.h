#pragma once

#include "notes/core/notedocument.h"
#include "notes/core/noteexportformat.h"

#include <optional>

class QWidget;

// The note editor's export: the save dialog, then the file written with the wait cursor (and
// a cancellable progress window while the office suite converts), then one message.
namespace noteexportflow {

// Asks where to save: the note's title as the name in the note folder (or the home folder
// when there is none), the first filter entry chosen, overwriting only after a question. An
// empty optional when the reader cancels.
std::optional<noteexport::Target> chooseTarget(QWidget *parent, const QString &title,
                                               const QString &noteFolder, bool officeFound);

// Writes the note to the target and tells the outcome in a message box. Answers success.
bool exportTo(QWidget *parent, const NoteDocument &note, const noteexport::Target &target,
              const QString &officeProgram);

// The whole export from the editor's button: probe, ask, write, tell.
void run(QWidget *parent, const NoteDocument &note, const QString &title,
         const QString &noteFolder);

} // namespace noteexportflow
