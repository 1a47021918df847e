// Feeds arbitrary text to the search box's query language and follows it the whole way: the
// match expression, its rewrite into the engine's standard syntax, and the hit words. Whatever
// the query language makes must run on the real full-text engine; the rewrite may only refuse
// with its own (Persian) message, never leave the engine a syntax error.
#include "data/ftsquerysyntax.h"
#include "data/ruvoerror.h"
#include "search/core/hitwords.h"
#include "search/core/querylanguage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

sqlite3 *engine()
{
    static sqlite3 *db = [] {
        sqlite3 *opened = nullptr;
        if (sqlite3_open(":memory:", &opened) != SQLITE_OK
            || sqlite3_exec(opened,
                            "CREATE VIRTUAL TABLE t USING fts4(bookid, pageno, content, tokenize=unicode61);"
                            "INSERT INTO t VALUES (1, 1, 'law and civil code');",
                            nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        return opened;
    }();
    return db;
}

void mustRun(const QString &expression)
{
    const QByteArray utf8 = expression.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(engine(), "SELECT count(*) FROM t WHERE content MATCH ?", -1, &statement,
                           nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_bind_text(statement, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) {
        std::fprintf(stderr, "engine refused %s: %s\n", utf8.constData(), sqlite3_errmsg(engine()));
        std::abort();
    }
    sqlite3_finalize(statement);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const SearchQuery query = SearchQuery::fromString(typed);
    const HitWords words = HitWords::fromQuery(typed);
    for (const QString &word : words.words()) {
        if (words.matchCount(word) < 1)
            std::abort();
    }
    if (!query.isRunnable())
        return 0;
    static const QStringList columns = {QStringLiteral("bookid"), QStringLiteral("pageno"),
                                        QStringLiteral("content")};
    QString standard;
    try {
        standard = toStandardQuerySyntax(query.matchExpression(), columns);
    } catch (const RuvoError &) {
        return 0; // too complex: refused with a message of the program's own
    }
    if (!standard.isEmpty())
        mustRun(standard);
    return 0;
}
