/*
 * Tests the update service from end to end against a local service process. ProgramRun starts a
 * whole session on a temporary library, with the service address in its settings and short timers,
 * and its watcher answers each opening of the update dialog. The tests wait by handling events
 * until a list is built, a dialog was seen or a request failed, and then check the button, the
 * stored choice and the service's log. The last one follows a package from the publisher tool to a
 * page opened in the reader.
 */
#include "app/frontpage.h"
#include "app/readerwithpanels.h"
#include "app/shellupdates.h"
#include "app/shellwindow.h"
#include "app/startup.h"
#include "browser/browserpanel.h"
#include "browser/core/nodefilewriter.h"
#include "browser/publicationlistview.h"
#include "data/librarysettings.h"
#include "reader/readerpage.h"
#include "search/core/fulltextsearch.h"
#include "search/core/querylanguage.h"
#include "support/fixtures.h"
#include "support/updateservicerun.h"
#include "updates/core/servicefolder.h"
#include "updates/core/updatelistmodel.h"
#include "updates/updatedialog.h"
#include "updates/updateinstallation.h"
#include "widgets/statebutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Handles events until the condition holds or the time is up, and answers whether it holds. The
// timers and sockets of the program live on this thread, so simply sleeping would stop them.
bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    const QDeadlineTimer deadline(ms);
    // WaitForMoreEvents keeps the loop from spinning; the limit of 20 ms makes it look at the
    // condition again even when nothing happens.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    // Asked once more, as the condition may have come true in the last round.
    return done();
}

// Two offers, one to a line, with fields parted by semicolons. In the first, 101, 57 and باغ are
// the update number, the book and its title; the tests mark this offer as installed by a row with
// 101 and 57.
const QByteArray kOffers =
    "1;101;57;باغ;جلد دوم;2;1392;1;120;1;x;1048576;1.0;/applications/Ruvo/packages/57.pkg\r\n"
    "2;102;58;دریا;;0;1393;2;80;2;x;2048;1.0;/applications/Ruvo/packages/58.pkg\r\n";

// A run of the program on a temporary library whose settings name `service`, with fast timers
// and a per-user settings file of its own. Every opening of the update dialog is recorded and
// answered by `onDialog` (by default: closed as it is).
struct ProgramRun
{
    // For tests that know the address beforehand; the other constructor does the work.
    explicit ProgramRun(const QUrl &service, std::optional<bool> storedAutoUpdate = std::nullopt)
        : ProgramRun([service](fixtures::TempLibrary &) { return service; }, storedAutoUpdate)
    {
    }
    // `prepare` readies the library before the program starts and answers the service address.
    explicit ProgramRun(const std::function<QUrl(fixtures::TempLibrary &)> &prepare,
                        std::optional<bool> storedAutoUpdate = std::nullopt)
    {
        writeNodeFileAt(library.home.treeFile(), {}); // the reader page expects a subject tree
        // Called after the tree is written and before the session exists, so a test can put
        // packages into the library and start its service there.
        const QUrl service = prepare(library);
        LibrarySettings::setValue(library.home.settingsFile(), QStringLiteral("update/ServiceAddress"),
                                  service.toString());
        userSettings = config.filePath(QStringLiteral("ruvo.conf"));
        // Without a given value the key stays absent, so the program falls back on its own
        // default.
        if (storedAutoUpdate)
            QSettings(userSettings, QSettings::IniFormat)
                .setValue(QStringLiteral("SOFTWARE/Ruvo 1.0/AutoUpdate"), *storedAutoUpdate ? 1 : 0);
        RuvoSession::Options options{library.home, engineCheckPdf(), [](const StartupMessage &) {}};
        // A short interval lets checks and retries follow each other within a test's waiting time.
        options.updateIntervalMs = 20;
        options.userSettingsFile = userSettings;
        // Makes the answer independent of the network of the machine that runs the tests.
        options.connected = [] { return true; };
        session = std::make_unique<RuvoSession>(options);
        EXPECT_EQ(session->start(), StartupOutcome::Run);
        updates = session->updates();
        // start() has returned but the test has not yet handled events, so lists built from here
        // on are counted.
        QObject::connect(updates, &ShellUpdates::listBuilt, [this](int rows) { built << rows; });
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            // The dialog may not exist yet, and a hidden one counts as closed.
            UpdateDialog *dialog = updates->dialog();
            if (dialog && dialog->isVisible()) {
                dialogRows << updates->list()->rowCount();
                // The test's answer comes before the closing, so what it changes in the dialog is
                // there when reject() is called.
                onDialog(*dialog);
                dialog->reject();
            }
        });
        watcher.start();
        session->shell()->show();
    }
    ~ProgramRun()
    {
        // Stopped first, so that no late tick asks for the dialog of a session that is closing.
        watcher.stop();
        session->finish();
    }
    StateButton *button() const { return session->shell()->frontPage()->updateButton(); }
    int storedAutoUpdate() const
    {
        // The -1 tells a choice that was never stored from a stored 0 or 1. The file is opened
        // anew each time, which reads what the program has written.
        return QSettings(userSettings, QSettings::IniFormat).value(QStringLiteral("SOFTWARE/Ruvo 1.0/AutoUpdate"), -1).toInt();
    }

    // Members are destroyed in reverse order, so the session goes before the settings folder and
    // the library it works on.
    fixtures::TempLibrary library;
    QTemporaryDir config;
    QString userSettings;
    std::unique_ptr<RuvoSession> session;
    ShellUpdates *updates = nullptr;
    QTimer watcher;
    std::function<void(UpdateDialog &)> onDialog = [](UpdateDialog &) {};
    // One entry for each list built, with its number of rows.
    QList<int> built;
    // One entry for each time the watcher found the dialog open, with the rows it then had.
    QList<int> dialogRows;
};

TEST(ShellUpdates, TheCheckFindsPackagesEnablesTheButtonAndOpensTheDialogByItself)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    ASSERT_TRUE(service.start());
    ProgramRun run(service.requestUrl());
    // The package is marked as installed after the start but before events are handled, so the
    // first reply already finds it there.
    run.library.db->exec(QStringLiteral(
        "insert into updates (updateno, bookid, booktitle, kind) values ('101', 57, 'x', 1)"));
    // The button waits for the first list; no reply can have been handled yet.
    EXPECT_FALSE(run.button()->isEnabled());
    run.onDialog = [](UpdateDialog &dialog) { dialog.autoShowBox()->setChecked(false); };

    ASSERT_TRUE(waitFor([&] { return !run.dialogRows.isEmpty(); }));
    EXPECT_EQ(run.dialogRows, QList<int>{1}); // the installed package is left out
    EXPECT_TRUE(run.button()->isEnabled());
    EXPECT_EQ(run.updates->list()->rows()[0].bookTitle, QString::fromUtf8("دریا"));
    // Unticked and closed: the choice is stored for the next start.
    EXPECT_EQ(run.storedAutoUpdate(), 0);
    EXPECT_FALSE(run.updates->autoUpdate());
    // The exchange with the service has to have reached its log exactly once.
    EXPECT_EQ(service.log().count(QStringLiteral("POST /applications/Ruvo/log.php 200")), 1);
}

TEST(ShellUpdates, WithAutoUpdateOffOnlyTheButtonIsEnabled)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    ASSERT_TRUE(service.start());
    ProgramRun run(service.requestUrl(), false);
    // Waits for the list and not for the dialog, which must not come by itself here.
    ASSERT_TRUE(waitFor([&] { return !run.built.isEmpty(); }));
    // The condition is never true, so this simply handles events for 300 ms and gives an unwanted
    // dialog time to appear.
    waitFor([] { return false; }, 300);
    EXPECT_TRUE(run.dialogRows.isEmpty());
    EXPECT_TRUE(run.button()->isEnabled());

    // The button opens it on the list.
    QTest::mouseClick(run.button(), Qt::LeftButton);
    // The click returns only after the watcher has closed the dialog, so the entry is already
    // there. Nothing is installed, so both offers are listed.
    EXPECT_EQ(run.dialogRows, QList<int>{2});
    EXPECT_EQ(run.storedAutoUpdate(), 0);

    // Once every listed package is installed, the button finds the list empty and goes off.
    run.library.db->exec(QStringLiteral(
        "insert into updates (updateno, bookid, booktitle, kind) values ('101', 57, 'x', 1), ('102', 58, 'y', 2)"));
    QTest::mouseClick(run.button(), Qt::LeftButton);
    // Still the one entry from before: the second click opened no dialog.
    EXPECT_EQ(run.dialogRows, QList<int>{2});
    EXPECT_FALSE(run.button()->isEnabled());
}

TEST(ShellUpdates, WithTheServiceDownTheCheckRetriesSilently)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    // Started only to learn an address and a port, then stopped, so that the program calls a place
    // where nobody answers.
    ASSERT_TRUE(service.start());
    const QUrl address = service.requestUrl();
    const int port = service.port();
    ASSERT_EQ(service.stop(), 0);

    ProgramRun run(address);
    int failures = 0;
    // The check is made some time after the start, so its signal can be connected only once it
    // exists.
    ASSERT_TRUE(waitFor([&] { return run.updates->schedule()->check(); }));
    QObject::connect(run.updates->schedule()->check(), &UpdateCheck::exchangeFailed, [&] { ++failures; });
    // One failure would only show that the service is down; three show that the program keeps
    // trying.
    ASSERT_TRUE(waitFor([&] { return failures >= 3; }));
    EXPECT_TRUE(run.built.isEmpty());
    EXPECT_TRUE(run.dialogRows.isEmpty());
    EXPECT_FALSE(run.button()->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr); // no message either

    // The same folder and port bring the service back at the address the program has in its
    // settings.
    fixtures::UpdateServiceRun again(service.folder());
    ASSERT_TRUE(again.start(port));
    ASSERT_TRUE(waitFor([&] { return !run.dialogRows.isEmpty(); }));
    EXPECT_TRUE(run.button()->isEnabled());
}

TEST(ShellUpdates, ATooLargeReplyIsRefusedAndNothingIsShown)
{
    fixtures::UpdateServiceRun service;
    QByteArray big;
    // Repeats the offers until the reply is larger than 4 MiB, that is 4194304 bytes. The lines
    // themselves are well formed, so only the size can be the reason for a refusal.
    while (big.size() <= 4 * 1024 * 1024)
        big += kOffers;
    service.setOffers(big);
    ASSERT_TRUE(service.start());
    ProgramRun run(service.requestUrl());
    int failures = 0;
    ASSERT_TRUE(waitFor([&] { return run.updates->schedule()->check(); }));
    QObject::connect(run.updates->schedule()->check(), &UpdateCheck::exchangeFailed, [&] { ++failures; });
    ASSERT_TRUE(waitFor([&] { return failures >= 1; }));
    // No list may be built from a part of the reply.
    EXPECT_TRUE(run.built.isEmpty());
    EXPECT_FALSE(run.button()->isEnabled());
}

TEST(ShellUpdates, ClosingDuringARequestEndsIt)
{
    QTcpServer silent; // takes the request and never answers
    // Port 0 lets the system pick a free one, which is then put into the address.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    // The accepted socket is kept so that its state can be read after the program has gone.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
    auto run = std::make_unique<ProgramRun>(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
    // Both sides have to agree that the request is under way, or closing would prove nothing.
    ASSERT_TRUE(waitFor([&] { return !held.isEmpty() && run->updates->schedule()->check()->busy(); }));
    run.reset(); // the shell closes with the request under way
    // The server never hangs up, so the disconnect can only come from the program's side.
    EXPECT_TRUE(waitFor([&] { return held.first()->state() == QAbstractSocket::UnconnectedState; }));
}

// The publisher tool's package command, run as the publisher runs it.
QString publish(const fixtures::TempLibrary &library, const QString &metaJson, const QByteArray &pdf)
{
    // Writes the description, the book and a small cover next to each other, runs the tool on them
    // and returns the offer line it prints, without the line end.
    const QDir dir(library.dir.path());
    QFile meta(dir.filePath(QStringLiteral("meta.json")));
    meta.open(QIODevice::WriteOnly);
    meta.write(metaJson.toUtf8());
    meta.close();
    QFile book(dir.filePath(QStringLiteral("book.pdf")));
    book.open(QIODevice::WriteOnly);
    book.write(pdf);
    book.close();
    QImage cover(40, 60, QImage::Format_RGB32);
    cover.fill(QColor(0x1f, 0x6f, 0x6a));
    cover.save(dir.filePath(QStringLiteral("cover.jpg")), "JPEG");
    QProcess tool;
    tool.start(fixtures::binaryPath(QStringLiteral("src/publisher/ruvo-publisher")),
               {QStringLiteral("package"), library.home.root(), QStringLiteral("--meta"), meta.fileName(),
                QStringLiteral("--pdf"), book.fileName(), QStringLiteral("--cover"),
                dir.filePath(QStringLiteral("cover.jpg"))});
    // The call blocks without handling events, which is harmless here because the program under
    // test has not been started yet.
    tool.waitForFinished(60000);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The whole way of a package: made by the publisher tool into the service folder of the
// publisher's library, offered by the publisher's service on 127.0.0.1, listed by the program,
// ticked, downloaded, installed and indexed; then listed by the browser, found by a search of
// a word of its pages and opened in the reader, all in the same run of the program.
TEST(ShellUpdates, APublishersPackageIsListedInstalledFoundAndOpened)
{
    // Declared before the run, so the service is still there while the run is being closed.
    std::unique_ptr<fixtures::UpdateServiceRun> service;
    QString offered;
    ProgramRun run([&](fixtures::TempLibrary &library) {
        offered = publish(library,
                          QString::fromUtf8(R"({"key": 31, "title": "باغ انار", "kind": 1, "vol": 0,)"
                                            R"( "size": "رقعی", "pyear": "۱۴۰۲"})"),
                          fixtures::makePdf({QString::fromUtf8("برگ نخست"),
                                             QString::fromUtf8("درختان نارنج در حیاط")}));
        // The tool puts the package into the library's service folder, so the service has to be
        // started on that same folder.
        service = std::make_unique<fixtures::UpdateServiceRun>(
            ServiceFolder::forPath(library.home.root()).root());
        EXPECT_TRUE(service->start());
        return service->requestUrl();
    });
    // The book's key of 31 appears in the package's file name.
    EXPECT_TRUE(offered.endsWith(QStringLiteral(";/applications/Ruvo/packages/31-31.pkg"))) << offered.toStdString();

    QStringList told;
    QString overallBar;
    std::optional<bool> allInstalled;
    bool pressed = false;
    run.onDialog = [&](UpdateDialog &dialog) {
        if (pressed)
            return; // the watcher's reject() comes while the run goes on: it does nothing
        // Set before the click, because the watcher goes on ticking during the installation and
        // would otherwise press the button again.
        pressed = true;
        // The panels are made before the installation, so the check of the book list proves a
        // refresh and not a first filling.
        run.session->shell()->readerPage()->completeBuilding();
        UpdateInstallation *installation = run.updates->installation();
        // Takes the place of the message box, which would wait for a click. The bar is read at
        // this moment, while the dialog still shows the finished run.
        installation->setTell([&](QMessageBox::Icon, const QString &text) {
            told << text;
            overallBar = dialog.updateBar()->text();
        });
        QObject::connect(installation, &UpdateInstallation::runFinished, [&](bool all) { allInstalled = all; });
        UpdateListModel *list = run.updates->list();
        // A failed ASSERT leaves only this callback; the outer wait then runs into its time limit.
        ASSERT_EQ(list->rowCount(), 1);
        list->setData(list->index(0, UpdateListModel::Install), Qt::Checked, Qt::CheckStateRole);
        QTest::mouseClick(dialog.downloadButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isRunning());
        EXPECT_FALSE(dialog.grid()->isEnabled());
    };
    // Starting the download returns at once, so the result is awaited through the signal, with
    // more time than usual.
    ASSERT_TRUE(waitFor([&] { return allInstalled.has_value(); }, 60000));
    EXPECT_TRUE(*allInstalled);
    EXPECT_EQ(told, QStringList{UpdateInstallation::successText()});
    // The percentage has to be written in Persian digits.
    EXPECT_EQ(overallBar, QString::fromUtf8("۱۰۰%"));
    EXPECT_TRUE(waitFor([&] { return !run.updates->dialog()->isVisible(); }));
    EXPECT_FALSE(run.button()->isEnabled()); // nothing left on offer
    // The log proves that the package came over HTTP and was not picked up from the local folder.
    EXPECT_TRUE(service->log().contains(QStringLiteral("GET /applications/Ruvo/packages/31-31.pkg 200")))
        << service->log().toStdString();

    BrowserPanel *library = run.session->shell()->readerPanels()->libraryPanel();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->list(BrowserPanel::Books)->entryTexts().contains(QString::fromUtf8("باغ انار")))
        << library->list(BrowserPanel::Books)->entryTexts().join(QLatin1Char('|')).toStdString();

    // Searches the session's own database, so a hit proves that the installation indexed the pages
    // as well as storing the book.
    const FullTextSearch search(*run.session->database(),
                                SearchQuery::fromString(QString::fromUtf8("نارنج")).matchExpression());
    const QVector<SearchHit> hits = search.hits().value_or(QVector<SearchHit>());
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits.first().bookId, 31);
    // The word stands only on the second page, so this also checks that page numbers begin at 1.
    EXPECT_EQ(hits.first().pageNo, 2);

    ReaderPage *reader = run.session->shell()->readerPage();
    reader->openFromBrowser(31, true);
    EXPECT_TRUE(reader->pdfLoaded());
    EXPECT_EQ(reader->searchIdx(), 31);
}

} // namespace
