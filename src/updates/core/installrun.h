#pragma once

#include "updates/core/packageorder.h"
#include "updates/core/packagesecrets.h"

#include <QObject>
#include <QUrl>
#include <QVector>
#include <atomic>
#include <functional>

class QThread;

// One installation run: the ticked packages in list order, each downloaded, unpacked and
// installed in its own transaction on a connection of the run's own, off the window's thread.
// Everything the window shows arrives by signals (queued to the window's thread).
//
// A failed download (no connection, HTTP 404 or another error status) or a failed installation
// moves on to the next package; a broken transfer (refused, dropped, stalled) ends the run, as
// does cancel(). Either way no transaction stays open and no work file stays behind.
class InstallRun : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        QUrl service;          // scheme, host and port of the update service
        QString databaseFile;
        QString databaseKey;
        PackageSecrets secrets;
        QString workFolder;    // packages are fetched and unpacked in a private folder inside
        std::function<bool()> connected; // the system's connectivity; unset counts as connected
        std::function<void()> pageGate;  // tests hold the worker here after each page
    };

    // Result codes of one package, as the messages need them.
    // RefusedAddress: the row's path would leave the service's host, or it names no publication.
    enum Download { Downloaded = 0, NoConnection = 1, NotFound = 2, HttpError = 3, RefusedAddress = 4 };
    enum Install { Installed = 0, UnpackFailed = 1, StatementFailed = 2, PageFailed = 3, NotRun = -1 };

    InstallRun(Setup setup, QVector<PackageOrder> orders);

    // Thread-safe: the run stops at the next check, rolling back the package in hand.
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

    // Removes work folders left behind by a run that was killed.
    static void removeStaleWork(const QString &workFolder);

public Q_SLOTS:
    void run();

Q_SIGNALS:
    void downloadProgress(int row, qint64 received);
    void downloadFinished(int row, int code);
    void installStarted(int row);
    void pageIndexed(int row, int page, int pageCount);
    // detail: why it failed (Persian), empty on success.
    void packageFinished(int row, int downloadCode, int installCode, const QString &detail);
    // brokenMessage: empty unless the run was cut short.
    void finished(const QString &brokenMessage);

private:
    Setup m_setup;
    QVector<PackageOrder> m_orders;
    std::atomic<bool> m_cancelled{false};
};

// Hosts an InstallRun on a thread of its own. Destroying it cancels the run and waits for the
// thread, so nothing outlives the window that started it.
class InstallThread : public QObject
{
    Q_OBJECT
public:
    InstallThread(InstallRun::Setup setup, QVector<PackageOrder> orders, QObject *parent = nullptr);
    ~InstallThread() override;

    InstallRun *run() const { return m_run; }
    void start();
    bool isRunning() const;
    void cancelAndWait();

private:
    QThread *m_thread;
    InstallRun *m_run;
};
