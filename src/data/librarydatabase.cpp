#include "data/librarydatabase.h"

#include "data/ftsquerysyntax.h"
#include "data/keyderivation.h"
#include "data/ruvoerror.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// The library and the program must agree on the cipher page size; 4096 makes inserts about a
// third cheaper than the engine's default of 1024.
const char kCipherPageSize[] = "PRAGMA cipher_page_size = 4096";

QString engineMessage(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// MimeToBin(text): base64 text to bytes; packages carry their pictures and documents this way.
void mimeToBin(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray bytes = QByteArray::fromBase64(
        QByteArray(text, sqlite3_value_bytes(argv[0])));
    sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

QByteArray pragmaText(sqlite3 *db, const char *pragma)
{
    QByteArray value;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return value;
}

// What the engine is keyed with for an existing file. SQLCipher 3 derives its key from the
// passphrase and the salt the file begins with (PBKDF2-HMAC-SHA1, 32 bytes); its derivation
// costs about three times as long as the program's own, so the program derives the same key
// and hands the engine the raw key. Other engine versions get the passphrase.
QByteArray engineKey(sqlite3 *db, const QString &file, const QByteArray &passphrase)
{
    constexpr int kSaltLength = 16;
    constexpr int kKeyLength = 32;
    if (!pragmaText(db, "PRAGMA cipher_version").startsWith("3."))
        return passphrase;
    bool numeric = false;
    const int rounds = pragmaText(db, "PRAGMA cipher_default_kdf_iter").toInt(&numeric);
    QFile reader(file);
    if (!numeric || rounds < 1 || !reader.open(QIODevice::ReadOnly))
        return passphrase;
    const QByteArray salt = reader.read(kSaltLength);
    if (salt.size() != kSaltLength)
        return passphrase;
    return "x'" + pbkdf2HmacSha1(passphrase, salt, rounds, kKeyLength).toHex() + '\'';
}

sqlite3 *openKeyed(const QString &file, const QString &key, int flags)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? engineMessage(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw RuvoError(QStringLiteral("پایگاه داده باز نشد: %1\n%2").arg(isolatedPath(file), message));
    }
    const QByteArray passphrase = key.toUtf8();
    const QByteArray keyBytes =
        flags & SQLITE_OPEN_CREATE ? passphrase : engineKey(db, file, passphrase);
    if (sqlite3_key(db, keyBytes.constData(), int(keyBytes.size())) != SQLITE_OK
        || sqlite3_exec(db, kCipherPageSize, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString message = engineMessage(db);
        sqlite3_close(db);
        throw RuvoError(QStringLiteral("رمزگذاری پایگاه داده آماده نشد: %1").arg(message));
    }
    sqlite3_create_function(db, "MimeToBin", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            mimeToBin, nullptr, nullptr);
    return db;
}

} // namespace

LibraryDatabase::LibraryDatabase(sqlite3 *db) : m_db(db) {}

LibraryDatabase::~LibraryDatabase()
{
    sqlite3_close_v2(m_db);
}

std::unique_ptr<LibraryDatabase> LibraryDatabase::open(const QString &file, const QString &key)
{
    // The engine would quietly make an empty database for a missing file; say so instead.
    if (!QFileInfo(file).isFile())
        throw RuvoError(QStringLiteral("پرونده‌ی پایگاه داده پیدا نشد: %1").arg(isolatedPath(file)));
    // The engine takes an empty file for an empty database, which would then lack every table.
    if (QFileInfo(file).size() == 0)
        throw RuvoError(QStringLiteral("پرونده‌ی پایگاه داده خالی است؛ کتابخانه نیمه‌کاره ساخته شده یا "
                                       "آسیب دیده است: %1").arg(isolatedPath(file)));

    std::unique_ptr<LibraryDatabase> library(
        new LibraryDatabase(openKeyed(file, key, SQLITE_OPEN_READWRITE)));

    // The key is checked by the first read: a wrong key reads as "not a database".
    const int rc = sqlite3_exec(library->m_db, "SELECT count(*) FROM sqlite_master", nullptr,
                                nullptr, nullptr);
    if (rc == SQLITE_NOTADB)
        throw RuvoError(QStringLiteral("کلید پایگاه داده با پرونده‌ی %1 جور نیست، یا این پرونده "
                                       "پایگاه داده نیست.\n%2")
                            .arg(isolatedPath(file), library->lastError()));
    if (rc != SQLITE_OK)
        throw RuvoError(QStringLiteral("پایگاه داده خوانده نشد: %1\n%2")
                            .arg(isolatedPath(file), library->lastError()));

    if (!library->hasTable(QStringLiteral("tblnotes")))
        throw RuvoError(QStringLiteral("جدول یادداشت‌ها (tblnotes) در پایگاه داده نیست: %1")
                            .arg(isolatedPath(file)));
    return library;
}

std::unique_ptr<LibraryDatabase> LibraryDatabase::create(const QString &file, const QString &key)
{
    if (QFileInfo::exists(file))
        throw RuvoError(QStringLiteral("پرونده‌ی پایگاه داده از پیش هست: %1").arg(isolatedPath(file)));
    return std::unique_ptr<LibraryDatabase>(new LibraryDatabase(
        openKeyed(file, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)));
}

QString LibraryDatabase::lastError() const
{
    return engineMessage(m_db);
}

qint64 LibraryDatabase::maxValueBytes() const
{
    return sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, -1);
}

bool LibraryDatabase::hasTable(const QString &name) const
{
    Statement query = prepare(QStringLiteral(
        "select 1 from sqlite_master where type in ('table','view') and lower(name) = lower(?)"));
    query.bindText(1, name);
    return query.next();
}

Statement LibraryDatabase::prepare(const QString &sql) const
{
    return Statement(m_db, sql);
}

void LibraryDatabase::exec(const QString &sql) const
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        throw RuvoError(message);
    }
}

void LibraryDatabase::begin() { exec(QStringLiteral("BEGIN")); }
void LibraryDatabase::commit() { exec(QStringLiteral("COMMIT")); }

void LibraryDatabase::rollback()
{
    if (inTransaction())
        exec(QStringLiteral("ROLLBACK"));
}

bool LibraryDatabase::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

void LibraryDatabase::transaction(const std::function<void()> &fn)
{
    begin();
    try {
        fn();
    } catch (...) {
        rollback();
        throw;
    }
    commit();
}

qint64 LibraryDatabase::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool LibraryDatabase::hasEnhancedQuerySyntax() const
{
    return sqlite3_compileoption_used("ENABLE_FTS3_PARENTHESIS") != 0;
}

QString LibraryDatabase::matchExpression(const QString &enhanced) const
{
    if (hasEnhancedQuerySyntax())
        return enhanced;
    static const QStringList columns = {QStringLiteral("bookid"), QStringLiteral("pageno"),
                                        QStringLiteral("content")};
    return toStandardQuerySyntax(enhanced, columns);
}
