#include "app/core/commandline.h"
#include "app/startup.h"
#include "data/coredumps.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    disableCoreDumps();
    {
        // --help and --version need neither a display nor a library.
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        QTextStream out(stdout);
        QTextStream err(stderr);
        const CommandLineOutcome commandLine = readProgramCommandLine(arguments, out, err);
        if (!commandLine.run)
            return commandLine.exitCode;
    }
    // The engine check and the opening of the library begin before the application object,
    // so that they overlap its own start.
    RuvoSession session(RuvoSession::defaultOptions());
    QApplication app(argc, argv);
    return runRuvo(app, session);
}
