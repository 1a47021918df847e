#pragma once

#include "reader/core/openbookinfo.h"

#include <QByteArray>
#include <QString>
#include <memory>

class LibraryDatabase;
class PdfDocument;

// One attempt to open a publication by its key: its row of `books` is read, the metadata
// record filled and the stored PDF opened from memory. Nothing is written to disk, and nothing
// of the attempt is kept unless it succeeds as a whole.
struct PublicationOpening
{
    enum class Outcome {
        Opened, // info, bytes and document are set
        NoPdf,  // the row has no PDF (info is set), or there is no such row (info is empty)
        Failed, // the row could not be read or its PDF not opened; `error` tells why
    };
    Outcome outcome = Outcome::Failed;
    OpenBookInfo info;
    QByteArray bytes; // the PDF; the document reads these bytes, shared, not copied
    std::shared_ptr<PdfDocument> document;
    QString error;
};

// The row is looked up with a bound key. Never throws for a bad row, a bad PDF or a database
// error: those come back as Failed.
PublicationOpening openPublication(const LibraryDatabase &db, qint64 key);
