#pragma once

#include "search/core/hitwords.h"
#include "search/core/resultpresentation.h"
#include "search/core/searchhit.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>

class LibraryDatabase;
struct sqlite3;

// What one finished search hands to the panel.
struct SearchResults
{
    QVector<SearchHit> hits;
    SearchLabels labels;
    QString matchExpression; // the expression these hits answer (for their contexts)
};

// The search panel's searching, without widgets. A typed query goes through the acceptance
// rules: an empty box does nothing at all; otherwise the match expression becomes the last
// expression (also when it is then refused), and an empty expression or a lone "*" stops
// there. A search that goes ahead runs on a worker thread with a connection of its own, so
// that a search finding tens of thousands of pages leaves the window free; starting another
// search cancels the one still running (interrupting its statement), whose results are never
// reported.
//
// Each search that was started ends in exactly one finished() or failed(), unless a later
// search replaced it. The time in the labels runs from search() to the moment the results
// are back on this object's thread.
class SearchSession : public QObject
{
    Q_OBJECT
public:
    // Opens the worker's connection, on the worker thread, at the first search (and again
    // after a failed opening). Throws RuvoError when the library cannot be opened.
    using OpenConnection = std::function<std::unique_ptr<LibraryDatabase>()>;

    explicit SearchSession(OpenConnection openConnection, QObject *parent = nullptr);
    ~SearchSession() override;

    enum class Start {
        Nothing, // empty query: nothing changed
        Refused, // the expression was kept as the last one, but there is nothing to run
        Started,
    };
    Start search(const QString &typed);

    // The last expression (enhanced syntax) and the words that the reader page marks for it,
    // taken from the query as typed.
    const QString &matchExpression() const { return m_expression; }
    HitWords hitWords() const { return HitWords::fromQuery(m_typed); }
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void finished(const SearchResults &results);
    // The engine or the library refused the search; the text is the error's own (Persian
    // where the program writes it).
    void failed(const QString &message);

private:
    struct Outcome
    {
        QVector<SearchHit> hits;
        bool failed = false;
        QString error;
        bool cancelled = false;
    };
    // Worker thread only.
    Outcome runOnWorker(const QString &expression, const std::atomic_bool &cancel);
    void deliver(quint64 run, const QString &expression, const Outcome &outcome);
    void cancelRunning();

    OpenConnection m_openConnection;
    QThread m_thread;
    QObject *m_worker; // lives on m_thread; the worker's jobs run in its context
    std::unique_ptr<LibraryDatabase> m_connection; // touched only by jobs on m_thread
    std::atomic<sqlite3 *> m_handle{nullptr};      // the same connection, to interrupt it

    QString m_expression;
    QString m_typed; // the query of m_expression
    quint64 m_run = 0;
    bool m_running = false;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QElapsedTimer m_clock;
};
