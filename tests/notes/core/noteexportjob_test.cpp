#include "notes/core/noteexportjob.h"

#include "notes/core/richnote.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using noteexport::Format;
using noteexport::Outcome;

TEST(NoteExportJob, WritesWhatItSaysAndNothingOnFailure)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString missingOffice = dir.filePath(QStringLiteral("no-soffice"));

    const struct
    {
        const char *name;
        Format format;
        Outcome outcome;
        bool written;
    } cases[] = {
        {"a.txt", Format::Text, Outcome::Done, true},
        {"a.rtf", Format::Rtf, Outcome::Done, true},
        // An extension that is none of ours writes nothing and is no success.
        {"a.abc", Format::Unknown, Outcome::UnknownFormat, false},
        // The office suite went away after the dialog offered its formats.
        {"a.docx", Format::Docx, Outcome::NoOffice, false},
        // A folder that cannot be made (a file stands in its way): nothing half-written.
        {"blocker/a.rtf", Format::Rtf, Outcome::WriteFailed, false},
        {"blocker/a.txt", Format::Text, Outcome::WriteFailed, false},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        const auto result = noteexport::exportNote(richnote::everyProperty(), {path, c.format},
                                                   missingOffice);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(QFile::exists(path), c.written) << c.name;
        if (c.outcome != Outcome::Done)
            EXPECT_FALSE(noteexport::failureMessage(c.outcome).isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3); // a.txt, a.rtf, blocker
}

// A disk that fills up midway (the file size limit makes every write past 4 KiB fail, as a full
// disk does): the export is a write failure, the file that stood there is as it was and no
// half-written or temporary file is left beside it.
TEST(NoteExportJob, AFullDiskLeavesTheOldFileAndNoPartOfTheNewOne)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir dir;
    NoteDocument note;
    for (int i = 0; i < 200; ++i)
        note.paragraphs.push_back(richnote::paragraph(QStringLiteral("بندی از یادداشتی بلند")));
    for (const auto &[name, format] :
         {std::pair{"full.txt", Format::Text}, std::pair{"full.rtf", Format::Rtf}}) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const auto onAFullDisk = [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            const noteexport::Target target{path, format};
            const auto result = noteexport::exportNote(note, target, QString());
            ::_exit(result.outcome == Outcome::WriteFailed ? 0 : 2);
        };
        EXPECT_EXIT(onAFullDisk(), testing::ExitedWithCode(0), "") << name;
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old")) << name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << name;
        QFile::remove(path);
    }
}

// A folder the user may not write to: the export fails as a write failure and leaves nothing.
TEST(NoteExportJob, AReadOnlyFolderIsAWriteFailure)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, every folder can be written";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shut"));
    ASSERT_TRUE(QDir().mkdir(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    for (const Format format : {Format::Text, Format::Rtf}) {
        const QString path = folder + QStringLiteral("/a.out");
        EXPECT_EQ(noteexport::exportNote(richnote::everyProperty(), {path, format}, QString()).outcome,
                  Outcome::WriteFailed);
        EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
