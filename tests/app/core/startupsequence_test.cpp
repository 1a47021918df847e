/*
 * Drives runStartupSequence() with fake steps and checks the outcome, the steps that ran and the
 * messages shown. FakeStart holds the conditions of a start; its run() wraps them in callbacks,
 * and each callback records its call before it answers or throws. The order under test is engine,
 * library, database, version, windows, and a failure at one step must keep the later ones from
 * running. No real window, database or PDF engine is started here.
 */
#include "app/core/startupsequence.h"

#include "data/ruvoerror.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records which steps ran and which messages were shown.
struct FakeStart
{
    // The defaults describe a start that succeeds, so a test changes only the condition it is
    // about.
    bool engineWorks = true;
    bool hasLibrary = true;
    QString databaseError;                  // thrown by openDatabase when not empty
    bool versionQueryFails = false;
    QString pagesError;                     // thrown by buildWindows when not empty
    // The first text is handed on to buildWindows; the second has to be exactly "1" for the start
    // to go on.
    std::optional<VersionRow> version = VersionRow{QStringLiteral("1402.1"), QStringLiteral("1")};

    // Holds the names of the steps in the order of their calls, which lets a test compare the
    // order as well as the set.
    QStringList ran;
    QList<StartupMessage> messages;
    QString builtWithDbVer;

    StartupOutcome run()
    {
        StartupSteps steps;
        // The callbacks capture this, which holds because they are used only while run() is on the
        // stack.
        steps.pdfEngineUsable = [this] { ran << QStringLiteral("engine"); return engineWorks; };
        // This step leaves no mark in ran, so a first start without a library shows "engine"
        // alone.
        steps.libraryPresent = [this] { return hasLibrary; };
        steps.firstStartMessage = [] {
            return StartupMessage{StartupMessage::Information, QStringLiteral("no library"), QString()};
        };
        steps.openDatabase = [this] {
            // Recorded before the throw, so a database that fails to open still counts as a step
            // that was tried.
            ran << QStringLiteral("database");
            if (!databaseError.isEmpty())
                throw RuvoError(databaseError);
        };
        steps.readVersion = [this] {
            ran << QStringLiteral("version");
            if (versionQueryFails)
                throw RuvoError(QStringLiteral("no such table: ver"));
            return version;
        };
        steps.buildWindows = [this](const QString &dbVer) {
            ran << QStringLiteral("windows");
            // Kept so that a test can see which part of the version row reaches the windows.
            builtWithDbVer = dbVer;
            if (!pagesError.isEmpty())
                throw RuvoError(pagesError);
        };
        steps.showMessage = [this](const StartupMessage &m) { messages << m; };
        return runStartupSequence(steps);
    }
};

TEST(StartupSequence, AFirstStartTellsTheWayToALibraryAndOpensNothing)
{
    FakeStart start;
    start.hasLibrary = false;
    EXPECT_EQ(start.run(), StartupOutcome::NoLibrary);
    // The engine is checked even without a library, but the database must not be touched.
    EXPECT_EQ(start.ran, QStringList{QStringLiteral("engine")});
    ASSERT_EQ(start.messages.size(), 1);
    EXPECT_EQ(start.messages[0].text, QStringLiteral("no library"));
}

TEST(StartupSequence, AGoodLibraryBuildsTheWindowsInOrder)
{
    FakeStart start;
    EXPECT_EQ(start.run(), StartupOutcome::Run);
    EXPECT_EQ(start.ran, (QStringList{QStringLiteral("engine"), QStringLiteral("database"),
                                      QStringLiteral("version"), QStringLiteral("windows")}));
    EXPECT_TRUE(start.messages.isEmpty());
    // The first text of the version row arrives, not the "1" that was compared.
    EXPECT_EQ(start.builtWithDbVer, QStringLiteral("1402.1"));
}

TEST(StartupSequence, AnUnusableEngineShowsItsBoxAndStopsAtOnce)
{
    FakeStart start;
    start.engineWorks = false;
    EXPECT_EQ(start.run(), StartupOutcome::EngineMissing);
    // The engine is the first step, so nothing else may have been tried.
    EXPECT_EQ(start.ran, QStringList{QStringLiteral("engine")});
    ASSERT_EQ(start.messages.size(), 1);
    EXPECT_EQ(start.messages[0].text,
              QStringLiteral("متاسفانه فایل‌های مربوط یافت نشد برنامه را دوباره نصب کنید"));
    EXPECT_EQ(start.messages[0].caption, QStringLiteral("خطا در بازیابی فایل‌های برنامه"));
}

TEST(StartupSequence, ADatabaseThatWillNotOpenShowsOneBoxWithTheEngineText)
{
    FakeStart start;
    start.databaseError = QStringLiteral("file is encrypted or is not a database");
    EXPECT_EQ(start.run(), StartupOutcome::DatabaseFailed);
    EXPECT_EQ(start.ran, (QStringList{QStringLiteral("engine"), QStringLiteral("database")}));
    ASSERT_EQ(start.messages.size(), 1);
    // The error's own text is passed on unchanged, under the program's title.
    EXPECT_EQ(start.messages[0].text, start.databaseError);
    EXPECT_EQ(start.messages[0].caption, applicationTitle());
}

TEST(StartupSequence, AnythingButVersionOneEndsQuietlyBeforeAnyWindow)
{
    // The comparison is exact: "01", " 1" and "1 " would all be 1 as numbers but must be refused,
    // as must a missing row and a null text.
    const std::optional<VersionRow> rows[] = {
        std::nullopt,
        VersionRow{QStringLiteral("1"), QStringLiteral("01")},
        VersionRow{QStringLiteral("1"), QStringLiteral("2")},
        VersionRow{QStringLiteral("1"), QStringLiteral(" 1")},
        VersionRow{QStringLiteral("1"), QStringLiteral("1 ")},
        VersionRow{QStringLiteral("1"), QString()},
    };
    for (const auto &row : rows) {
        FakeStart start;
        start.version = row;
        EXPECT_EQ(start.run(), StartupOutcome::WrongVersion) << (row ? qPrintable(row->ver) : "no row");
        EXPECT_FALSE(start.ran.contains(QStringLiteral("windows")));
        // Unlike a database that will not open, a wrong version shows no box at all.
        EXPECT_TRUE(start.messages.isEmpty());
    }

    // A query that throws is treated like a wrong version: the error must neither escape from the
    // sequence nor be shown.
    FakeStart failing;
    failing.versionQueryFails = true;
    EXPECT_EQ(failing.run(), StartupOutcome::WrongVersion);
    EXPECT_FALSE(failing.ran.contains(QStringLiteral("windows")));
    EXPECT_TRUE(failing.messages.isEmpty());
}

TEST(StartupSequence, APageThatCannotReadItsListsShowsItsBoxAndEnds)
{
    FakeStart start;
    start.pagesError = QStringLiteral("فهرست منشورات خوانده نشد");
    // The error is thrown from inside buildWindows, so this outcome differs from a failed database
    // although both show the error's text under the same title.
    EXPECT_EQ(start.run(), StartupOutcome::PagesFailed);
    ASSERT_EQ(start.messages.size(), 1);
    EXPECT_EQ(start.messages[0].text, start.pagesError);
    EXPECT_EQ(start.messages[0].caption, applicationTitle());
}

} // namespace
