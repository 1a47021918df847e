/*
 * Keeps notes as rows of one SQLite table and reads them back by row id, by title or by date. Each
 * method prepares its own statement, binds its values and then either executes it or steps through
 * its rows, so no cursor or current note survives between calls. The text written for the change
 * date is also the sort key for the list and for the newest note, which ties its format to those
 * queries.
 */
#include "notes/core/notestore.h"

#include "data/librarydatabase.h"
#include "data/shamsicalendar.h"

// The notes list statement; the row id stands in for the document, which the list never shows.
static const char kListSql[] =
    "select rowid,title,created,time(created) as time_c,\n"
    "modified,time(modified) as time_m,created_shamsi,modified_shamsi\n"
    "from tblnotes order by modified desc";

// Fixed width with the largest unit first, so comparing the texts compares the times: "2024-03-05
// 09:07:00" sorts before "2024-03-05 10:00:00". Another format would break the ordering by
// modified.
QString NoteStore::dateText(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString NoteStore::shamsiDayText(const QDateTime &now)
{
    return shamsiDateText(now.date().toString(QStringLiteral("dd/MM/yyyy")), 0);
}

qint64 NoteStore::create(const QString &title, const QByteArray &note, const QDateTime &now)
{
    // ?3 and ?4 are each used twice, so a new note starts with equal creation and change dates.
    Statement insert = m_db.prepare(QStringLiteral(
        "insert into tblnotes (title, note, Created, Modified, Created_shamsi, Modified_shamsi)"
        " values (?1, ?2, ?3, ?3, ?4, ?4)"));
    insert.bindText(1, title).bindBlob(2, note).bindText(3, dateText(now))
        .bindText(4, shamsiDayText(now));
    insert.exec();
    // Has to be read before any other insert on this connection, which would replace the value.
    return m_db.lastInsertRowId();
}

std::optional<StoredNote> NoteStore::read(qint64 rowId) const
{
    Statement q = m_db.prepare(QStringLiteral("select title, note from tblnotes where rowid = ?1"));
    q.bindInt(1, rowId);
    if (!q.next())
        return std::nullopt;
    return StoredNote{rowId, q.text(0), q.blob(1)};
}

bool NoteStore::save(qint64 rowId, const QByteArray &note, const QDateTime &now)
{
    // Title and creation dates are left as they were.
    Statement update = m_db.prepare(QStringLiteral(
        "update tblnotes set note = ?1, Modified = ?2, Modified_shamsi = ?3 where rowid = ?4"));
    update.bindBlob(1, note).bindText(2, dateText(now)).bindText(3, shamsiDayText(now))
        .bindInt(4, rowId);
    update.exec();
    // changes() reports on the latest insert, update or delete of the connection, so nothing may
    // write in between. SQLite counts matched rows, so saving identical bytes still gives 1; a
    // missing row gives 0.
    Statement changed = m_db.prepare(QStringLiteral("select changes()"));
    return changed.next() && changed.integer(0) == 1;
}

void NoteStore::remove(qint64 rowId)
{
    // Deleting a row that is not there changes nothing and is not reported.
    Statement del = m_db.prepare(QStringLiteral("delete from tblnotes where rowid = ?1"));
    del.bindInt(1, rowId);
    del.exec();
}

int NoteStore::count() const
{
    Statement q = m_db.prepare(QStringLiteral("select count(*) from tblnotes"));
    return q.next() ? int(q.integer(0)) : 0;
}

std::vector<NoteListEntry> NoteStore::list() const
{
    std::vector<NoteListEntry> entries;
    Statement q = m_db.prepare(QString::fromLatin1(kListSql));
    while (q.next()) {
        NoteListEntry e;
        // The column numbers follow the order of the select list in kListSql; the two must change
        // together.
        e.rowId = q.integer(0);
        e.title = q.text(1);
        e.created = q.text(2);
        e.createdTime = q.text(3);
        e.modified = q.text(4);
        e.modifiedTime = q.text(5);
        e.createdShamsi = q.text(6);
        e.modifiedShamsi = q.text(7);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<qint64> NoteStore::findByTitle(const QString &title) const
{
    Statement q = m_db.prepare(
        QStringLiteral("select rowid from tblnotes where title = ?1 order by rowid limit 1"));
    q.bindText(1, title);
    if (!q.next())
        return std::nullopt;
    return q.integer(0);
}

std::optional<qint64> NoteStore::neighbourOf(qint64 rowId) const
{
    // Both comparisons are strict and rowId itself need not exist, so this works before or after
    // the deletion. With rows 3, 5 and 9, the neighbour of 5 is 9 and that of 9 is 5; a sole note
    // has none.
    Statement next = m_db.prepare(QStringLiteral(
        "select rowid from tblnotes where rowid > ?1 order by rowid limit 1"));
    next.bindInt(1, rowId);
    if (next.next())
        return next.integer(0);
    Statement previous = m_db.prepare(QStringLiteral(
        "select rowid from tblnotes where rowid < ?1 order by rowid desc limit 1"));
    previous.bindInt(1, rowId);
    if (previous.next())
        return previous.integer(0);
    return std::nullopt;
}

std::optional<qint64> NoteStore::newest() const
{
    // Change dates have whole seconds only, so notes saved within the same second tie, and the
    // higher row id wins.
    Statement q = m_db.prepare(QStringLiteral(
        "select rowid from tblnotes order by modified desc, rowid desc limit 1"));
    if (!q.next())
        return std::nullopt;
    return q.integer(0);
}
