#pragma once

#include "updates/core/packageformat.h"
#include "updates/core/packageorder.h"
#include "updates/core/pageindexer.h"

class LibraryDatabase;

// Installs one unpacked package into the library in one transaction: the publication's `books`
// row (inserted with idx = bookID, or replaced keeping its key and subject node), its page index,
// and the `updates` row that stops the package from being offered again. Any failure rolls the
// whole transaction back, so the library holds the package whole or not at all.
class PackageInstaller
{
public:
    enum Result {
        Installed = 0,
        UnpackFailed = 1,    // also: the PDF was missing when indexing began
        StatementFailed = 2,
        PageFailed = 3,
    };

    explicit PackageInstaller(LibraryDatabase &db);

    Result install(const packageformat::Unpacked &package, const PackageOrder &order,
                   const PageIndexer::Progress &progress = {});

    QString lastError() const { return m_lastError; }

private:
    qint64 writeBookRow(const packageformat::Unpacked &package, const PackageOrder &order);
    void writePdf(qint64 key, const QString &pdfFile);

    LibraryDatabase &m_db;
    QString m_lastError;
};
