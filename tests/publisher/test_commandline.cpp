/*
 * Runs the ruvo-publisher binary once for each entry of a table and checks which of its two output
 * streams speaks. Help and version go to standard output with exit code 0; mistakes in the command
 * line go to standard error with exit code 2, and the other stream stays empty.
 */
#include "support/fixtures.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PublisherCommandLine, HelpAndVersionOnStandardOutputErrorsWithUsageOnStandardError)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("library"));
    // The texts are fragments, not whole outputs, so help can grow without breaking a case.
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
        {{}, 2, "", "no command given"},
        {{QStringLiteral("--bogus")}, 2, "", "Usage: ruvo-publisher"},
        {{QStringLiteral("frobnicate"), home}, 2, "", "unknown command: frobnicate"},
        {{QStringLiteral("create"), home, QStringLiteral("--bogus")}, 2, "", "Usage: ruvo-publisher create HOME"},
        {{QStringLiteral("add"), home, QStringLiteral("--meta")}, 2, "", "Missing value"},
    };
    for (const Case &c : cases) {
        QProcess process;
        process.start(fixtures::binaryPath(QStringLiteral("src/publisher/ruvo-publisher")), c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        const QString name = c.arguments.join(QLatin1Char(' '));
        EXPECT_EQ(process.exitCode(), c.exitCode) << qPrintable(name);
        // Applies one rule to both streams. Since each case leaves one text empty, it also proves
        // that nothing leaked into the wrong stream.
        for (const auto &[stream, wanted] : {std::pair{out, c.out}, std::pair{err, c.err}}) {
            if (*wanted)
                EXPECT_TRUE(stream.contains(QString::fromUtf8(wanted))) << qPrintable(name + QStringLiteral(": ") + stream);
            else
                EXPECT_TRUE(stream.isEmpty()) << qPrintable(name + QStringLiteral(": ") + stream);
        }
    }
    // The path was never created by the test, so the create case with the bogus option would have
    // left it behind had it started work before checking its options.
    EXPECT_FALSE(QFileInfo::exists(home)); // no command in error touched the library home
}

} // namespace
