/*
 * Runs readProgramCommandLine() over a table of argument lists and checks what it decides, its
 * exit code and what it writes to each of two string-backed streams. Help and version end with
 * code 0 and text on standard output; wrong usage ends with code 2 and text on standard error.
 */
#include "app/core/commandline.h"

#include <QTextStream>
#include <gtest/gtest.h>

namespace {

TEST(CommandLine, HelpVersionAndErrorsEndBeforeTheProgramStarts)
{
    struct Case
    {
        QStringList arguments;
        // True means the program goes on to start; the first two rows show that Qt's own options,
        // such as -platform xcb, must not be refused as unknown.
        bool run;
        int exitCode;
        const char *out; // a part of standard output, or "" when it must be empty
        const char *err; // likewise for standard error
    } cases[] = {
        {{}, true, 0, "", ""},
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-reverse")}, true, 0, "", ""},
        {{QStringLiteral("--help")}, false, 0, "Usage: ruvo [options]", ""},
        {{QStringLiteral("-h")}, false, 0, "--version", ""},
        {{QStringLiteral("--version")}, false, 0, "ruvo 1.0\n", ""},
        {{QStringLiteral("-v")}, false, 0, "ruvo 1.0\n", ""},
        {{QStringLiteral("--bogus")}, false, 2, "", "Unknown option 'bogus'"},
        {{QStringLiteral("book.pdf")}, false, 2, "", "Usage: ruvo"},
        {{QStringLiteral("-platform")}, false, 2, "", "Missing value"},
    };
    for (const Case &c : cases) {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        // The program path comes first, as in argv, so the case's arguments begin at the second
        // place.
        const CommandLineOutcome outcome =
            readProgramCommandLine(QStringList{QStringLiteral("/usr/bin/ruvo")} + c.arguments, outStream, errStream);
        outStream.flush();
        errStream.flush();
        const QString name = c.arguments.join(QLatin1Char(' '));
        EXPECT_EQ(outcome.run, c.run) << qPrintable(name);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << qPrintable(name);
        // A wanted text has only to occur somewhere, so "--version" is found inside the help that
        // -h prints.
        for (const auto &[stream, wanted] : {std::pair{out, c.out}, std::pair{err, c.err}}) {
            if (*wanted)
                EXPECT_TRUE(stream.contains(QString::fromUtf8(wanted))) << qPrintable(name + QStringLiteral(": ") + stream);
            else
                EXPECT_TRUE(stream.isEmpty()) << qPrintable(name + QStringLiteral(": ") + stream);
        }
    }
}

} // namespace
