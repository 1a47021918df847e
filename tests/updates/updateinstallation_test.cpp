/*
 * Runs whole installations from a click on the dialog's button to the book in the database, using
 * generated packages, a temporary library and a service fixture. DialogRun ties these together and
 * records what the installation reports. The test thread keeps processing events while it waits,
 * because progress and results reach the dialog that way. A gate called during the page work lets
 * a test stop a run halfway and look at the dialog in that state.
 */
#include "data/librarydatabase.h"
#include "data/persiandigits.h"
#include "support/fixtures.h"
#include "support/updateservicerun.h"
#include "updates/core/packageformat.h"
#include "updates/core/updatelistmodel.h"
#include "updates/updatedialog.h"
#include "updates/updateinstallation.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Polls the condition between rounds of event processing, so the dialog keeps updating during the
// wait. The condition is tested once more at the end, so one that comes true right at the deadline
// still counts. False means the time ran out, which lets the caller fail instead of hanging.
bool waitFor(const std::function<bool()> &done, int ms = 30000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// A package of a two-page book, made as the publisher tool makes it, put into the service.
qint64 addPackage(const fixtures::UpdateServiceRun &service, const PackageSecrets &secrets, const QString &name)
{
    // Holds the PDF and the cover only while packing; the folder goes away on return, when the
    // package already lies in the service's folder.
    QTemporaryDir work;
    QFile pdf(work.filePath(QStringLiteral("b.pdf")));
    pdf.open(QIODevice::WriteOnly);
    pdf.write(fixtures::makePdf({QString::fromUtf8("کوه بلند"), QString::fromUtf8("رود روان")}));
    // Closing writes out the buffered data before pack() opens the file by name.
    pdf.close();
    QImage cover(30, 40, QImage::Format_RGB32);
    cover.fill(Qt::darkCyan);
    cover.save(work.filePath(QStringLiteral("a.jpg")), "JPEG");
    BookInfo info;
    info.title = QString::fromUtf8("کوه");
    info.pages = 2;
    info.kind = 1;
    const QString file = QDir(service.folder()).filePath(QStringLiteral("packages/") + name);
    packageformat::pack(pdf.fileName(), work.filePath(QStringLiteral("a.jpg")), info, secrets, work.path(), file);
    // The real package size goes into the list row, where it becomes part of the download total.
    return QFileInfo(file).size();
}

// Makes a row that is already ticked, so a test that wants it unticked must clear ok itself. The
// update number is the book id as text, 7 giving "7", and the size is in bytes.
UpdateRecord row(const char *title, qint32 bookId, const QString &path, qint64 size)
{
    UpdateRecord r;
    r.updateNo = QString::number(bookId);
    r.bookId = bookId;
    r.bookTitle = QString::fromUtf8(title);
    r.pages = 2;
    r.kind = 1;
    r.fileSize = size;
    r.filePath = path;
    r.ok = true;
    return r;
}

// Member order matters: the dialog takes the list's address and the installation takes both, so
// they are built after what they use and destroyed before it.
struct DialogRun
{
    fixtures::TempLibrary library;
    PackageSecrets secrets = PackageSecrets::random();
    fixtures::UpdateServiceRun service;
    UpdateListModel list;
    UpdateDialog dialog{&list};
    std::function<void()> pageGate;
    // The setup is put together when the installation calls this function, so a pageGate assigned
    // after construction is still picked up. The secrets are the ones the test packs with; a
    // package made with others would not match.
    UpdateInstallation installation{&dialog, &list, [this] {
        InstallRun::Setup setup;
        setup.service = service.requestUrl();
        setup.databaseFile = library.home.databaseFile();
        setup.databaseKey = library.key;
        setup.secrets = secrets;
        setup.workFolder = library.home.dataFolder();
        setup.pageGate = pageGate;
        return setup;
    }};
    QStringList told;
    // Empty until the run ends, which keeps "not finished yet" apart from "finished with
    // failures".
    std::optional<bool> allInstalled;
    int libraryChanges = 0;

    DialogRun()
    {
        // Messages are collected here so that a test can count them and read their text.
        installation.setTell([this](QMessageBox::Icon, const QString &text) { told << text; });
        QObject::connect(&installation, &UpdateInstallation::runFinished, [this](bool all) { allInstalled = all; });
        QObject::connect(&installation, &UpdateInstallation::libraryChanged, [this] { ++libraryChanges; });
    }
};

TEST(UpdateInstallation, WithNoRowTickedTheButtonChangesNothing)
{
    // The service is not started here: with nothing ticked the click must have no need of it.
    DialogRun run;
    UpdateRecord unticked = row("کوه", 7, QStringLiteral("/applications/Ruvo/packages/k.pkg"), 1000);
    unticked.ok = false;
    run.list.setRows({unticked});
    run.dialog.show();
    QTest::mouseClick(run.dialog.downloadButton(), Qt::LeftButton);
    EXPECT_FALSE(run.installation.isRunning());
    EXPECT_FALSE(run.dialog.sizeLabel()->isVisible());
    EXPECT_TRUE(run.dialog.downloadButton()->isEnabled());
    EXPECT_TRUE(run.told.isEmpty());
}

// The first row's package is missing on the service (404), the second installs. While the run
// is held in the middle of the second book the dialog cannot be closed in any way and its bars
// have moved; at the end one summary names what failed, no success is claimed, and the dialog
// stays open with only its exit button working.
TEST(UpdateInstallation, ARunCannotBeClosedAndEndsWithOneSummaryOfWhatFailed)
{
    DialogRun run;
    ASSERT_TRUE(run.service.start());
    const qint64 size = addPackage(run.service, run.secrets, QStringLiteral("k.pkg"));
    run.list.setRows({row("گم‌شده", 6, QStringLiteral("/applications/Ruvo/packages/none.pkg"), 5000),
                      row("کوه", 7, QStringLiteral("/applications/Ruvo/packages/k.pkg"), size)});
    // The gate reports its arrival through the first semaphore and then blocks on the second. It
    // has to be called off the test's thread, which must stay free to process events meanwhile.
    QSemaphore reached;
    QSemaphore release;
    run.pageGate = [&] {
        reached.release();
        release.acquire();
    };
    run.dialog.show();
    QTest::mouseClick(run.dialog.downloadButton(), Qt::LeftButton);
    ASSERT_TRUE(run.installation.isRunning());
    EXPECT_TRUE(run.dialog.sizeLabel()->isVisible());
    EXPECT_FALSE(run.dialog.exitButton()->isEnabled());

    ASSERT_TRUE(waitFor([&] { return reached.available() > 0; }));
    // The page work may reach the gate before its progress has arrived at the dialog, so the bar
    // is waited for separately.
    ASSERT_TRUE(waitFor([&] { return run.dialog.installBar()->value() > 0; }));
    EXPECT_EQ(run.dialog.downloadBar()->value(), run.dialog.downloadBar()->maximum());
    // The single arg() fills both places, so the amount done must equal the total, with the
    // missing file's 5000 bytes counted in both. A package of 3192 bytes would give 8192 / 1024,
    // or 8 kb of 8 kb.
    EXPECT_EQ(run.dialog.sizeLabel()->text(),
              persianDigits(QStringLiteral("%1 kb از %1 kb").arg((5000 + size) / 1024)));
    run.dialog.reject();
    run.dialog.close();
    QTest::keyClick(&run.dialog, Qt::Key_Escape);
    EXPECT_TRUE(run.dialog.isVisible());

    // Far more permits than a two-page book needs, so later calls of the gate pass without
    // stopping.
    release.release(1000);
    ASSERT_TRUE(waitFor([&] { return run.allInstalled.has_value(); }));
    EXPECT_FALSE(*run.allInstalled);
    ASSERT_EQ(run.told.size(), 1);
    EXPECT_TRUE(run.told.first().contains(QString::fromUtf8("«گم‌شده»: ") + UpdateInstallation::downloadFailedText()))
        << run.told.first().toStdString();
    EXPECT_FALSE(run.told.first().contains(QString::fromUtf8("«کوه»")));
    // Two rows were ticked but only one book went in, so one change is reported.
    EXPECT_EQ(run.libraryChanges, 1);
    EXPECT_EQ(run.dialog.updateBar()->value(), run.dialog.updateBar()->maximum());
    EXPECT_TRUE(run.dialog.isVisible());
    EXPECT_TRUE(run.dialog.exitButton()->isEnabled());
    EXPECT_FALSE(run.dialog.downloadButton()->isEnabled());
    EXPECT_FALSE(run.dialog.grid()->isEnabled());

    // The book is stored under the row's id 7, and the failed row 6 must have left nothing behind.
    Statement books = run.library.db->prepare(QStringLiteral("select idx from books"));
    ASSERT_TRUE(books.next());
    EXPECT_EQ(books.integer(0), 7);
    EXPECT_FALSE(books.next());

    // Shown again, the dialog starts idle.
    run.dialog.reject();
    run.dialog.show();
    EXPECT_TRUE(run.dialog.downloadButton()->isEnabled());
    EXPECT_FALSE(run.dialog.sizeLabel()->isVisible());
}

} // namespace
