#pragma once

#include "notes/core/notestore.h"

#include <QDialog>

#include <optional>

class QTableWidget;

// The saved notes, newest change first, with their Solar Hijri dates and times. The note open in
// the editor is highlighted; a double click chooses a note and closes the list.
class NotesListDialog : public QDialog
{
    Q_OBJECT
public:
    NotesListDialog(NoteStore &store, std::optional<qint64> openNote, QWidget *parent = nullptr);

    // The title of the note chosen by a double click; nothing when the list closed otherwise.
    std::optional<QString> chosenTitle() const { return m_chosen; }
    QTableWidget *table() const { return m_table; }
    // What a double click on row does.
    void chooseRow(int row);

private:
    NoteStore &m_store;
    QTableWidget *m_table;
    std::vector<NoteListEntry> m_entries;
    std::optional<QString> m_chosen;
};
