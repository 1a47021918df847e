/*
 * Builds a complete library in a draft folder and then moves it to its home, and tells from a
 * home's two key files whether a library is only partly there. The draft goes through folders,
 * settings, encrypted database and schema in that order, and a failure on the way removes it.
 * Settings and database share one new key, so they belong together as a pair.
 */
#include "data/librarycreation.h"

#include "data/librarydatabase.h"
#include "data/libraryschema.h"
#include "data/librarysettings.h"
#include "data/ruvoerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &what, const QString &path)
{
    throw RuvoError(QStringLiteral("کتابخانه ساخته نشد: %1 (%2)").arg(what, isolatedPath(path)));
}

void makePrivateFolder(const QString &path)
{
    // mkdir also fails when the path exists, so callers must check first where a folder may
    // already be there.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
        fail(QStringLiteral("پوشه ساخته نشد"), path);
}

void renameOrFail(const QString &from, const QString &to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fail(QStringLiteral("پرونده سر جایش گذاشته نشد"), to);
}

// Writes a folder's entries to disk, so that a rename inside it survives a power cut.
void syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool isEmptyFolder(const QString &path)
{
    // Hidden entries count too: a home holding only a dot file is not empty, and rename would
    // refuse to replace it.
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

QString halfMadeLibraryMessage(const LibraryHome &home)
{
    const QFileInfo settings(home.settingsFile());
    const QFileInfo database(home.databaseFile());
    const bool hasSettings = settings.exists();
    const bool hasDatabase = database.exists();
    if (!hasSettings && !hasDatabase)
        return QString();
    // Only the size is looked at; the database is not opened or tested with its key.
    if (hasSettings && hasDatabase && database.size() > 0)
        return QString();
    QString missing;
    if (!hasSettings)
        missing = QStringLiteral("پرونده‌ی تنظیمات (ruvo.ini) نیست");
    else if (!hasDatabase)
        missing = QStringLiteral("پایگاه داده (data/data.cab) نیست");
    else
        missing = QStringLiteral("پایگاه داده (data/data.cab) خالی است");
    // One arg() call fills all three places, so a "%2" inside a folder name is not taken for a
    // place marker.
    return QStringLiteral("کتابخانه‌ی این پوشه نیمه‌کاره است: %1. ساختن آن پیش از پایان بازمانده یا "
                          "پرونده‌هایش آسیب دیده‌اند؛ کتابخانه را دوباره نصب کنید: %2\n\n"
                          "برای ساختن کتابخانه‌ی نمونه به جای آن، این پوشه را بردارید و این فرمان را "
                          "در پایانه اجرا کنید: %3")
        .arg(missing, isolatedPath(home.root()), isolatedPath(QStringLiteral("ruvo-publisher sample")));
}

void createLibraryHome(const LibraryHome &home, const std::function<void(int step)> &afterStep,
                       const std::function<void(const QString &settingsFile)> &moreSettings)
{
    // Steps are numbered as they happen: the single rename ends at step 6, the piecewise move at
    // step 8.
    int step = 0;
    const auto done = [&] {
        if (afterStep)
            afterStep(++step);
    };
    const QString root = home.root();
    const QFileInfo rootInfo(root);
    // Either file alone is enough to refuse, so a half-made library is not overwritten.
    if (QFileInfo::exists(home.databaseFile()) || QFileInfo::exists(home.settingsFile()))
        throw RuvoError(QStringLiteral("در این پوشه از پیش کتابخانه‌ای هست: %1").arg(isolatedPath(root)));
    // The draft is made in the home's parent because rename cannot cross file systems.
    const QString parent = rootInfo.absolutePath();
    if (!QDir().mkpath(parent))
        fail(QStringLiteral("پوشه ساخته نشد"), parent);

    // mkdtemp: the folder is 0700 from the start. Kept after a crash (it holds the new key, so
    // it stays private); removed on every reported failure.
    QTemporaryDir work(parent + QStringLiteral("/.") + rootInfo.fileName() + QStringLiteral(".creating-XXXXXX"));
    if (!work.isValid())
        fail(QStringLiteral("پوشه‌ی موقت ساخته نشد"), parent);
    const LibraryHome draft(work.path());
    done();
    makePrivateFolder(draft.publisherFolder());
    makePrivateFolder(draft.dataFolder());
    makePrivateFolder(draft.notesFolder());
    done();

    const QString key = LibrarySettings::newKey();
    LibrarySettings::write(draft.settingsFile(), key);
    // If this throws, the draft is removed and the home stays untouched.
    if (moreSettings)
        moreSettings(draft.settingsFile());
    done();
    {
        // The inner block closes the connection before the database file is moved.
        auto db = LibraryDatabase::create(draft.databaseFile(), key);
        done();
        createLibrarySchema(*db);
    }
    done();

    // rename replaces an existing folder only when it is empty, hence the test.
    if (!rootInfo.exists() || (rootInfo.isDir() && isEmptyFolder(root))) {
        // One step: the home appears whole, or not at all.
        renameOrFail(work.path(), root);
        // The draft's old path no longer exists, so there is nothing left to clean up.
        work.setAutoRemove(false);
        syncFolder(parent);
        done();
        return;
    }

    // The home already holds other things (the reader's histories, say): the pieces move in
    // one by one, the settings file last.
    for (const QString &folder : {home.publisherFolder(), home.dataFolder(), home.notesFolder()}) {
        // Folders already there keep their contents and permissions.
        if (!QFileInfo(folder).isDir())
            makePrivateFolder(folder);
    }
    done();
    renameOrFail(draft.databaseFile(), home.databaseFile());
    syncFolder(home.publisherFolder());
    done();
    renameOrFail(draft.settingsFile(), home.settingsFile());
    syncFolder(root);
    done();
}
