#pragma once

#include "data/statement.h"

#include <QString>
#include <functional>
#include <memory>

struct sqlite3;

// The library's one encrypted database connection. It owns the connection and the key, holds
// the shared statements of the program, and runs transactions. Used from one thread only.
class LibraryDatabase
{
public:
    // Opens an existing library database with its key (the 10-character key text, already
    // decoded). Never creates a file. Throws RuvoError naming the cause: the file is missing,
    // the key does not open it, or the notes table is missing.
    static std::unique_ptr<LibraryDatabase> open(const QString &file, const QString &key);

    // Creates a new, empty encrypted database file (for the publisher tool and tests); the
    // schema is laid by createLibrarySchema(). Throws RuvoError when the file exists already.
    static std::unique_ptr<LibraryDatabase> create(const QString &file, const QString &key);

    ~LibraryDatabase();
    LibraryDatabase(const LibraryDatabase &) = delete;
    LibraryDatabase &operator=(const LibraryDatabase &) = delete;

    Statement prepare(const QString &sql) const;
    void exec(const QString &sql) const; // a statement without parameters or rows

    // Runs fn inside a transaction: committed when fn returns, rolled back when it throws.
    void transaction(const std::function<void()> &fn);
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    qint64 lastInsertRowId() const;
    // The largest text, blob or row this connection stores, in bytes.
    qint64 maxValueBytes() const;
    QString lastError() const;
    bool hasTable(const QString &name) const;
    sqlite3 *handle() const { return m_db; }

    // Whether the engine parses the enhanced full-text query syntax (AND, NOT, brackets).
    bool hasEnhancedQuerySyntax() const;
    // A match expression in the enhanced syntax, as this engine parses it: unchanged where the
    // engine has the enhanced syntax, else rewritten into the standard syntax.
    QString matchExpression(const QString &enhanced) const;

private:
    explicit LibraryDatabase(sqlite3 *db);
    sqlite3 *m_db;
};
