#include "notes/core/officeconverter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Status = OfficeConverter::Status;

// A stand-in for soffice: a shell script that gets the real argument list. It writes the
// arguments beside itself, then behaves as its body says.
QString fakeOffice(const QTemporaryDir &dir, const QByteArray &body)
{
    const QString path = dir.filePath(QStringLiteral("fake-soffice"));
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
                 "for a; do out=\"$in\"; in=\"$a\"; done\n" // in: the RTF; out: --outdir's value
                 + body);
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                          | QFileDevice::ExeOwner);
    return path;
}

const QByteArray kCopies = "cp \"$in\" \"$out/note.docx\"\n";

struct Fixture
{
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("notes/یادداشت.docx"));

    OfficeConverter::Result run(const QByteArray &body,
                                const OfficeConverter::KeepWaiting &keepWaiting = {})
    {
        OfficeConverter converter(fakeOffice(dir, body), dir.filePath(QStringLiteral("profile")));
        converter.setTimeLimit(20000); // a stand-in that hangs fails the test, not the run
        return converter.convert("{\\rtf1 note}", target, noteexport::Format::Docx, keepWaiting);
    }
    QByteArray targetBytes() const
    {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

TEST(OfficeConverter, WritesTheConvertedFileWithAnArgumentList)
{
    Fixture f;
    const auto result = f.run(kCopies);
    ASSERT_EQ(result.status, Status::Done) << result.detail.toStdString();
    EXPECT_EQ(f.targetBytes(), QByteArray("{\\rtf1 note}"));

    QFile arguments(f.dir.filePath(QStringLiteral("arguments")));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    const QList<QByteArray> args = arguments.readAll().trimmed().split('\n');
    ASSERT_EQ(args.size(), 9);
    EXPECT_TRUE(args.at(0).startsWith("-env:UserInstallation=file://"));
    EXPECT_EQ(args.at(1), "--headless");
    EXPECT_EQ(args.at(5), "docx:MS Word 2007 XML");
    // The RTF is written in a private folder, never beside the target.
    EXPECT_TRUE(args.at(8).endsWith("/note.rtf"));
    EXPECT_FALSE(args.at(8).startsWith(f.dir.path().toUtf8()));
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(args.at(8))));
}

TEST(OfficeConverter, FailuresLeaveNoFileAndTheOldTargetAsItWas)
{
    const struct
    {
        const char *name;
        QByteArray body;
    } cases[] = {
        {"exit status", kCopies + "exit 3\n"},
        {"no output", "exit 0\n"},
        {"empty output", ": > \"$out/note.docx\"\n"},
        {"killed", kCopies + "kill -9 $$\n"},
    };
    for (const auto &c : cases) {
        Fixture f;
        QDir().mkpath(QFileInfo(f.target).path());
        QFile old(f.target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const auto result = f.run(c.body);
        EXPECT_EQ(result.status, Status::Failed) << c.name;
        EXPECT_EQ(f.targetBytes(), QByteArray("old")) << c.name;
        EXPECT_EQ(QDir(QFileInfo(f.target).path()).entryList(QDir::Files).size(), 1) << c.name;
    }
}

TEST(OfficeConverter, CancelStopsTheConverter)
{
    Fixture f;
    // The converter waits for a file that never comes; the caller gives up at the third call.
    int calls = 0;
    const auto result = f.run("while [ ! -e \"$out/../go\" ]; do sleep 0.05; done\n" + kCopies,
                              [&calls] { return ++calls < 3; });
    EXPECT_EQ(result.status, Status::Cancelled);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(f.targetBytes(), QByteArray("<none>"));
}

TEST(OfficeConverter, ATimeLimitStopsAHungConverter)
{
    Fixture f;
    // Left alone, it would write its output after half a minute.
    OfficeConverter converter(fakeOffice(f.dir, "sleep 30\n" + kCopies),
                              f.dir.filePath(QStringLiteral("p")));
    converter.setTimeLimit(300);
    const auto result = converter.convert("{\\rtf1 x}", f.target, noteexport::Format::Docx);
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(f.targetBytes(), QByteArray("<none>"));
}

// A long note is given time beyond the base limit in proportion to its size: the same slow
// converter (it finishes only once the caller has waited twice the base limit) is stopped for
// a short note and lets a note of a megabyte through.
TEST(OfficeConverter, ALongNoteIsGivenMoreTime)
{
    Fixture f;
    const QString go = f.dir.filePath(QStringLiteral("go"));
    OfficeConverter converter(
        fakeOffice(f.dir, "while [ ! -e '" + QFile::encodeName(go) + "' ]; do sleep 0.05; done\n"
                              + kCopies),
        f.dir.filePath(QStringLiteral("p")));
    const int base = 300;
    converter.setTimeLimit(base, 60000);
    for (const qsizetype size : {qsizetype(10), qsizetype(1) << 20}) {
        QFile::remove(go);
        QFile::remove(f.target);
        QElapsedTimer clock;
        clock.start();
        const auto release = [&] {
            if (clock.elapsed() > 2 * base && !QFile::exists(go)) {
                QFile file(go);
                file.open(QIODevice::WriteOnly);
            }
            return true;
        };
        const QByteArray rtf = "{\\rtf1 " + QByteArray(size, 'a') + '}';
        const auto result = converter.convert(rtf, f.target, noteexport::Format::Docx, release);
        EXPECT_EQ(result.status, size < (1 << 20) ? Status::Failed : Status::Done) << size;
    }
}

TEST(OfficeConverter, AMissingOfficeIsReportedAsSuch)
{
    Fixture f;
    OfficeConverter gone(f.dir.filePath(QStringLiteral("no-such-soffice")));
    EXPECT_EQ(gone.convert("{\\rtf1 x}", f.target, noteexport::Format::Doc).status,
              Status::NoOffice);
    OfficeConverter none{QString()};
    EXPECT_EQ(none.convert("{\\rtf1 x}", f.target, noteexport::Format::Pdf).status,
              Status::NoOffice);
}

TEST(OfficeConverter, AnUnwritableTargetIsAWriteFailure)
{
    Fixture f;
    // A folder that cannot be made (a file stands in its place), which holds even for root.
    QFile blocker(f.dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.target = blocker.fileName() + QStringLiteral("/a.docx");
    EXPECT_EQ(f.run(kCopies).status, Status::WriteFailed);
}

} // namespace
