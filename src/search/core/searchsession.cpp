/*
 * Runs queries on a worker thread and reports their results on the owner's thread. search() queues
 * a job for runOnWorker(), whose outcome is posted to deliver(), which emits the signal. Two
 * guards drop a replaced search: its own cancel flag, read by the worker, and the run number,
 * checked on arrival. The flag and the atomic handle let the owner's thread reach into a running
 * job.
 */
#include "search/core/searchsession.h"

#include "data/librarydatabase.h"
#include "data/ruvoerror.h"
#include "search/core/fulltextsearch.h"
#include "search/core/querylanguage.h"

#include <sqlite3.h>

SearchSession::SearchSession(OpenConnection openConnection, QObject *parent)
    : QObject(parent), m_openConnection(std::move(openConnection)), m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("search"));
    m_worker->moveToThread(&m_thread);
    // Deferred deletions are still carried out as the thread finishes, so the worker object is
    // destroyed on the thread it lives on.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

SearchSession::~SearchSession()
{
    // Comes before quit(), because wait() would otherwise last until the running statement had
    // found all its matches.
    cancelRunning();
    m_thread.quit();
    m_thread.wait();
    // The thread has ended: nothing else touches the connection now.
    m_connection.reset();
}

SearchSession::Start SearchSession::search(const QString &typed)
{
    const SearchQuery query = SearchQuery::fromString(typed);
    if (query.isBlank())
        return Start::Nothing;
    m_expression = query.matchExpression();
    m_typed = typed;
    if (!query.isRunnable())
        return Start::Refused;

    m_clock.start();
    cancelRunning();
    // Each run gets a flag of its own. Resetting a shared one would revive the search just
    // cancelled; the shared_ptr keeps the old flag alive for its job.
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_cancel = cancel;
    const quint64 run = ++m_run;
    m_running = true;
    const QString expression = m_expression;
    QMetaObject::invokeMethod(
        m_worker,
        [this, run, expression, cancel] {
            const Outcome outcome = runOnWorker(expression, *cancel);
            if (!outcome.cancelled) {
                QMetaObject::invokeMethod(
                    this, [this, run, expression, outcome] { deliver(run, expression, outcome); },
                    Qt::QueuedConnection);
            }
        },
        Qt::QueuedConnection);
    return Start::Started;
}

void SearchSession::cancelRunning()
{
    if (!m_cancel)
        return;
    m_cancel->store(true);
    // Sorting by title makes the first row wait for every match; an interrupt ends that wait.
    // One that comes after the statement has ended is forgotten when the next one starts.
    if (sqlite3 *handle = m_handle.load())
        sqlite3_interrupt(handle);
}

SearchSession::Outcome SearchSession::runOnWorker(const QString &expression,
                                                  const std::atomic_bool &cancel)
{
    Outcome outcome;
    // A job cancelled while still in the queue ends here, without opening the connection or
    // running a statement.
    if (cancel.load()) {
        outcome.cancelled = true;
        return outcome;
    }
    try {
        if (!m_connection) {
            m_connection = m_openConnection();
            // From here on cancelRunning() can interrupt; before this the handle is null and the
            // flag alone cancels.
            m_handle.store(m_connection->handle());
        }
        std::optional<QVector<SearchHit>> hits =
            FullTextSearch(*m_connection, expression).hits(&cancel);
        if (hits)
            outcome.hits = std::move(*hits);
        else
            outcome.cancelled = true;
    } catch (const RuvoError &error) {
        outcome.failed = true;
        outcome.error = error.text();
    } catch (const std::exception &error) {
        outcome.failed = true;
        outcome.error = QString::fromUtf8(error.what());
    }
    if (cancel.load())
        outcome.cancelled = true; // an interrupted statement fails; that is no failure here
    return outcome;
}

void SearchSession::deliver(quint64 run, const QString &expression, const Outcome &outcome)
{
    // The outcome may already be waiting in this thread's event queue when a new search starts.
    // The cancel flag is then too late, but the run number no longer matches.
    if (run != m_run)
        return; // a later search replaced this one
    m_running = false;
    if (outcome.failed) {
        Q_EMIT failed(outcome.error);
        return;
    }
    SearchResults results;
    results.hits = outcome.hits;
    results.labels = searchLabels(int(outcome.hits.size()), m_clock.elapsed());
    results.matchExpression = expression;
    Q_EMIT finished(results);
}
