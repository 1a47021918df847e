/*
 * Runs whole installations against a local package server and then checks the signals, the
 * database and the work folder. Packages are made in memory with the fixture's secrets, served
 * under a path, and named by orders that the run works through; the same secrets go into the run's
 * setup, or no package would open. Two tests call run() on the test's own thread, while the cancel
 * test uses a worker thread held by two semaphores. The last test feeds InstallProgress by hand,
 * with no server or database.
 */
#include "data/librarydatabase.h"
#include "packagefixtures.h"
#include "packageserver.h"
#include "support/fixtures.h"
#include "updates/core/installprogress.h"
#include "updates/core/installrun.h"
#include "updates/core/packagedownload.h"
#include "updates/core/packageformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QSemaphore>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace packagefixtures;
using fixtures::TempLibrary;

namespace {

// Packs a PDF of the given pages with a small cover and the sample record under another title. The
// result is read into memory because the temporary folder goes when the function returns.
QByteArray makePackage(const PackageSecrets &secrets, const QStringList &pages, const QString &title)
{
    QTemporaryDir dir;
    BookInfo info = sampleInfo();
    info.title = title;
    const QString pdf = writeFile(dir.filePath(QStringLiteral("b.pdf")), fixtures::makePdf(pages));
    const QString cover = writeFile(dir.filePath(QStringLiteral("a.jpg")), jpeg());
    packageformat::pack(pdf, cover, info, secrets, dir.path(), dir.filePath(QStringLiteral("p")));
    return readFile(dir.filePath(QStringLiteral("p")));
}

// The listing says 2 pages whatever the PDF holds; the first test's packages have one page each
// and must still install. The bookID given here, not anything in the package, is what the tests
// look for in the tables.
PackageOrder order(qint32 bookID, const QString &path, qint64 size, const QString &updateno)
{
    PackageOrder o;
    o.bookID = bookID;
    o.filepath = path;
    o.filesize = size;
    o.updateno = updateno;
    o.booktitle = QStringLiteral("کتاب %1").arg(bookID);
    o.kind = 1;
    o.pages = 2;
    return o;
}

struct Record
{
    QStringList finished; // "row:download:install"
    // The placeholder tells a run that never emitted finished from one that ended well, which
    // gives an empty string.
    QString broken = QStringLiteral("<not finished>");
};

// The connections have no receiver object, so the lambdas run at once on the emitting thread. With
// a direct run() the record is therefore complete when the call returns; it has to outlive any
// further signal.
void listen(InstallRun *run, Record *record)
{
    QObject::connect(run, &InstallRun::packageFinished, [record](int row, int download, int install, const QString &) {
        record->finished << QStringLiteral("%1:%2:%3").arg(row).arg(download).arg(install);
    });
    QObject::connect(run, &InstallRun::finished, [record](const QString &broken) { record->broken = broken; });
}

// Joins the first column of the result with commas, in row order, so that a list of rows compares
// as one string such as 5,11. No rows give an empty string, while a count(*) over an empty table
// gives 0.
QString keys(LibraryDatabase &db, const QString &sql)
{
    Statement q = db.prepare(sql);
    QStringList all;
    while (q.next())
        all << q.value(0).toString();
    return all.join(QLatin1Char(','));
}

struct RunFixture
{
    TempLibrary lib;
    PackageSecrets secrets = PackageSecrets::random();
    PackageServer server;

    // The run gets the database's path and key instead of the open db, which the tests keep for
    // checking the outcome. The work folder is the library's data folder, so the first test can
    // look there for leftovers.
    InstallRun::Setup setup()
    {
        InstallRun::Setup s;
        s.service = server.url();
        s.databaseFile = lib.home.databaseFile();
        s.databaseKey = lib.key;
        s.secrets = secrets;
        s.workFolder = lib.home.dataFolder();
        return s;
    }
};

} // namespace

// Each row on its own: failures are reported and the next row goes on; only whole packages stay.
TEST(InstallRun, InstallsTheTickedRowsInOrderAndGoesOnAfterFailures)
{
    RunFixture f;
    const QByteArray first = makePackage(f.secrets, {QStringLiteral("آسمان آبی")}, QStringLiteral("یکم"));
    const QByteArray second = makePackage(f.secrets, {QStringLiteral("دریای سبز")}, QStringLiteral("دوم"));
    f.server.status(QStringLiteral("/missing"), 404);
    f.server.status(QStringLiteral("/error"), 500);
    f.server.redirect(QStringLiteral("/moved"), QStringLiteral("http://127.0.0.2/elsewhere"));
    f.server.serve(QStringLiteral("/first"), first);
    f.server.serve(QStringLiteral("/second"), second);
    f.server.serve(QStringLiteral("/junk"), QByteArray(5000, 'x'));
    // A whole package listed at 1 byte: refused whether the length is said or not.
    ASSERT_GT(first.size(), PackageDownload::sizeCap(1));
    f.server.serveChunked(QStringLiteral("/chunked"), first);

    const QVector<PackageOrder> orders = {
        order(4, QStringLiteral("/missing"), 100, QStringLiteral("40")),
        order(5, QStringLiteral("/first"), first.size(), QStringLiteral("0050")),
        order(6, QStringLiteral("@127.0.0.2/first"), first.size(), QStringLiteral("60")),
        order(7, QStringLiteral("/first"), 1, QStringLiteral("70")),
        order(8, QStringLiteral("/error"), 100, QStringLiteral("80")),
        order(9, QStringLiteral("/moved"), 100, QStringLiteral("90")),
        order(10, QStringLiteral("/junk"), 5000, QStringLiteral("100")),
        order(11, QStringLiteral("/second"), second.size(), QStringLiteral("110")),
        order(12, QStringLiteral("/chunked"), 1, QStringLiteral("120")),
        order(0, QStringLiteral("/second"), second.size(), QStringLiteral("130")), // names no publication
    };
    InstallRun run(f.setup(), orders);
    Record record;
    listen(&run, &record);
    run.run();

    // A nonzero download code comes with install -1, as there is nothing to install. The 404 gives
    // 2; the 500 and the redirect to another host give 3; the order with another host in its path
    // and the one with bookID 0 give 4. The junk and the two rows listed at 1 byte show download 0
    // and install 1. Only rows 1 and 7 give 0 for both.
    EXPECT_EQ(record.finished, (QStringList{QStringLiteral("0:2:-1"), QStringLiteral("1:0:0"), QStringLiteral("2:4:-1"),
                                            QStringLiteral("3:0:1"), QStringLiteral("4:3:-1"), QStringLiteral("5:3:-1"),
                                            QStringLiteral("6:0:1"), QStringLiteral("7:0:0"), QStringLiteral("8:0:1"),
                                            QStringLiteral("9:4:-1")}));
    EXPECT_EQ(record.broken, QString());
    LibraryDatabase &db = *f.lib.db;
    EXPECT_EQ(keys(db, QStringLiteral("select idx from books order by idx")), QStringLiteral("5,11"));
    // The update number of book 5 must keep its leading zeros, so it has to travel as text and not
    // as a number.
    EXPECT_EQ(keys(db, QStringLiteral("select updateno from updates order by bookid")), QStringLiteral("0050,110"));
    // The word stands only in the second package's page, so a hit on 11 alone shows that page text
    // was indexed under the right book.
    EXPECT_EQ(keys(db, QStringLiteral("select bookid from tblpagestext where content MATCH 'سبز'")), QStringLiteral("11"));
    // Nothing of the work is left behind.
    EXPECT_TRUE(QDir(f.lib.home.dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// A transfer that breaks ends the run; the rows after it are left alone.
TEST(InstallRun, ABrokenTransferEndsTheRun)
{
    RunFixture f;
    const QByteArray package = makePackage(f.secrets, {QStringLiteral("باران")}, QStringLiteral("باران"));
    // The connection is dropped at half the package, after a download has truly begun, unlike the
    // refusals above that the run survives.
    f.server.drop(QStringLiteral("/dropped"), package, package.size() / 2);
    f.server.serve(QStringLiteral("/whole"), package);
    InstallRun run(f.setup(), {order(5, QStringLiteral("/dropped"), package.size(), QStringLiteral("1")),
                               order(6, QStringLiteral("/whole"), package.size(), QStringLiteral("2"))});
    Record record;
    listen(&run, &record);
    run.run();
    // Not even the broken row reports packageFinished; the break is told through finished alone.
    // The second order is sound and would leave a book if it were tried.
    EXPECT_TRUE(record.finished.isEmpty()) << qPrintable(record.finished.join(QLatin1Char(' ')));
    EXPECT_FALSE(record.broken.isEmpty());
    EXPECT_EQ(keys(*f.lib.db, QStringLiteral("select count(*) from books")), QStringLiteral("0"));
}

// Cancelling while the worker is held in the middle of a book rolls that book back.
TEST(InstallRun, CancelInTheMiddleOfABookLeavesNoTrace)
{
    RunFixture f;
    const QByteArray package = makePackage(f.secrets, {QStringLiteral("برگ یک"), QStringLiteral("برگ دو"), QStringLiteral("برگ سه")},
                                           QStringLiteral("سه برگ"));
    f.server.serve(QStringLiteral("/p"), package);
    QSemaphore reached;
    QSemaphore release;
    InstallRun::Setup setup = f.setup();
    // The worker calls this during indexing: it tells the test that it has arrived, then blocks
    // until let go. Both semaphores are declared before the thread, so they outlive it.
    setup.pageGate = [&] {
        reached.release();
        release.acquire();
    };
    InstallThread thread(setup, {order(5, QStringLiteral("/p"), package.size(), QStringLiteral("1")),
                                 order(6, QStringLiteral("/p"), package.size(), QStringLiteral("2"))});
    thread.start();
    ASSERT_TRUE(reached.tryAcquire(1, 60000));
    // Cancel comes before the release, so the worker finds the request already set when it wakes.
    // The 100 permits keep later calls of the gate from blocking, and the tables are read only
    // after the thread has ended.
    thread.run()->cancel();
    release.release(100);
    thread.cancelAndWait();
    EXPECT_EQ(keys(*f.lib.db, QStringLiteral("select count(*) from books")), QStringLiteral("0"));
    EXPECT_EQ(keys(*f.lib.db, QStringLiteral("select count(*) from tblpagestext")), QStringLiteral("0"));
    EXPECT_EQ(keys(*f.lib.db, QStringLiteral("select count(*) from updates")), QStringLiteral("0"));
}

// Follows two packages through the bars: sizes are summed in bytes, pages in pages, and the
// overall bar counts each package's bytes twice, once for the download and once for the
// installation.
TEST(InstallProgress, BarsAndLabelsFollowTheRun)
{
    PackageOrder a;
    a.filesize = 2048;
    a.pages = 4;
    PackageOrder b;
    b.filesize = 1024;
    b.pages = 0; // counts as one page
    InstallProgress p;
    p.start({a, b});
    EXPECT_EQ(p.sizeText(), QStringLiteral("0 kb از 3 kb"));
    EXPECT_EQ(p.pagesText(), QStringLiteral("%0"));
    // 4 pages plus 1 for the row without a count make 5; the overall maximum is 2 × (2048 + 1024)
    // = 6144.
    EXPECT_EQ(p.installMaximum(), 5);
    EXPECT_DOUBLE_EQ(p.overallMaximum(), 6144.0);

    // 1536 bytes are 1.5 kb and show as 1, so the text rounds down.
    p.downloadProgress(0, 1536);
    EXPECT_EQ(p.sizeText(), QStringLiteral("1 kb از 3 kb"));
    EXPECT_DOUBLE_EQ(p.overallPosition(), 1536.0);
    p.downloadFinished(0);
    // 2 of 5 pages give 40 percent. Overall, the full 2048 of the download are joined by half of
    // the installation's 2048, which is 1024.
    p.pageIndexed(0, 2, 4);
    EXPECT_EQ(p.pagesText(), QStringLiteral("%40"));
    EXPECT_DOUBLE_EQ(p.overallPosition(), 2048.0 + 1024.0);
    p.packageFinished(0);
    EXPECT_DOUBLE_EQ(p.overallPosition(), 4096.0);
    // The second row fails to download: its shares still count, the bars end full.
    p.downloadFinished(1);
    p.packageFinished(1);
    EXPECT_EQ(p.downloadPosition(), p.downloadMaximum());
    EXPECT_DOUBLE_EQ(p.installPosition(), 5.0);
    EXPECT_DOUBLE_EQ(p.overallPosition(), p.overallMaximum());
    EXPECT_EQ(p.pagesText(), QStringLiteral("%100"));

    // Totals past 2 GB.
    PackageOrder big;
    // Two of these make 6442450944 bytes, or 6291456 kb, which a 32-bit sum could not hold. The
    // new start() also has to clear the earlier progress.
    big.filesize = qint64(3) * 1024 * 1024 * 1024;
    big.pages = 10;
    p.start({big, big});
    EXPECT_EQ(p.sizeText(), QStringLiteral("0 kb از 6291456 kb"));

    // The percentage is rounded to the nearest whole, 66.7 to 67, and a maximum of 0 gives 0%
    // instead of a division by zero.
    EXPECT_EQ(InstallProgress::barText(0, 100), QStringLiteral("0%"));
    EXPECT_EQ(InstallProgress::barText(2, 3), QStringLiteral("67%"));
    EXPECT_EQ(InstallProgress::barText(5, 0), QStringLiteral("0%"));
}
