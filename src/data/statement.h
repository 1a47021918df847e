#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <map>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement on the library connection. It always binds: outside text never becomes
// part of the SQL. The SQL text holds exactly one statement: anything after it but space and
// comments is refused, so that a second statement is never dropped without a word. Not
// copyable; it finalises itself. Errors are thrown as RuvoError with the engine's message.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement(Statement &&other) noexcept;

    // Parameters are numbered from 1, or named as in the SQL text (":p").
    Statement &bind(int index, const QVariant &value);
    Statement &bind(const char *name, const QVariant &value);
    Statement &bindText(int index, const QString &text);
    // The statement keeps its own copy of the bytes until the parameter is bound anew or the
    // statement is reset, so a temporary may be passed and the caller may change its array.
    Statement &bindBlob(int index, const QByteArray &bytes);
    Statement &bindInt(int index, qint64 value);
    Statement &bindNull(int index);

    // Steps once: true while a row is current.
    bool next();
    // Runs a statement that returns no rows.
    void exec();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString &name) const; // case-insensitive; -1 when absent
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    QVariant value(int column) const;

private:
    void check(int rc, const char *what) const;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::map<int, QByteArray> m_blobs; // the bytes of the bound blobs, by parameter
};
