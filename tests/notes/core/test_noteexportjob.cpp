#include "notes/core/noteexportjob.h"

#include "notes/core/richnote.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace
