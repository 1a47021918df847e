/*
 * Exercises NoteStore against a temporary library database: creating, saving, reading, listing,
 * finding and removing notes. Each test opens its own TempLibrary, so row ids and counts start
 * fresh, and times are passed in rather than taken from the clock, which keeps the expected dates
 * fixed.
 */
#include "notes/core/notestore.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using fixtures::TempLibrary;

namespace {

// Single-digit hour, minute and second, so the expected "09:05:07" also proves the padding with
// zeros.
const QDateTime kMorning(QDate(2013, 10, 4), QTime(9, 5, 7));
const QDateTime kEvening(QDate(2013, 10, 5), QTime(21, 30, 0));

TEST(NoteStore, DatesAreReadByTheEngineAndTheSolarDayIsBesideThem)
{
    TempLibrary lib;
    NoteStore store(*lib.db);
    const qint64 id = store.create(QStringLiteral("یادداشت"), QByteArray("x"), kMorning);
    ASSERT_TRUE(store.save(id, QByteArray("y"), kEvening));

    const auto list = store.list();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].createdTime, QStringLiteral("09:05:07"));
    EXPECT_EQ(list[0].modifiedTime, QStringLiteral("21:30:00"));
    EXPECT_EQ(list[0].createdShamsi, QStringLiteral("جمعه  12  مهر 1392"));
    EXPECT_EQ(list[0].modifiedShamsi, QStringLiteral("شنبه  13  مهر 1392"));
    EXPECT_EQ(store.read(id)->note, QByteArray("y"));
}

TEST(NoteStore, SavingWritesOnlyItsOwnRow)
{
    TempLibrary lib;
    NoteStore store(*lib.db);
    const qint64 a = store.create(QStringLiteral("الف"), QByteArray("a"), kMorning);
    const qint64 b = store.create(QStringLiteral("ب"), QByteArray("b"), kMorning);
    // Both notes were created at the same time, so only this later save can bring the first one to
    // the front of the list.
    ASSERT_TRUE(store.save(a, QByteArray("a2"), kEvening));
    EXPECT_EQ(store.read(a)->note, QByteArray("a2"));
    EXPECT_EQ(store.read(b)->note, QByteArray("b"));
    // The list is newest change first.
    EXPECT_EQ(store.list().front().rowId, a);
    EXPECT_EQ(*store.newest(), a);

    store.remove(a);
    // Saving a removed note has to report failure and must not bring the row back.
    EXPECT_FALSE(store.save(a, QByteArray("gone"), kEvening));
    EXPECT_EQ(store.count(), 1);
}

TEST(NoteStore, TitlesWithQuotesAndSqlAreStoredAndFoundAsTyped)
{
    TempLibrary lib;
    NoteStore store(*lib.db);
    // Quotes, a statement that would drop the table, LIKE and GLOB wildcards, parameter markers
    // and Persian punctuation.
    const QString titles[] = {
        QStringLiteral("it's \"quoted\""),
        QStringLiteral("x'); drop table tblnotes; --"),
        QStringLiteral("%_ like * ?1 :p"),
        QStringLiteral("یادداشتِ «نقل‌قول»"),
    };
    std::vector<qint64> ids;
    for (const QString &t : titles)
        ids.push_back(store.create(t, QByteArray(), kMorning));
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(store.findByTitle(titles[i]), ids[i]);
        EXPECT_EQ(store.read(ids[i])->title, titles[i]);
    }
    // As a pattern this would match every title; the search must take it literally.
    EXPECT_FALSE(store.findByTitle(QStringLiteral("%")).has_value());
    EXPECT_EQ(store.count(), 4);
}

TEST(NoteStore, NeighbourAfterDeletingIsTheNextOrElseThePrevious)
{
    TempLibrary lib;
    NoteStore store(*lib.db);
    const qint64 a = store.create(QStringLiteral("a"), {}, kMorning);
    const qint64 b = store.create(QStringLiteral("b"), {}, kMorning);
    const qint64 c = store.create(QStringLiteral("c"), {}, kMorning);
    // The next note wins over the previous; the last one falls back to the nearest before it, b
    // and not a.
    EXPECT_EQ(store.neighbourOf(b), c);
    EXPECT_EQ(store.neighbourOf(c), b);
    store.remove(b);
    store.remove(c);
    // The note asked about is already gone, so the answer has to come from its id alone.
    EXPECT_EQ(store.neighbourOf(c), a);
    store.remove(a);
    EXPECT_FALSE(store.neighbourOf(a).has_value());
}

} // namespace
