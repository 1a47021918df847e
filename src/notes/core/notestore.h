#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class LibraryDatabase;

// One row of the notes list, newest change first.
struct NoteListEntry
{
    qint64 rowId = 0;
    QString title;
    QString created;        // as stored: "yyyy-MM-dd HH:mm:ss"
    QString createdTime;    // time(created): "HH:mm:ss", empty when the engine cannot read it
    QString modified;
    QString modifiedTime;   // time(modified)
    QString createdShamsi;  // the long Solar Hijri day
    QString modifiedShamsi;
};

// A note as stored: its row, title and the stored form of its document.
struct StoredNote
{
    qint64 rowId = 0;
    QString title;
    QByteArray note;
};

// The notes table (tblnotes) of the library. Every note is addressed by its own row id, never
// by a "current row": whoever opens a note keeps its id and saves into exactly that row.
// Dates are written as local time "yyyy-MM-dd HH:mm:ss", which SQLite's date and time
// functions read, with the day's long Solar Hijri text beside them. Titles and documents are
// always bound, never written into the SQL. Errors are thrown as RuvoError.
class NoteStore
{
public:
    explicit NoteStore(LibraryDatabase &db) : m_db(db) {}

    // A new note; returns its row id.
    qint64 create(const QString &title, const QByteArray &note,
                  const QDateTime &now = QDateTime::currentDateTime());
    std::optional<StoredNote> read(qint64 rowId) const;
    // Writes the document and the change date into rowId's row; false when there is no such row.
    bool save(qint64 rowId, const QByteArray &note,
              const QDateTime &now = QDateTime::currentDateTime());
    void remove(qint64 rowId);

    int count() const;
    // The list, newest change first.
    std::vector<NoteListEntry> list() const;
    // The first note (in table order) whose title is exactly title.
    std::optional<qint64> findByTitle(const QString &title) const;
    // The note that follows rowId in table order, or else the last one before it: the note to
    // show after rowId is deleted.
    std::optional<qint64> neighbourOf(qint64 rowId) const;
    // The note most recently changed.
    std::optional<qint64> newest() const;

    // The stored date text of now, and the long Solar Hijri text of its day.
    static QString dateText(const QDateTime &now);
    static QString shamsiDayText(const QDateTime &now);

private:
    LibraryDatabase &m_db;
};
