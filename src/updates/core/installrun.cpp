/*
 * Takes a list of package orders one at a time through download, unpacking and installation, and
 * reports each stage by signal. The file written by PackageDownload goes to
 * packageformat::unpack(), and what comes out goes to PackageInstaller, all inside a temporary
 * folder that lasts for one pass of the loop. One string, empty while all is well, both ends the
 * loop and becomes the closing message. InstallThread moves the run to a thread of its own, whose
 * start calls run() and whose event loop quits on finished().
 */
#include "updates/core/installrun.h"

#include "data/librarydatabase.h"
#include "data/ruvoerror.h"
#include "updates/core/packagedownload.h"
#include "updates/core/packageformat.h"
#include "updates/core/packageinstaller.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QThread>
#include <sqlite3.h>

namespace {

const QString kWorkPrefix = QStringLiteral("incoming-");

} // namespace

InstallRun::InstallRun(Setup setup, QVector<PackageOrder> orders)
    : m_setup(std::move(setup)), m_orders(std::move(orders))
{
}

// Matches by prefix alone and would take a folder in use as well, so run() calls it before making
// its first one.
void InstallRun::removeStaleWork(const QString &workFolder)
{
    const QDir folder(workFolder);
    for (const QString &name : folder.entryList({kWorkPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden))
        QDir(folder.filePath(name)).removeRecursively();
}

void InstallRun::run()
{
    // Created here and not in the constructor, so that it belongs to the worker thread, the only
    // one that may use it.
    QNetworkAccessManager network;
    PackageDownload download(network);
    // Opened at the first package that unpacks and kept for the later ones; a run whose downloads
    // all fail never opens it.
    std::unique_ptr<LibraryDatabase> db;
    QString broken;

    QDir().mkpath(m_setup.workFolder);
    removeStaleWork(m_setup.workFolder);

    for (int row = 0; row < m_orders.size() && broken.isEmpty(); ++row) {
        if (m_cancelled)
            break;
        const PackageOrder &order = m_orders.at(row);
        // The folder is deleted when this pass ends, by continue and break too, which clears the
        // archives and the PDF.
        QTemporaryDir work(QDir(m_setup.workFolder).filePath(kWorkPrefix + QStringLiteral("XXXXXX")));
        if (!work.isValid()) {
            broken = QStringLiteral("پوشه‌ی کار بروزرسانی ساخته نشد: %1").arg(isolatedPath(m_setup.workFolder));
            break;
        }

        // Download.
        const std::optional<QUrl> url = PackageDownload::packageUrl(m_setup.service, order.filepath);
        int downloadCode = Downloaded;
        PackageDownload::Outcome outcome;
        const QString packageFile = work.filePath(QStringLiteral("package"));
        if (!url || order.bookID <= 0) {
            downloadCode = RefusedAddress;
        } else if (m_setup.connected && !m_setup.connected()) {
            downloadCode = NoConnection;
        } else {
            outcome = download.fetch(
                *url, PackageDownload::sizeCap(order.filesize), packageFile,
                [this, row](qint64 received) { Q_EMIT downloadProgress(row, received); },
                [this] { return bool(m_cancelled); });
            downloadCode = outcome.code;
            // Tested before the code, because a broken transfer still carries Downloaded. The row
            // gets no packageFinished here; the reason travels in finished().
            if (outcome.broken) {
                broken = outcome.error;
                Q_EMIT downloadFinished(row, HttpError);
                break;
            }
        }
        Q_EMIT downloadFinished(row, downloadCode);
        if (downloadCode != Downloaded) {
            Q_EMIT packageFinished(row, downloadCode, NotRun, QString());
            continue;
        }

        // Unpack and install.
        Q_EMIT installStarted(row);
        int installCode = Installed;
        QString detail;
        try {
            // An oversized body also comes back as Downloaded, but with its file removed, so it
            // has to fail before unpack() looks for one.
            if (outcome.oversized)
                throw RuvoError(QStringLiteral("بسته بزرگ‌تر از اندازه‌ای است که فهرست گفته بود."));
            const packageformat::Unpacked package = packageformat::unpack(packageFile, m_setup.secrets, work.path());
            QFile::remove(packageFile);
            if (!db) {
                db = LibraryDatabase::open(m_setup.databaseFile, m_setup.databaseKey);
                // The window's connection may be reading when this one commits.
                sqlite3_busy_timeout(db->handle(), 10000);
            }
            PackageInstaller installer(*db);
            installCode = installer.install(package, order, [&](int page, int pageCount) {
                Q_EMIT pageIndexed(row, page, pageCount);
                if (m_setup.pageGate)
                    m_setup.pageGate();
                // Throwing is the way out of indexing: a RuvoError that reaches install() rolls
                // back and returns as StatementFailed with this text. The gate comes first, so a
                // cancel given while the worker is held there is seen as soon as it is let go.
                if (m_cancelled)
                    throw RuvoError(QStringLiteral("نصب لغو شد."));
            });
            detail = installer.lastError();
        } catch (const RuvoError &e) {
            // install() handles RuvoError itself, so what lands here was thrown before it.
            installCode = UnpackFailed;
            detail = e.text();
        }
        Q_EMIT packageFinished(row, Downloaded, installCode, detail);
    }
    // A broken transfer keeps its own message, even if the run was cancelled as well.
    if (m_cancelled && broken.isEmpty())
        broken = QStringLiteral("بروزرسانی لغو شد.");
    Q_EMIT finished(broken);
}

InstallThread::InstallThread(InstallRun::Setup setup, QVector<PackageOrder> orders, QObject *parent)
    : QObject(parent), m_thread(new QThread(this)), m_run(new InstallRun(std::move(setup), std::move(orders)))
{
    // Needs an object without a parent, which is why m_run has none and the destructor deletes it.
    m_run->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_run, &InstallRun::run);
    // Directly: the window's thread may be waiting for this thread and cannot deliver a quit.
    connect(m_run, &InstallRun::finished, m_thread, &QThread::quit, Qt::DirectConnection);
}

InstallThread::~InstallThread()
{
    // Waiting comes first: deleting m_run earlier would pull it from under run().
    cancelAndWait();
    delete m_run;
}

void InstallThread::start()
{
    m_thread->start();
}

bool InstallThread::isRunning() const
{
    return m_thread->isRunning();
}

void InstallThread::cancelAndWait()
{
    // Blocks until run() reaches its next check: between packages, when bytes arrive or after an
    // indexed page.
    if (m_thread->isRunning()) {
        m_run->cancel();
        m_thread->wait();
    }
}
