#include "app/frontpage.h"
#include "browser/core/nodefilewriter.h"
#include "app/shellupdates.h"
#include "app/shellwindow.h"
#include "app/startup.h"
#include "app/statebutton.h"
#include "data/librarysettings.h"
#include "support/fixtures.h"
#include "support/updateservicerun.h"
#include "updates/core/updatelistmodel.h"
#include "updates/updatedialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return done();
}

const QByteArray kOffers =
    "1;101;57;باغ;جلد دوم;2;1392;1;120;1;x;1048576;1.0;/applications/Ruvo/packages/57.pkg\r\n"
    "2;102;58;دریا;;0;1393;2;80;2;x;2048;1.0;/applications/Ruvo/packages/58.pkg\r\n";

// A run of the program on a temporary library whose settings name `service`, with fast timers
// and a per-user settings file of its own. Every opening of the update dialog is recorded and
// answered by `onDialog` (by default: closed as it is).
struct ProgramRun
{
    explicit ProgramRun(const QUrl &service, std::optional<bool> storedAutoUpdate = std::nullopt)
    {
        writeNodeFileAt(library.home.treeFile(), {}); // the reader page expects a subject tree
        LibrarySettings::setValue(library.home.settingsFile(), QStringLiteral("update/ServiceAddress"),
                                  service.toString());
        userSettings = config.filePath(QStringLiteral("ruvo.conf"));
        if (storedAutoUpdate)
            QSettings(userSettings, QSettings::IniFormat)
                .setValue(QStringLiteral("SOFTWARE/Ruvo 1.0/AutoUpdate"), *storedAutoUpdate ? 1 : 0);
        RuvoSession::Options options{library.home, engineCheckPdf(), [](const StartupMessage &) {}};
        options.updateIntervalMs = 20;
        options.userSettingsFile = userSettings;
        options.connected = [] { return true; };
        session = std::make_unique<RuvoSession>(options);
        EXPECT_EQ(session->start(), StartupOutcome::Run);
        updates = session->updates();
        QObject::connect(updates, &ShellUpdates::listBuilt, [this](int rows) { built << rows; });
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            UpdateDialog *dialog = updates->dialog();
            if (dialog && dialog->isVisible()) {
                dialogRows << updates->list()->rowCount();
                onDialog(*dialog);
                dialog->reject();
            }
        });
        watcher.start();
        session->shell()->show();
    }
    ~ProgramRun()
    {
        watcher.stop();
        session->finish();
    }
    StateButton *button() const { return session->shell()->frontPage()->updateButton(); }
    int storedAutoUpdate() const
    {
        return QSettings(userSettings, QSettings::IniFormat).value(QStringLiteral("SOFTWARE/Ruvo 1.0/AutoUpdate"), -1).toInt();
    }

    fixtures::TempLibrary library;
    QTemporaryDir config;
    QString userSettings;
    std::unique_ptr<RuvoSession> session;
    ShellUpdates *updates = nullptr;
    QTimer watcher;
    std::function<void(UpdateDialog &)> onDialog = [](UpdateDialog &) {};
    QList<int> built;
    QList<int> dialogRows;
};

TEST(ShellUpdates, TheCheckFindsPackagesEnablesTheButtonAndOpensTheDialogByItself)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    ASSERT_TRUE(service.start());
    ProgramRun run(service.requestUrl());
    run.library.db->exec(QStringLiteral(
        "insert into updates (updateno, bookid, booktitle, kind) values ('101', 57, 'x', 1)"));
    EXPECT_FALSE(run.button()->isEnabled());
    run.onDialog = [](UpdateDialog &dialog) { dialog.autoShowBox()->setChecked(false); };

    ASSERT_TRUE(waitFor([&] { return !run.dialogRows.isEmpty(); }));
    EXPECT_EQ(run.dialogRows, QList<int>{1}); // the installed package is left out
    EXPECT_TRUE(run.button()->isEnabled());
    EXPECT_EQ(run.updates->list()->rows()[0].bookTitle, QString::fromUtf8("دریا"));
    // Unticked and closed: the choice is stored for the next start.
    EXPECT_EQ(run.storedAutoUpdate(), 0);
    EXPECT_FALSE(run.updates->autoUpdate());
    EXPECT_EQ(service.log().count(QStringLiteral("POST /applications/Ruvo/log.php 200")), 1);
}

TEST(ShellUpdates, WithAutoUpdateOffOnlyTheButtonIsEnabled)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    ASSERT_TRUE(service.start());
    ProgramRun run(service.requestUrl(), false);
    ASSERT_TRUE(waitFor([&] { return !run.built.isEmpty(); }));
    waitFor([] { return false; }, 300);
    EXPECT_TRUE(run.dialogRows.isEmpty());
    EXPECT_TRUE(run.button()->isEnabled());

    // The button opens it on the list.
    QTest::mouseClick(run.button(), Qt::LeftButton);
    EXPECT_EQ(run.dialogRows, QList<int>{2});
    EXPECT_EQ(run.storedAutoUpdate(), 0);

    // Once every listed package is installed, the button finds the list empty and goes off.
    run.library.db->exec(QStringLiteral(
        "insert into updates (updateno, bookid, booktitle, kind) values ('101', 57, 'x', 1), ('102', 58, 'y', 2)"));
    QTest::mouseClick(run.button(), Qt::LeftButton);
    EXPECT_EQ(run.dialogRows, QList<int>{2});
    EXPECT_FALSE(run.button()->isEnabled());
}

TEST(ShellUpdates, WithTheServiceDownTheCheckRetriesSilently)
{
    fixtures::UpdateServiceRun service;
    service.setOffers(kOffers);
    ASSERT_TRUE(service.start());
    const QUrl address = service.requestUrl();
    const int port = service.port();
    ASSERT_EQ(service.stop(), 0);

    ProgramRun run(address);
    int failures = 0;
    ASSERT_TRUE(waitFor([&] { return run.updates->schedule()->check(); }));
    QObject::connect(run.updates->schedule()->check(), &UpdateCheck::exchangeFailed, [&] { ++failures; });
    ASSERT_TRUE(waitFor([&] { return failures >= 3; }));
    EXPECT_TRUE(run.built.isEmpty());
    EXPECT_TRUE(run.dialogRows.isEmpty());
    EXPECT_FALSE(run.button()->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr); // no message either

    fixtures::UpdateServiceRun again(service.folder());
    ASSERT_TRUE(again.start(port));
    ASSERT_TRUE(waitFor([&] { return !run.dialogRows.isEmpty(); }));
    EXPECT_TRUE(run.button()->isEnabled());
}

TEST(ShellUpdates, ATooLargeReplyIsRefusedAndNothingIsShown)
{
    fixtures::UpdateServiceRun service;
    QByteArray big;
    while (big.size() <= 4 * 1024 * 1024)
        big += kOffers;
    service.setOffers(big);
    ASSERT_TRUE(service.start());
    ProgramRun run(service.requestUrl());
    int failures = 0;
    ASSERT_TRUE(waitFor([&] { return run.updates->schedule()->check(); }));
    QObject::connect(run.updates->schedule()->check(), &UpdateCheck::exchangeFailed, [&] { ++failures; });
    ASSERT_TRUE(waitFor([&] { return failures >= 1; }));
    EXPECT_TRUE(run.built.isEmpty());
    EXPECT_FALSE(run.button()->isEnabled());
}

TEST(ShellUpdates, ClosingDuringARequestEndsIt)
{
    QTcpServer silent; // takes the request and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
    auto run = std::make_unique<ProgramRun>(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
    ASSERT_TRUE(waitFor([&] { return !held.isEmpty() && run->updates->schedule()->check()->busy(); }));
    run.reset(); // the shell closes with the request under way
    EXPECT_TRUE(waitFor([&] { return held.first()->state() == QAbstractSocket::UnconnectedState; }));
}

} // namespace
