#pragma once

#include "data/librarydatabase.h"
#include "data/libraryhome.h"
#include "library/core/library.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Helpers that tests share: temporary libraries, PDFs written by Qt, source-tree paths.
namespace fixtures {

QString sourcePath(const QString &relative); // a file of the source tree
QString binaryPath(const QString &relative); // a file of the build tree

// A PDF with one page per text, typeset right to left by Qt (its text comes back from the
// engine as presentation forms). An empty text gives an empty page.
QByteArray makePdf(const QStringList &pageTexts,
                   const QString &fontFamily = QStringLiteral("Noto Naskh Arabic"));

// A PDF whose first page holds `wordCount` short Persian words in tiny print, far more than a
// page of a book, and whose second page holds the given text: for the text budget.
QByteArray makeWordyPdf(int wordCount, const QString &secondPageText);

// The search corpus as one writer typeset it (tests/corpus: "sample.pdf", "office.pdf");
// empty when it cannot be read.
QByteArray corpusPdf(const char *writer);

// A new library in a temporary home: settings with a fresh key, the tables, the version row.
struct TempLibrary
{
    TempLibrary();
    QTemporaryDir dir;
    LibraryHome home;
    QString key;
    std::unique_ptr<LibraryDatabase> db;
    std::unique_ptr<Library> facade; // the pages' view of db
};

} // namespace fixtures
