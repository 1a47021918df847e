/*
 * Checks two rules of Statement against a real library: when a blob's bytes are taken, and how
 * much SQL one prepare accepts. Each test runs a table of cases over one scratch table, and the
 * checks name the case that failed.
 */
#include "data/librarydatabase.h"
#include "data/ruvoerror.h"
#include "data/statement.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

// The bytes a blob parameter stores are the bytes at the moment of binding, whatever becomes
// of the caller's array before the statement runs.
TEST(Statement, ABoundBlobKeepsItsBytesUntilTheStatementRuns)
{
    fixtures::TempLibrary library;
    LibraryDatabase &db = *library.db;
    db.exec(QStringLiteral("create table blobs (b blob)"));
    char outside[] = "aaaa";
    const struct
    {
        const char *name;
        std::function<void(Statement &)> bindThenChange;
    } cases[] = {
        {"the caller's array changed", [](Statement &s) {
             QByteArray bytes(4096, 'a');
             s.bindBlob(1, bytes);
             bytes.fill('b');
         }},
        {"a temporary", [](Statement &s) { s.bindBlob(1, QByteArray(4096, 'a')); }},
        {"a variant that dies", [](Statement &s) { s.bind(1, QVariant(QByteArray(4096, 'a'))); }},
        {"bytes the array does not own", [&outside](Statement &s) {
             // fromRawData makes an array that points at outside without copying, so the memset
             // changes the very bytes that were bound.
             s.bindBlob(1, QByteArray::fromRawData(outside, 4));
             std::memset(outside, 'b', 4);
         }},
    };
    for (const auto &c : cases) {
        db.exec(QStringLiteral("delete from blobs"));
        // The raw-data case leaves outside full of b, so it is set back before every round.
        std::memcpy(outside, "aaaa", 4);
        {
            Statement insert = db.prepare(QStringLiteral("insert into blobs values (?)"));
            c.bindThenChange(insert);
            // An allocation of the same size may land on the memory just freed, so a binding that
            // kept only a pointer would likely store c.
            const QByteArray reuse(4096, 'c'); // memory of the same size, taken and written again
            insert.exec();
        }
        Statement select = db.prepare(QStringLiteral("select b from blobs"));
        ASSERT_TRUE(select.next()) << c.name;
        const QByteArray stored = select.blob(0);
        EXPECT_EQ(stored.count('a'), stored.size()) << c.name;
        // An empty blob would pass the count above, as 0 equals 0.
        EXPECT_FALSE(stored.isEmpty()) << c.name;
    }
}

TEST(Statement, TheSqlTextHoldsExactlyOneStatement)
{
    fixtures::TempLibrary library;
    LibraryDatabase &db = *library.db;
    // The table is there to be lost: the case that appends a drop would remove it if the second
    // statement ran.
    db.exec(QStringLiteral("create table kept (n integer)"));
    const struct
    {
        const char *sql;
        bool accepted;
    } cases[] = {
        {"select 1", true},
        {"select 1;", true},
        {"select 1;  \n -- a note\n /* and another */ ", true},
        {"select 1; drop table kept", false},
        {"select 1; select 2;", false},
        {"select 1; not sql at all", false},
        {"", false},
        {"-- only a note", false},
    };
    for (const auto &c : cases) {
        bool accepted = true;
        try {
            Statement statement = db.prepare(QString::fromUtf8(c.sql));
            // A case counts as accepted only if both preparing and stepping succeed. Trailing
            // blanks and notes are allowed after the statement, but text holding no statement at
            // all is refused.
            statement.next();
        } catch (const RuvoError &) {
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted) << c.sql;
    }
    // The refused second statement never ran.
    EXPECT_NO_THROW(db.exec(QStringLiteral("select count(*) from kept")));
}
