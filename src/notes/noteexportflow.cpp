/*
 * Takes a note from the reader's choice of file to a written export and a closing message. The run
 * function probes for the office program once and passes the answer to both steps: chooseTarget
 * builds its filter list from it, and exportTo converts with it. The target carries the format
 * from the dialog to the writer, and a cancelled dialog ends the export before anything is
 * written.
 */
#include "notes/noteexportflow.h"

#include "notes/core/noteexportjob.h"
#include "notes/core/officeconverter.h"
#include "widgets/messagebox.h"
#include "widgets/waitcursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>

namespace noteexportflow {

std::optional<noteexport::Target> chooseTarget(QWidget *parent, const QString &title,
                                               const QString &noteFolder, bool officeFound)
{
    // The two lists run in parallel: a filter's position in one finds its entry in the other, so
    // they must keep the same order. Neither may be empty, since first() is called on both.
    const QList<noteexport::FilterEntry> entries = noteexport::filterEntries(officeFound);
    QStringList filters;
    for (const auto &entry : entries)
        filters.append(noteexport::dialogFilterEntry(entry));

    QFileDialog dialog(parent, QStringLiteral("تبدیل یادداشت به ..."));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    dialog.setDirectory(QDir(noteFolder).exists() ? noteFolder : QDir::homePath());
    dialog.selectFile(noteexport::fileNameForTitle(title));
    // The dialog adds the chosen entry's extension to a name without one, before it asks
    // about overwriting, so that the question is about the file that will be written.
    dialog.setDefaultSuffix(entries.first().suffix);
    // The signal comes when the reader picks a filter, so the starting suffix has to be set
    // separately above.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, entries, filters](const QString &filter) {
                         const int at = int(filters.indexOf(filter));
                         if (at >= 0)
                             dialog.setDefaultSuffix(entries.at(at).suffix);
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // An unknown filter gives -1, which becomes 0, the entry selected at the start.
    const int chosen = qMax(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return noteexport::resolveTarget(dialog.selectedFiles().first(), entries.at(chosen));
}

bool exportTo(QWidget *parent, const NoteDocument &note, const noteexport::Target &target,
              const QString &officeProgram)
{
    // Declared outside the block so that the wait cursor and the progress window are gone before a
    // message box opens.
    noteexport::ExportResult result;
    {
        WaitCursor wait;
        if (noteexport::needsOffice(target.format)) {
            // The range 0 to 0 shows a busy bar, as no step count is known.
            QProgressDialog progress(QStringLiteral("LibreOffice یادداشت را تبدیل می‌کند..."),
                                     QStringLiteral("انصراف"), 0, 0, parent);
            progress.setWindowTitle(QStringLiteral("تبدیل یادداشت"));
            progress.setLayoutDirection(Qt::RightToLeft);
            progress.setWindowModality(Qt::WindowModal);
            // A conversion that ends within 300 ms shows no window.
            progress.setMinimumDuration(300);
            progress.setValue(0);
            // Pumping events here lets the window appear and take the click on its cancel button;
            // false then tells exportNote to stop.
            result = noteexport::exportNote(note, target, officeProgram, [&progress] {
                QCoreApplication::processEvents();
                return !progress.wasCanceled();
            });
        } else {
            result = noteexport::exportNote(note, target, officeProgram);
        }
    }
    switch (result.outcome) {
    case noteexport::Outcome::Done:
        showMessageBox(parent, QMessageBox::Information, noteexport::successMessage());
        return true;
    // The reader cancelled, so no message follows.
    case noteexport::Outcome::Cancelled:
        return false;
    case noteexport::Outcome::NoOffice:
        showMessageBox(parent, QMessageBox::Warning,
                       noteexport::failureMessage(result.outcome));
        return false;
    default:
        showMessageBox(parent, QMessageBox::Critical,
                       noteexport::failureMessage(result.outcome));
        return false;
    }
}

void run(QWidget *parent, const NoteDocument &note, const QString &title,
         const QString &noteFolder)
{
    // An empty path means that no program was found.
    const QString office = OfficeConverter::findProgram();
    const auto target = chooseTarget(parent, title, noteFolder, !office.isEmpty());
    if (target)
        exportTo(parent, note, *target, office);
}

} // namespace noteexportflow
