/*
 * Runs the start-up session against good, damaged, absent and wrongly versioned libraries and
 * checks the outcome it returns. The session gets a library home, the bytes of a PDF to try in the
 * engine, and a callback for messages; a recording callback replaces the message box except in one
 * test. On failure no shell may exist, and depending on the cause there is one message or none.
 */
#include "app/shellwindow.h"
#include "app/startup.h"
#include "data/librarysettings.h"
#include "data/openlibrary.h"
#include "data/ruvoerror.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A session on `home` that records the start-up messages instead of showing them.
struct RecordedStart
{
    // The callback writes to the message list through this, so the list is declared before the
    // session and outlives it.
    explicit RecordedStart(const LibraryHome &home, QByteArray pdf = engineCheckPdf())
        : session({home, std::move(pdf), [this](const StartupMessage &m) { messages << m; }})
    {
    }
    QList<StartupMessage> messages;
    RuvoSession session;
};

// Has no where clause, so it changes whatever rows exist; on an empty table it does nothing.
void setVersion(fixtures::TempLibrary &library, const QString &ver)
{
    library.db->prepare(QStringLiteral("update ver set ver = ?")).bindText(1, ver).exec();
}

TEST(Startup, TheProgramsOwnPdfOpensInTheEngine)
{
    EXPECT_TRUE(pdfEngineOpens(engineCheckPdf()));
    // The broken sample has a proper PDF header, so a check of the first bytes alone would not
    // pass this test.
    EXPECT_FALSE(pdfEngineOpens(QByteArray("%PDF-1.4 broken")));
}

TEST(Startup, AGoodLibraryBuildsTheShellWithEveryPage)
{
    fixtures::TempLibrary library;
    RecordedStart start(library.home);
    ASSERT_EQ(start.session.start(), StartupOutcome::Run);
    EXPECT_TRUE(start.messages.isEmpty());
    EXPECT_EQ(start.session.dbVer(), QStringLiteral("1"));
    ASSERT_NE(start.session.shell(), nullptr);
    EXPECT_NE(start.session.database(), nullptr);
    // A successful start builds the shell but leaves it hidden; showing it is up to the caller.
    EXPECT_FALSE(start.session.shell()->isVisible());
}

TEST(Startup, AnEngineThatCannotOpenItsPdfShowsTheBoxBeforeAnyWindow)
{
    fixtures::TempLibrary library;
    QString text, caption;
    QWidgetList windowsDuringBox;
    // Queued before start(), which blocks while the modal box is up. The lambda runs in the box's
    // event loop, notes what it shows, then presses Ok to let start() return.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        caption = box->windowTitle();
        windowsDuringBox = QApplication::topLevelWidgets();
        // The box is a top-level widget itself, so it is taken out before checking that no other
        // window exists.
        windowsDuringBox.removeAll(box);
        box->button(QMessageBox::Ok)->click();
    });
    RuvoSession session({library.home, QByteArray("not a pdf"), {}}); // the real box
    EXPECT_EQ(session.start(), StartupOutcome::EngineMissing);
    EXPECT_EQ(text, QStringLiteral("متاسفانه فایل‌های مربوط یافت نشد برنامه را دوباره نصب کنید"));
    EXPECT_EQ(caption, QStringLiteral("خطا در بازیابی فایل‌های برنامه"));
    EXPECT_TRUE(windowsDuringBox.isEmpty());
    EXPECT_EQ(session.shell(), nullptr);
    // The database is not opened either when the engine check fails.
    EXPECT_EQ(session.database(), nullptr);
}

TEST(Startup, ALibraryThatWillNotOpenShowsTheEngineTextOnceAndEnds)
{
    struct Case
    {
        const char *name;
        std::function<void(fixtures::TempLibrary &)> spoil;
    } cases[] = {
        {"missing database", [](fixtures::TempLibrary &l) { QFile::remove(l.home.databaseFile()); }},
        {"wrong key", [](fixtures::TempLibrary &l) {
             LibrarySettings::write(l.home.settingsFile(), QStringLiteral("0123456789"));
         }},
        {"no settings", [](fixtures::TempLibrary &l) { QFile::remove(l.home.settingsFile()); }},
    };
    for (const Case &c : cases) {
        fixtures::TempLibrary library;
        // Drops the fixture's own database connection before the files are removed or changed.
        library.db.reset();
        c.spoil(library);
        QString expected;
        // Opens the spoiled library directly to learn the expected text, so the test does not fix
        // its wording.
        try {
            openLibrary(library.home);
        } catch (const RuvoError &error) {
            expected = error.text();
        }
        RecordedStart start(library.home);
        EXPECT_EQ(start.session.start(), StartupOutcome::DatabaseFailed) << c.name;
        ASSERT_EQ(start.messages.size(), 1) << c.name;
        EXPECT_EQ(start.messages[0].text, expected) << c.name;
        // If the direct opening did not throw, the expected text would stay empty and the case
        // would fail here.
        EXPECT_FALSE(expected.isEmpty()) << c.name;
        EXPECT_EQ(start.session.shell(), nullptr) << c.name;
    }
}

TEST(Startup, AHomeWithoutAnyLibraryIsAFirstStartThatNamesTheSampleCommand)
{
    QTemporaryDir dir;
    // This folder is never created, so the loop covers both an existing empty home and one that
    // does not exist.
    const QString missing = dir.filePath(QStringLiteral("ruvo"));
    for (const QString &root : {dir.path(), missing}) {
        // The braces matter: with parentheses the line would declare a function taking a
        // LibraryHome.
        RecordedStart start{LibraryHome(root)};
        EXPECT_EQ(start.session.start(), StartupOutcome::NoLibrary) << qPrintable(root);
        ASSERT_EQ(start.messages.size(), 1) << qPrintable(root);
        EXPECT_EQ(start.messages[0].kind, StartupMessage::Information);
        EXPECT_TRUE(start.messages[0].text.contains(QStringLiteral("ruvo-publisher sample")));
        EXPECT_TRUE(start.messages[0].text.contains(root));
        EXPECT_EQ(start.session.shell(), nullptr);
        EXPECT_EQ(start.session.database(), nullptr);
    }
    EXPECT_FALSE(QFileInfo::exists(missing)); // a first start makes nothing
}

TEST(Startup, AnyVersionButOneEndsQuietlyWithoutAWindow)
{
    fixtures::TempLibrary library;
    // The changes pile up on one library, so their order counts: the row must exist for the first
    // two, and the table must exist until the last. As numbers "01" and " 1" would equal 1, so
    // refusing them shows that the version is compared as text.
    const std::function<void()> spoilers[] = {
        [&] { setVersion(library, QStringLiteral("01")); },
        [&] { setVersion(library, QStringLiteral(" 1")); },
        [&] { library.db->exec(QStringLiteral("delete from ver")); },
        [&] { library.db->exec(QStringLiteral("drop table ver")); },
    };
    int step = 0;
    for (const auto &spoil : spoilers) {
        spoil();
        RecordedStart start(library.home);
        EXPECT_EQ(start.session.start(), StartupOutcome::WrongVersion) << step;
        EXPECT_TRUE(start.messages.isEmpty()) << step;
        EXPECT_EQ(start.session.shell(), nullptr) << step;
        // The list includes hidden windows, so this shows that none is left over, not merely that
        // none is visible.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << step;
        ++step;
    }
}

} // namespace
