#pragma once

#include <QStringList>

class QTextStream;

// The program's command line, read before anything else starts (no display is needed for
// --help and --version). Besides its own options it lets Qt's usual ones (-platform, -style,
// -reverse, ...) through to the application object.
struct CommandLineOutcome
{
    bool run = true;  // go on and start the program
    int exitCode = 0; // when not: 0 after --help or --version, 2 for a command line in error
};

CommandLineOutcome readProgramCommandLine(const QStringList &arguments, QTextStream &out,
                                          QTextStream &err);

// The version text of both programs: "NAME VERSION".
QString programVersionLine(const QString &name);
