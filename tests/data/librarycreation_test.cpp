#include "data/coredumps.h"
#include "data/librarycreation.h"
#include "data/openlibrary.h"
#include "data/ruvoerror.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int fileMode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Whether another user could read a settings file anywhere under `top`: one is safe when it is
// 0600 or lies in a folder that only its owner may enter.
bool settingsReadableByOthers(const QString &top)
{
    QDirIterator it(top, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".ini")) && !path.contains(QLatin1String("ruvo.ini")))
            continue;
        bool shut = (fileMode(path) & 077) == 0;
        for (QString folder = QFileInfo(path).absolutePath(); !shut && folder.startsWith(top);
             folder = QFileInfo(folder).absolutePath())
            shut = (fileMode(folder) & 011) == 0;
        if (!shut)
            return true;
    }
    return false;
}

int stepCount(bool homeHasFiles)
{
    QTemporaryDir dir;
    const LibraryHome home(dir.filePath(QStringLiteral("library")));
    if (homeHasFiles)
        QDir().mkpath(home.dataFolder());
    int steps = 0;
    createLibraryHome(home, [&steps](int step) { steps = step; });
    return steps;
}

} // namespace

// The creation is stopped dead (no clean-up runs) after each of its steps in turn. Afterwards
// the home holds a whole library or none, in which case a new creation succeeds; a home that
// already held other files may instead hold a half-made library, which is reported as such.
// At every step no settings file is readable by another user.
TEST(LibraryCreation, AKilledCreationLeavesAWholeLibraryOrNone)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const bool homeHasFiles : {false, true}) {
        const int steps = stepCount(homeHasFiles);
        ASSERT_GE(steps, 5);
        for (int killedAt = 1; killedAt <= steps; ++killedAt) {
            QTemporaryDir dir;
            const LibraryHome home(dir.filePath(QStringLiteral("library")));
            if (homeHasFiles)
                QDir().mkpath(home.dataFolder());
            EXPECT_EXIT(
                {
                    createLibraryHome(home, [&](int step) {
                        if (settingsReadableByOthers(dir.path()))
                            ::_exit(3);
                        if (step == killedAt)
                            ::_exit(0);
                    });
                    ::_exit(1);
                },
                testing::ExitedWithCode(0), "")
                << "killed at " << killedAt;

            const bool whole = QFile::exists(home.settingsFile()) && QFile::exists(home.databaseFile());
            const QString halfMade = halfMadeLibraryMessage(home);
            SCOPED_TRACE(killedAt);
            if (whole) {
                EXPECT_NO_THROW(openLibrary(home));
            } else if (!halfMade.isEmpty()) {
                EXPECT_TRUE(homeHasFiles) << "half-made although the home was empty";
                try {
                    openLibrary(home);
                    ADD_FAILURE() << "a half-made library opened";
                } catch (const RuvoError &e) {
                    EXPECT_EQ(e.text(), halfMade);
                }
            } else {
                EXPECT_NO_THROW(createLibraryHome(home));
                EXPECT_NO_THROW(openLibrary(home));
            }
            if (whole || halfMade.isEmpty()) {
                EXPECT_EQ(fileMode(home.settingsFile()), 0600);
            }
            if (!homeHasFiles) {
                EXPECT_EQ(fileMode(home.root()), 0700);
            }
        }
    }
}

TEST(LibraryCreation, HalfMadeLibrariesAreToldAsSuch)
{
    QTemporaryDir dir;
    const LibraryHome home(dir.path());
    EXPECT_TRUE(halfMadeLibraryMessage(home).isEmpty()); // no library at all
    QDir().mkpath(home.publisherFolder());

    QFile empty(home.databaseFile());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_TRUE(halfMadeLibraryMessage(home).contains(QStringLiteral("ruvo.ini")));
    QFile settings(home.settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.close();
    // A zero-byte database is no library missing a table.
    EXPECT_TRUE(halfMadeLibraryMessage(home).contains(QStringLiteral("خالی")));
    QFile::remove(home.databaseFile());
    EXPECT_TRUE(halfMadeLibraryMessage(home).contains(QStringLiteral("data.cab")));
    EXPECT_THROW(createLibraryHome(home), RuvoError);
}

TEST(CoreDumps, AreTurnedOff)
{
    disableCoreDumps();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &limit), 0);
    EXPECT_EQ(limit.rlim_cur, 0u);
    EXPECT_EQ(limit.rlim_max, 0u);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(prctl(PR_GET_DUMPABLE), 0);
#endif
}
