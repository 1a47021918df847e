#pragma once

#include "data/bookrecord.h"

#include <QMap>
#include <QStringList>

// The publisher tool's commands. Each takes its arguments (after the command name), prints
// what it did to standard output, and throws RuvoError with one clear message on bad input,
// leaving the library as it was.
namespace publisher {

void createLibrary(const QStringList &args);
void addPublication(const QStringList &args);
void listLibrary(const QStringList &args);
void searchLibrary(const QStringList &args);
void reindexLibrary(const QStringList &args);
void writeTree(const QStringList &args);
void serveUpdates(const QStringList &args);
void makePackage(const QStringList &args);
void makeSampleLibrary(const QStringList &args);

// Small shared helpers of the commands.
void print(const QString &line);
// A remark for the person at the terminal, on standard error.
void printNote(const QString &line);
QString requireArgument(const QStringList &args, int index, const char *what);
QString optionValue(const QStringList &args, const QString &option);
// Shared by the commands that take a publication's files (add, package). readFile reads only
// a regular file of at most 1 GB (the largest value the library stores).
QByteArray readFile(const QString &path, const QString &what);
BookRecord readMetadata(const QString &path);
void checkJpeg(const QByteArray &bytes, const QString &path);

// What a command line in error is told, in the same words wherever it is found wrong.
QString unknownOptionText(const QString &option);
QString extraArgumentText(const QString &argument);
QString missingValueText(const QString &option);

// A command's arguments read strictly: exactly `positional` plain arguments first or among the
// options, and options of the form "--name VALUE" from `known`, each at most once. Anything
// else (an unknown or repeated option, one without its value, an argument too many or too few)
// throws RuvoError naming it.
struct CommandLine
{
    QStringList positional;
    QMap<QString, QString> options; // by name with its dashes
    QString option(const char *name) const { return options.value(QLatin1String(name)); }
};
CommandLine parseCommandLine(const QStringList &args, const QStringList &positionalNames,
                             const QStringList &known);

} // namespace publisher
