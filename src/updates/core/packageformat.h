#pragma once

#include "updates/core/bookinfo.h"

#include <QByteArray>
#include <QString>

struct PackageSecrets;

// An update package, outermost layer first:
//   1. the bytes of layer 2 run through the byte scrambler (same length);
//   2. a ZIP archive, PKWARE-encrypted with md5Hex(outer text), holding "book.enc";
//   3. "book.enc": base64 text (line breaks allowed) of layer 4;
//   4. a ZIP archive, PKWARE-encrypted with md5Hex(inner text), holding "book.pdf", "art.jpg"
//      and "data.csv" (the BookInfo record).
// Both directions stream through files in a work folder, so no layer is held whole in memory
// except the cover and the record.
namespace packageformat {

// What a package may hold at most. A package that declares more fails before extraction.
constexpr qint64 kMaxEntries = 16;
constexpr qint64 kMaxPdfBytes = 1000 * 1000 * 1000 - 1; // the database's largest value
constexpr qint64 kMaxCoverBytes = 32 * 1024 * 1024;
constexpr qint64 kMaxRecordBytes = 1024 * 1024;
// Deflate reaches about 1:1000 on made-up data; real PDFs and base64 text compress a few times
// at most. An entry may be this many times larger than its archive file (plus a little).
constexpr qint64 kMaxExpansion = 64;

struct Unpacked
{
    QString pdfFile;  // book.pdf, written into the work folder
    qint64 pdfSize = 0;
    QByteArray cover; // art.jpg, checked to be a JPEG picture
    BookInfo info;
};

// Unpacks a downloaded package into `workFolder`. Throws RuvoError (Persian) naming the layer
// that failed: scrambled with other values, a wrong password, a damaged archive or base64 text,
// a missing entry, an entry over its cap or lying about its size, a record that does not
// parse, a cover that is not a JPEG picture.
Unpacked unpack(const QString &packageFile, const PackageSecrets &secrets, const QString &workFolder);

// Makes a package from a PDF file, a JPEG cover file and the metadata, writing `packageFile`
// through temporary files in `workFolder`. Throws RuvoError on any failure.
void pack(const QString &pdfFile, const QString &coverFile, const BookInfo &info,
          const PackageSecrets &secrets, const QString &workFolder, const QString &packageFile);

} // namespace packageformat
