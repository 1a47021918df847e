#include "data/ruvoerror.h"
#include "search/core/searchsession.h"
#include "support/fixtures.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Everything a session reported, in order.
struct Reports
{
    explicit Reports(SearchSession &session)
    {
        QObject::connect(&session, &SearchSession::finished,
                         [this](const SearchResults &r) { finished.append(r); });
        QObject::connect(&session, &SearchSession::failed,
                         [this](const QString &m) { failures.append(m); });
    }
    // Runs the event loop until the session has answered its last search (at most 10 s).
    void awaitIdle(const SearchSession &session)
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!session.isRunning())
                loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        poll.start(1);
        loop.exec();
    }
    QVector<SearchResults> finished;
    QStringList failures;
};

class SearchSessionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        lib = new fixtures::TempLibrary;
        lib->db->exec(QStringLiteral("INSERT INTO tblbooks (bookid,title) VALUES (7,'T7'),(2,'T2')"));
        Statement insert = lib->db->prepare(
            QStringLiteral("INSERT INTO tblpagestext (bookid,pageno,content) VALUES (?,?,?)"));
        const struct { int book, page; const char *content; } pages[] = {
            {7, 1, "قانون کار"}, {7, 4, "حقوق مدنی"}, {2, 3, "قانون مدنی ماده 12"}};
        for (const auto &p : pages) {
            insert.bindInt(1, p.book).bindInt(2, p.page).bindText(3, text(p.content));
            insert.exec();
            insert.reset();
        }
    }
    static void TearDownTestSuite()
    {
        delete lib;
    }

    static SearchSession::OpenConnection connection()
    {
        return [] { return LibraryDatabase::open(lib->home.databaseFile(), lib->key); };
    }

    static fixtures::TempLibrary *lib;
};

fixtures::TempLibrary *SearchSessionTest::lib = nullptr;

} // namespace

TEST_F(SearchSessionTest, AcceptanceRules)
{
    SearchSession session(connection());
    using S = SearchSession::Start;
    const struct { const char *typed; S start; const char *expression; } cases[] = {
        {"", S::Nothing, ""},             // nothing at all, not even the expression
        {"*", S::Refused, ""},            // no word left: kept as the last expression, not run
        {"( & |", S::Refused, ""},
        {"", S::Nothing, ""},             // the refused expression stays
        {"  ", S::Refused, ""},
    };
    QString last;
    for (const auto &c : cases) {
        EXPECT_EQ(session.search(text(c.typed)), c.start) << c.typed;
        if (c.start != S::Nothing)
            last = text(c.expression);
        EXPECT_EQ(session.matchExpression(), last) << c.typed;
        EXPECT_FALSE(session.isRunning()) << c.typed;
    }
    EXPECT_EQ(session.search(QStringLiteral("x")), S::Started);
    EXPECT_TRUE(session.isRunning());
}

TEST_F(SearchSessionTest, FindsPagesOnItsOwnConnection)
{
    SearchSession session(connection());
    Reports reports(session);
    ASSERT_EQ(session.search(text("قانون | ۱۲")), SearchSession::Start::Started);
    EXPECT_EQ(session.matchExpression(), text("قانون OR 12"));
    EXPECT_EQ(session.hitWords().words(), QStringList({text("قانون"), QStringLiteral("12")}));
    reports.awaitIdle(session);
    ASSERT_EQ(reports.finished.size(), 1);
    EXPECT_TRUE(reports.failures.isEmpty());
    const SearchResults &results = reports.finished.at(0);
    ASSERT_EQ(results.hits.size(), 2);
    EXPECT_EQ(results.hits.at(0).title, QStringLiteral("T2")); // by title
    EXPECT_EQ(results.hits.at(1).pageNo, 1);
    EXPECT_EQ(results.labels.count, QStringLiteral("۲"));
    EXPECT_EQ(results.labels.time, text("کسری از ثانیه"));
    EXPECT_EQ(results.matchExpression, text("قانون OR 12"));
}

TEST_F(SearchSessionTest, ALaterSearchReplacesOneStillRunning)
{
    SearchSession session(connection());
    Reports reports(session);
    session.search(text("قانون"));
    session.search(text("حقوق"));
    reports.awaitIdle(session);
    ASSERT_EQ(reports.finished.size(), 1);
    ASSERT_EQ(reports.finished.at(0).hits.size(), 1);
    EXPECT_EQ(reports.finished.at(0).hits.at(0).pageNo, 4);
}

TEST_F(SearchSessionTest, FailuresAreReportedOnceWithTheirText)
{
    const struct { const char *name; SearchSession::OpenConnection open; const char *typed; } cases[] = {
        // Too many groups once OR is spread over AND (11 x 11 x 11) for an engine without the
        // enhanced syntax.
        {"too complex", connection(),
         "(a&b&c&d&e&f&g&h&i&j&k) | (l&m&n&o&p&q&r&s&t&u&v) | (w&x&y&z&aa&bb&cc&dd&ee&ff&gg)"},
        {"engine error", [] {
             // A connection on which the search statement cannot run.
             auto db = LibraryDatabase::open(lib->home.databaseFile(), lib->key);
             db->exec(QStringLiteral("CREATE TEMP TABLE tblbooks (other)"));
             return db;
         }, "law"},
        {"no library", [] () -> std::unique_ptr<LibraryDatabase> {
             throw RuvoError(QStringLiteral("پایگاه داده باز نشد"));
         }, "law"},
    };
    for (const auto &c : cases) {
        SearchSession session(c.open);
        Reports reports(session);
        ASSERT_EQ(session.search(text(c.typed)), SearchSession::Start::Started) << c.name;
        reports.awaitIdle(session);
        EXPECT_TRUE(reports.finished.isEmpty()) << c.name;
        ASSERT_EQ(reports.failures.size(), 1) << c.name;
        EXPECT_FALSE(reports.failures.at(0).isEmpty()) << c.name;
    }
}

TEST_F(SearchSessionTest, OddQueriesNeverCrash)
{
    SearchSession session(connection());
    Reports reports(session);
    const QString longWords = QString(text("قانون ")).repeated(1700);           // ~10,000 characters
    const QString longOperators = QStringLiteral("(a | b) & ").repeated(1000);  // 10,000 characters
    const QString quotes = QStringLiteral("\"\" ' \" & \"\"");
    int started = 0;
    for (const QString &typed : {longWords, longOperators, quotes, QStringLiteral(")))((( & | *")}) {
        if (session.search(typed) == SearchSession::Start::Started) {
            ++started;
            reports.awaitIdle(session);
        }
    }
    EXPECT_EQ(reports.finished.size() + reports.failures.size(), started);
}

namespace {

// A worker connection whose search can be held: after hold(), the first engine step of the
// next full-text statement waits at the gate, and the steps after the gate are counted.
struct HeldConnection
{
    QSemaphore inside; // released when the statement has reached the gate
    QSemaphore gate;
    std::atomic_bool holdNext{false};
    std::atomic_bool armed{false};
    std::atomic_bool counting{false};
    std::atomic<int> stepsAfterRelease{0};
    std::atomic<QThread *> worker{nullptr};
    QSemaphore opened; // released when the worker has opened its connection

    static int onStatement(unsigned, void *self, void *, void *sql)
    {
        auto *held = static_cast<HeldConnection *>(self);
        if (QByteArray(static_cast<const char *>(sql)).contains("MATCH") && held->holdNext.exchange(false))
            held->armed = true;
        return 0;
    }
    static int onStep(void *self)
    {
        auto *held = static_cast<HeldConnection *>(self);
        if (held->armed.exchange(false)) {
            held->inside.release();
            held->gate.tryAcquire(1, 10000);
            held->counting = true;
        } else if (held->counting) {
            ++held->stepsAfterRelease;
        }
        return 0;
    }

    SearchSession::OpenConnection open(const QString &file, const QString &key)
    {
        return [this, file, key] {
            worker = QThread::currentThread();
            auto db = LibraryDatabase::open(file, key);
            sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, &HeldConnection::onStatement, this);
            sqlite3_progress_handler(db->handle(), 1, &HeldConnection::onStep, this);
            opened.release();
            return db;
        };
    }
    void hold() { holdNext = true; }
    // Waits on the calling thread, without running its event loop, until the worker has done
    // everything posted to it so far.
    bool drainWorker()
    {
        if (!opened.tryAcquire(1, 10000))
            return false;
        auto *probe = new QObject;
        probe->moveToThread(worker);
        QMetaObject::invokeMethod(probe, [] {}, Qt::BlockingQueuedConnection);
        probe->deleteLater();
        return true;
    }
};

// Many pages that match, so that ordering them by title takes the engine many steps before
// the first row.
class HeldSearchTest : public ::testing::Test
{
protected:
    HeldSearchTest()
    {
        library.db->transaction([this] {
            Statement book = library.db->prepare(QStringLiteral("INSERT INTO tblbooks (bookid,title) VALUES (?,?)"));
            Statement page = library.db->prepare(
                QStringLiteral("INSERT INTO tblpagestext (bookid,pageno,content) VALUES (?,?,?)"));
            for (int b = 1; b <= 40; ++b) {
                book.bindInt(1, b).bindText(2, QStringLiteral("T%1").arg(b)).exec();
                book.reset();
                for (int p = 1; p <= 50; ++p) {
                    page.bindInt(1, b).bindInt(2, p).bindText(3, text("قانون مدنی")).exec();
                    page.reset();
                }
            }
        });
    }
    SearchSession::OpenConnection open() { return held.open(library.home.databaseFile(), library.key); }

    fixtures::TempLibrary library;
    HeldConnection held;
};

} // namespace

TEST_F(HeldSearchTest, ALaterSearchInterruptsTheStatementOfTheOneRunning)
{
    // The steps of a whole search, for scale.
    int wholeSearch = 0;
    {
        SearchSession session(open());
        Reports reports(session);
        held.hold();
        session.search(text("قانون"));
        ASSERT_TRUE(held.inside.tryAcquire(1, 10000));
        held.gate.release();
        reports.awaitIdle(session);
        ASSERT_EQ(reports.finished.size(), 1);
        EXPECT_EQ(reports.finished.at(0).hits.size(), 2000);
        wholeSearch = held.stepsAfterRelease.exchange(0);
        held.counting = false;
    }
    ASSERT_GT(wholeSearch, 1000);

    SearchSession session(open());
    Reports reports(session);
    held.hold();
    session.search(text("قانون"));
    ASSERT_TRUE(held.inside.tryAcquire(1, 10000)); // the first search is inside its statement
    session.search(text("حقوق"));
    held.gate.release();
    reports.awaitIdle(session);
    // The first statement ended at once instead of ordering all its pages.
    EXPECT_LT(held.stepsAfterRelease.load(), wholeSearch / 10);
    ASSERT_EQ(reports.finished.size(), 1);
    EXPECT_TRUE(reports.finished.at(0).hits.isEmpty());
    EXPECT_TRUE(reports.failures.isEmpty());
}

TEST_F(HeldSearchTest, ResultsThatArriveAfterALaterSearchStartedAreNeverReported)
{
    SearchSession session(open());
    Reports reports(session);
    session.search(text("قانون"));
    // The first search has ended on the worker and its results wait on this thread's queue.
    ASSERT_TRUE(held.drainWorker());
    session.search(text("حقوق"));
    reports.awaitIdle(session);
    ASSERT_EQ(reports.finished.size(), 1);
    EXPECT_TRUE(reports.finished.at(0).hits.isEmpty());
    // Nothing more comes.
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.finished.size(), 1);
}
