/*
 * Runs the publisher tool as a separate process and checks its exit codes, its two output streams
 * and what it leaves on disk. Helpers start the tool, write its input files and take digests of a
 * folder, so that a test can compare a library before and after a run. The last test also reads
 * the command names out of the tool's own usage text, which ties its table of commands to what the
 * tool offers.
 */
#include "support/fixtures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The exit code is the tool's own, or -1 when the process ended by a crash or was killed, so
// neither can pass for an expected 0 or 2.
struct ToolRun
{
    int exitCode;
    QString out;
    QString err;
};

ToolRun publisher(const QStringList &arguments)
{
    QProcess process;
    process.start(fixtures::binaryPath(QStringLiteral("src/publisher/ruvo-publisher")), arguments);
    // A command that let a fault through may go on serving: it is stopped, and fails below.
    if (!process.waitForFinished(30000)) {
        process.kill();
        // The second wait lets the kill take effect, so that the exit status read below is that of
        // the ended process.
        process.waitForFinished();
    }
    // After a crash QProcess gives no valid exit code, which is why the status is looked at first.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    // The file is closed, and its bytes flushed, when this object goes out of scope on return,
    // before the caller hands the path to the tool.
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// Every file under a folder with a digest of its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Keyed by path, so comparing two snapshots shows a file added, removed or renamed as well as
    // one whose bytes changed. Empty folders do not appear in it.
    QMap<QString, QByteArray> files;
    // Hidden files are asked for by name because QDirIterator leaves them out otherwise.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(it.filePath(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

// The command names of the tool's usage.
QStringList commandsOfTheUsage()
{
    const QString usage = publisher({QStringLiteral("--help")}).out;
    QStringList names;
    // Takes lines with exactly two spaces before a lowercase word: "  create HOME" gives create,
    // while a line indented further gives nothing. The multiline option lets ^ match at each line
    // start and not just at the start of the text.
    const QRegularExpression line(QStringLiteral("^  ([a-z]+) "), QRegularExpression::MultilineOption);
    // The text before the "Commands:" heading is cut off first, so an indented line there cannot
    // be taken for a command.
    for (auto it = line.globalMatch(usage.section(QStringLiteral("Commands:"), 1)); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

TEST(PublisherCommandLine, HelpAndVersionOnStandardOutputErrorsWithUsageOnStandardError)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("library"));
    // Exit code 0 goes with text on standard output alone, and 2 with text on standard error
    // alone; each row therefore also checks that the other stream stays silent.
    struct Case
    {
        QStringList arguments;
        int exitCode;
        const char *out; // a part of standard output, or "" when it must be empty
        const char *err; // likewise for standard error
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "sample [HOME]", ""},
        {{QStringLiteral("--version")}, 0, "ruvo-publisher 1.0\n", ""},
        {{QStringLiteral("add"), QStringLiteral("--help")}, 0, "--meta <META.json>", ""},
        {{QStringLiteral("sample"), QStringLiteral("-h")}, 0, "Usage: ruvo-publisher sample [HOME]", ""},
        {{}, 2, "", "فرمانی داده نشده است."},
        {{QStringLiteral("--bogus")}, 2, "", "ruvo-publisher: گزینه‌ی ناشناخته: --bogus\n\nUsage: ruvo-publisher"},
        {{QStringLiteral("frobnicate"), home}, 2, "", "فرمان ناشناخته: frobnicate"},
        {{QStringLiteral("create"), home, QStringLiteral("--bogus")}, 2, "", "Usage: ruvo-publisher create HOME"},
        {{QStringLiteral("add"), home, QStringLiteral("--meta")}, 2, "", "گزینه‌ی --meta مقدار ندارد."},
    };
    for (const Case &c : cases) {
        QProcess process;
        process.start(fixtures::binaryPath(QStringLiteral("src/publisher/ruvo-publisher")), c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        const QString name = c.arguments.join(QLatin1Char(' '));
        EXPECT_EQ(process.exitCode(), c.exitCode) << qPrintable(name);
        // An empty expected text is told by its first character being the terminator. It needs a
        // branch of its own because every string contains the empty one, so contains() would pass
        // whatever the stream held.
        for (const auto &[stream, wanted] : {std::pair{out, c.out}, std::pair{err, c.err}}) {
            if (*wanted)
                EXPECT_TRUE(stream.contains(QString::fromUtf8(wanted))) << qPrintable(name + QStringLiteral(": ") + stream);
            else
                EXPECT_TRUE(stream.isEmpty()) << qPrintable(name + QStringLiteral(": ") + stream);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(home)); // no command in error touched the library home
}

// Every command refuses a misspelt option and an argument it does not take, with the usage and
// before it reads or changes anything: an `add` that ignored a misspelt --pdf added a publication
// without its PDF, and a `tree` given one argument too many wrote the tree.
TEST(PublisherCommandLine, EveryCommandRefusesAnUnknownOptionAndAnExtraArgument)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("library"));
    // This path is never created by the test itself, so its absence at the end shows that neither
    // create nor sample acted before refusing.
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    ASSERT_EQ(publisher({QStringLiteral("create"), home}).exitCode, 0);
    const QString meta = write(dir, QStringLiteral("meta.json"), QJsonDocument(QJsonObject{
        {QStringLiteral("title"), QStringLiteral("باغ")}, {QStringLiteral("key"), 7}}).toJson());
    const QString pdf = write(dir, QStringLiteral("book.pdf"), fixtures::makePdf({QStringLiteral("باغ و بهار")}));
    QImage picture(30, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString cover = dir.filePath(QStringLiteral("cover.jpg"));
    ASSERT_TRUE(picture.save(cover, "JPEG"));
    const QString outline = write(dir, QStringLiteral("outline.txt"), QStringLiteral("حقوق 1\n").toUtf8());
    // A correct add comes first, so the library has a publication to lose and the files used below
    // are known to be accepted.
    const ToolRun added = publisher({QStringLiteral("add"), home, QStringLiteral("--meta"), meta, QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    // Key 8 differs from the 7 already added, so a clash of keys cannot be the reason for a
    // refusal.
    const QString other = write(dir, QStringLiteral("other.json"), QJsonDocument(QJsonObject{
        {QStringLiteral("title"), QStringLiteral("دیگر")}, {QStringLiteral("key"), 8}}).toJson());
    // Taken after the setup and before the first faulty run; anything a refused command writes
    // into the library shows up as a difference.
    const QMap<QString, QByteArray> before = snapshot(home);

    // Each command with arguments it would carry out.
    const struct { QString command; QStringList arguments; } commands[] = {
        {QStringLiteral("create"), {fresh}},
        {QStringLiteral("add"), {home, QStringLiteral("--meta"), other, QStringLiteral("--pdf"), pdf}},
        {QStringLiteral("list"), {home}},
        {QStringLiteral("search"), {home, QStringLiteral("باغ")}},
        {QStringLiteral("reindex"), {home}},
        {QStringLiteral("tree"), {home, outline}},
        {QStringLiteral("package"), {home, QStringLiteral("--meta"), other, QStringLiteral("--pdf"), pdf,
                                     QStringLiteral("--cover"), cover}},
        {QStringLiteral("serve"), {home, QStringLiteral("--port"), QStringLiteral("0")}},
        {QStringLiteral("sample"), {fresh}},
    };
    // Collects the commands in table order for the comparison with the usage after the loop.
    QStringList tried;
    for (const auto &c : commands) {
        tried << c.command;
        // One fault looks like an option and the other like a plain argument, since the tool words
        // the two refusals differently.
        const struct { QString added; QString says; } faults[] = {
            {QStringLiteral("--pfd"), QStringLiteral("گزینه‌ی ناشناخته: --pfd")},
            {QStringLiteral("extra"), QStringLiteral("آرگومان اضافه: extra")},
        };
        for (const auto &fault : faults) {
            // The fault goes last, after arguments that are complete by themselves, so it is the
            // only thing wrong with the line.
            const ToolRun run = publisher(QStringList{c.command} + c.arguments + QStringList{fault.added});
            const std::string name = QString(c.command + QLatin1Char(' ') + fault.added).toStdString();
            EXPECT_EQ(run.exitCode, 2) << name;
            // The message has to be the very first line and name the command: for add it begins
            // "ruvo-publisher add: ".
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("ruvo-publisher %1: %2\n").arg(c.command, fault.says)))
                << name << ": " << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("Usage: ruvo-publisher %1").arg(c.command))) << name;
            EXPECT_TRUE(run.out.isEmpty()) << name << ": " << run.out.toStdString();
        }
    }
    // The order counts too. A command that is added to the usage needs a row in the table at the
    // same place, or this fails.
    EXPECT_EQ(tried, commandsOfTheUsage());
    EXPECT_EQ(snapshot(home), before);
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

} // namespace
