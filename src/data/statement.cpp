#include "data/statement.h"

#include "data/ruvoerror.h"

#include <sqlite3.h>

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db)
{
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw RuvoError(message);
    }
    if (!m_stmt)
        throw RuvoError(QStringLiteral("no SQL statement in: ") + sql);
    // Preparing the rest gives no statement only when it is space and comments.
    const char *end = utf8.constData() + utf8.size();
    sqlite3_stmt *second = nullptr;
    const int restRc = sqlite3_prepare_v2(db, tail, int(end - tail), &second, nullptr);
    if (restRc != SQLITE_OK || second) {
        sqlite3_finalize(second);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw RuvoError(QStringLiteral("more than one SQL statement in: ") + sql);
    }
}

Statement::~Statement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_blobs(std::move(other.m_blobs))
{
    other.m_stmt = nullptr;
}

namespace {

// The failures a user can meet and act on are told in Persian; the rest keep the engine's text,
// which names a fault of the program.
QString engineMessage(sqlite3 *db, int rc)
{
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("دیسک پر است؛ پایگاه داده نوشته نشد.");
    case SQLITE_TOOBIG:
        return QStringLiteral("داده بزرگ‌تر از آن است که پایگاه داده بپذیرد.");
    default:
        return QString::fromUtf8(sqlite3_errmsg(db));
    }
}

} // namespace

void Statement::check(int rc, const char *what) const
{
    if (rc == SQLITE_TOOBIG || rc == SQLITE_FULL)
        throw RuvoError(engineMessage(m_db, rc));
    if (rc != SQLITE_OK)
        throw RuvoError(QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" (")
                        + QLatin1String(what) + QLatin1Char(')'));
}

Statement &Statement::bindText(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    check(sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8),
          "bind");
    return *this;
}

Statement &Statement::bindBlob(int index, const QByteArray &bytes)
{
    // A null QByteArray binds as NULL; an empty one as a zero-length blob.
    if (bytes.isNull())
        return bindNull(index);
    // The kept array shares the caller's bytes, so a large PDF is not copied; a change the
    // caller makes later detaches the caller's array, not this one. An array over bytes it does
    // not own (QByteArray::fromRawData) is copied, since those bytes may go at any time.
    QByteArray kept = bytes;
    if (!kept.data_ptr().isMutable())
        kept = QByteArray(bytes.constData(), bytes.size());
    // 64-bit sizes: a blob over 2 GiB is refused by the engine as too big, never cut short.
    check(sqlite3_bind_blob64(m_stmt, index, kept.constData(), sqlite3_uint64(kept.size()),
                              SQLITE_STATIC),
          "bind");
    m_blobs[index] = std::move(kept);
    return *this;
}

Statement &Statement::bindInt(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, index, value), "bind");
    return *this;
}

Statement &Statement::bindNull(int index)
{
    check(sqlite3_bind_null(m_stmt, index), "bind");
    return *this;
}

Statement &Statement::bind(int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return bindInt(index, value.toLongLong());
    case QMetaType::Double:
        check(sqlite3_bind_double(m_stmt, index, value.toDouble()), "bind");
        return *this;
    case QMetaType::QByteArray:
        return bindBlob(index, value.toByteArray());
    default:
        return bindText(index, value.toString());
    }
}

Statement &Statement::bind(const char *name, const QVariant &value)
{
    const int index = sqlite3_bind_parameter_index(m_stmt, name);
    if (index == 0)
        throw RuvoError(QStringLiteral("پارامتر %1 در دستور نیست").arg(QLatin1String(name)));
    return bind(index, value);
}

bool Statement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = engineMessage(m_db, rc);
    sqlite3_reset(m_stmt);
    throw RuvoError(message);
}

void Statement::exec()
{
    while (next()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_blobs.clear();
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

int Statement::columnIndex(const QString &name) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

double Statement::real(int column) const { return sqlite3_column_double(m_stmt, column); }

QString Statement::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

QByteArray Statement::blob(int column) const
{
    if (isNull(column))
        return QByteArray();
    const void *data = sqlite3_column_blob(m_stmt, column);
    const int size = sqlite3_column_bytes(m_stmt, column);
    if (size == 0)
        return QByteArray("", 0);
    return QByteArray(static_cast<const char *>(data), size);
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_BLOB:
        return blob(column);
    case SQLITE_NULL:
        return QVariant();
    default:
        return text(column);
    }
}
