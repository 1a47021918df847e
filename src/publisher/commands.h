#pragma once

#include "data/bookrecord.h"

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
void makePackage(const QStringList &args);
void makeSampleLibrary(const QStringList &args);

// Small shared helpers of the commands.
void print(const QString &line);
QString requireArgument(const QStringList &args, int index, const char *what);
QString optionValue(const QStringList &args, const QString &option);
// Shared by the commands that take a publication's files (add, package).
QByteArray readFile(const QString &path, const QString &what);
BookRecord readMetadata(const QString &path);
void checkJpeg(const QByteArray &bytes, const QString &path);

} // namespace publisher
