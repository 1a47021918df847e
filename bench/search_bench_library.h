#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The generated library of the search benchmark: page texts of made-up Persian prose with a
// Zipf-like spread of word frequencies, written straight into tblbooks and tblpagestext (no
// PDFs) by the indexer's row writer, and the benchmark's queries chosen from the words' page
// counts.

struct BenchQuery
{
    QString name;   // what the query stands for: rare, common, and, or, phrase, prefix2, prefix3
    QString typed;  // as typed into the search box
    int pageCount;  // pages of its main word (for the phrase and the prefix: a guide only)
};

struct GeneratorSettings
{
    int pages = 100000;
    int vocabulary = 400000;  // distinct words, the written ones first, then made-up ones
    double exponent = 1.1;    // of the rank-frequency law
    int minWordsPerPage = 180;
    int maxWordsPerPage = 320;
    quint64 seed = 1402;
    QString prefixLengths = QStringLiteral("default"); // the full-text prefix option, "" for none
    bool optimize = true; // merge the index into one segment, as the publisher's reindex does
};

// Builds the library home at `home` (settings, data/data.cab) from the written words of
// `vocabularyFile`, and writes the chosen queries to queriesFile(home). Prints progress.
void generateLibrary(const QString &home, const QString &vocabularyFile,
                     const GeneratorSettings &settings);

QString queriesFile(const QString &home);
QVector<BenchQuery> readQueries(const QString &home);
