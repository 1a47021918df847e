/*
 * Saves captures into the notes table of a temporary library and reads the rows back through
 * NoteStore. saveCapture looks a note up by its title: an unknown title creates a note, a known
 * one is appended to or replaced as the mode says, and the result carries the status and the row.
 * The tests save first at kMorning and later at kEvening, so that the creation and modification
 * times can be told apart. The refusals are covered too: no name, an unreadable note and a failing
 * database.
 */
#include "data/ruvoerror.h"
#include "notes/core/capturedocument.h"
#include "notes/core/capturesaving.h"
#include "notes/core/notestore.h"
#include "notes/core/notestoredform.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using fixtures::TempLibrary;
using Status = CaptureSaveResult::Status;

namespace {

// Fixed times make the stored date strings predictable. 4 October 2013 is Friday, 12 Mehr 1392,
// and the next day is Saturday the 13th.
const QDateTime kMorning(QDate(2013, 10, 4), QTime(9, 5, 7));
const QDateTime kEvening(QDate(2013, 10, 5), QTime(21, 30, 0));

CaptureToSave capture(const QString &name, const QString &line,
                      CaptureToSave::Mode mode = CaptureToSave::Mode::Append, bool newPage = false)
{
    CaptureToSave c;
    c.name = name;
    c.lines = QStringList{line};
    c.citation = QStringLiteral("منبع، ص1");
    c.mode = mode;
    c.newPage = newPage;
    return c;
}

// Decodes what the table really holds, not what saveCapture returned. The row must exist, because
// the read result is dereferenced directly.
NoteDocument storedDocument(NoteStore &store, qint64 rowId)
{
    const NoteReadResult read = readStoredNote(store.read(rowId)->note);
    EXPECT_TRUE(read.ok()) << read.detail.toStdString();
    return read.document;
}

TEST(CaptureSaving, NewNoteThenAppendsNumberFootnotesOnward)
{
    TempLibrary lib;
    NoteStore store(*lib.db);
    const QString name = QStringLiteral("گیاهان");

    const CaptureSaveResult first = saveCapture(*lib.db, capture(name, QStringLiteral("یک")), kMorning);
    EXPECT_EQ(first.status, Status::Created);
    EXPECT_EQ(storedDocument(store, first.rowId),
              captureDocument({QStringLiteral("یک")}, QStringLiteral("منبع، ص1")));

    // The same title finds the first note, so this save and the next one add to its row and the
    // count stays 1.
    const CaptureSaveResult second = saveCapture(*lib.db, capture(name, QStringLiteral("دو")), kEvening);
    const CaptureSaveResult third = saveCapture(
        *lib.db, capture(name, QStringLiteral("سه"), CaptureToSave::Mode::Append, true), kEvening);
    EXPECT_EQ(second.status, Status::Appended);
    EXPECT_EQ(third.rowId, first.rowId);
    EXPECT_EQ(store.count(), 1);

    const NoteDocument doc = storedDocument(store, first.rowId);
    // Each capture brought a footnote numbered 1; in the joined note they are counted in document
    // order.
    EXPECT_EQ(doc.plainText(), QStringLiteral("یک[1]\nدو[2]\nسه[3]"));
    EXPECT_FALSE(doc.paragraphs[1].pageBreakBefore); // appended without a new page
    EXPECT_TRUE(doc.paragraphs[2].pageBreakBefore);  // with one

    // Appending moves only the modification time, in both calendars; the creation time stays at
    // the first save.
    const NoteListEntry entry = store.list().front();
    EXPECT_EQ(entry.created, QStringLiteral("2013-10-04 09:05:07"));
    EXPECT_EQ(entry.modified, QStringLiteral("2013-10-05 21:30:00"));
    EXPECT_EQ(entry.createdShamsi, QStringLiteral("جمعه  12  مهر 1392"));
    EXPECT_EQ(entry.modifiedShamsi, QStringLiteral("شنبه  13  مهر 1392"));
}

TEST(CaptureSaving, AppendingToAnEmptyNoteBreaksNoPage)
{
    TempLibrary lib;
    NoteStore store(*lib.db);
    // Empty bytes count as an empty note, not as an unreadable one, so appending is accepted.
    const qint64 empty = store.create(QStringLiteral("خالی"), QByteArray(), kMorning);
    const CaptureSaveResult saved = saveCapture(
        *lib.db, capture(QStringLiteral("خالی"), QStringLiteral("متن"), CaptureToSave::Mode::Append, true));
    EXPECT_EQ(saved.status, Status::Appended);
    EXPECT_EQ(saved.rowId, empty);
    const NoteDocument doc = storedDocument(store, empty);
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    // A new page was asked for, but there is nothing before the passage to break away from.
    EXPECT_FALSE(doc.paragraphs[0].pageBreakBefore);
}

TEST(CaptureSaving, ReplacingKeepsTitleAndCreation)
{
    TempLibrary lib;
    NoteStore store(*lib.db);
    const qint64 id = saveCapture(*lib.db, capture(QStringLiteral("الف"), QStringLiteral("کهنه")), kMorning).rowId;
    const CaptureSaveResult replaced = saveCapture(
        *lib.db, capture(QStringLiteral("الف"), QStringLiteral("نو"), CaptureToSave::Mode::Replace), kEvening);
    EXPECT_EQ(replaced.status, Status::Replaced);
    EXPECT_EQ(replaced.rowId, id);
    // The old text and its footnote are gone, so the new footnote is number 1 again.
    EXPECT_EQ(storedDocument(store, id).plainText(), QStringLiteral("نو[1]"));
    const NoteListEntry entry = store.list().front();
    EXPECT_EQ(entry.title, QStringLiteral("الف"));
    EXPECT_EQ(entry.created, QStringLiteral("2013-10-04 09:05:07"));
    EXPECT_EQ(entry.createdShamsi, QStringLiteral("جمعه  12  مهر 1392"));
    EXPECT_EQ(entry.modified, QStringLiteral("2013-10-05 21:30:00"));
    EXPECT_EQ(entry.modifiedShamsi, QStringLiteral("شنبه  13  مهر 1392"));
}

TEST(CaptureSaving, TheTitleIsMatchedExactly)
{
    TempLibrary lib;
    NoteStore store(*lib.db);
    // The two titles differ only in letter case and must give two notes.
    const qint64 lower = saveCapture(*lib.db, capture(QStringLiteral("notes"), QStringLiteral("a"))).rowId;
    const CaptureSaveResult upper = saveCapture(*lib.db, capture(QStringLiteral("Notes"), QStringLiteral("b")));
    EXPECT_EQ(upper.status, Status::Created);
    EXPECT_NE(upper.rowId, lower);
    // An empty name is refused without storing anything, so the count below is 2 and not 3.
    EXPECT_EQ(saveCapture(*lib.db, capture(QString(), QStringLiteral("c"))).status, Status::NoName);
    EXPECT_EQ(store.count(), 2);
    EXPECT_EQ(storedDocument(store, lower).plainText(), QStringLiteral("a[1]"));
}

TEST(CaptureSaving, AnUnreadableNoteIsNeverWrittenOver)
{
    TempLibrary lib;
    NoteStore store(*lib.db);
    // These bytes are not in the stored form that readStoredNote understands. Appending would have
    // to read them first, so it is refused, and both the bytes and the modification time stay as
    // they were.
    const QByteArray foreign("{\\rtf1 another editor's note}");
    const qint64 id = store.create(QStringLiteral("قدیمی"), foreign, kMorning);
    const CaptureSaveResult refused = saveCapture(*lib.db, capture(QStringLiteral("قدیمی"), QStringLiteral("متن")));
    EXPECT_EQ(refused.status, Status::UnreadableNote);
    EXPECT_EQ(refused.rowId, id);
    EXPECT_EQ(store.read(id)->note, foreign);
    EXPECT_EQ(store.list().front().modified, QStringLiteral("2013-10-04 09:05:07"));
    // Replacing it is the reader's own choice.
    EXPECT_EQ(saveCapture(*lib.db, capture(QStringLiteral("قدیمی"), QStringLiteral("متن"),
                                           CaptureToSave::Mode::Replace)).status,
              Status::Replaced);
}

TEST(CaptureSaving, ADatabaseFailureWritesNothing)
{
    TempLibrary lib;
    NoteStore store(*lib.db);
    const qint64 id = saveCapture(*lib.db, capture(QStringLiteral("الف"), QStringLiteral("کهنه")), kMorning).rowId;
    const QByteArray before = store.read(id)->note;
    // The triggers make any later update or insert on the table fail. They are created after the
    // first save, which has to succeed.
    lib.db->exec(QStringLiteral(
        "create trigger refuse_update before update on tblnotes begin select raise(abort, 'disk full'); end"));
    lib.db->exec(QStringLiteral(
        "create trigger refuse_insert before insert on tblnotes begin select raise(abort, 'disk full'); end"));

    // Appending and replacing run into the update trigger, the unknown title into the insert
    // trigger.
    for (const CaptureToSave &c : {capture(QStringLiteral("الف"), QStringLiteral("نو")),
                                   capture(QStringLiteral("الف"), QStringLiteral("نو"), CaptureToSave::Mode::Replace),
                                   capture(QStringLiteral("ب"), QStringLiteral("نو"))})
        EXPECT_THROW(saveCapture(*lib.db, c), RuvoError);
    // The error must also end the transaction; one left open would hold up later work on this
    // connection.
    EXPECT_FALSE(lib.db->inTransaction());
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(store.read(id)->note, before);
}

} // namespace
