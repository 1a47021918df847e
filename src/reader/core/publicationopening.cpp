/*
 * Reads one row, then its metadata, then its PDF, and stops at the first step that does not
 * succeed. The outcome is set to Opened only after the last check, and RuvoError and memory
 * exhaustion become Failed results.
 */
#include "reader/core/publicationopening.h"

#include "data/librarydatabase.h"
#include "data/ruvoerror.h"
#include "reader/pdf/pdfdocument.h"

#include <new>

namespace {

// Starts from a fresh record, so metadata or bytes already read do not leave with a failure.
PublicationOpening failed(const QString &why)
{
    PublicationOpening opening;
    opening.outcome = PublicationOpening::Outcome::Failed;
    opening.error = why;
    return opening;
}

} // namespace

PublicationOpening openPublication(const LibraryDatabase &db, qint64 key)
{
    PublicationOpening opening;
    try {
        Statement row = db.prepare(QStringLiteral("select * from books where idx=?"));
        row.bindInt(1, key);
        // A key without a row reads as a row whose PDF is null.
        const bool found = row.next();
        const int pdf = row.columnIndex(QStringLiteral("pdf"));
        // Tested before the row's absence, so a table without the column is Failed even for an
        // unknown key.
        if (pdf < 0)
            return failed(QStringLiteral("ستون pdf در جدول books نیست"));
        // Filled before the PDF is looked at, so that a NoPdf answer still carries the metadata.
        if (found)
            opening.info = readBookInfo(row);
        if (!found || row.isNull(pdf)) {
            opening.outcome = PublicationOpening::Outcome::NoPdf;
            return opening;
        }
        opening.bytes = row.blob(pdf);
        QString why;
        opening.document = PdfDocument::fromData(opening.bytes, &why);
        if (!opening.document)
            return failed(why);
        if (opening.document->pageCount() < 1)
            return failed(QStringLiteral("سند PDF هیچ صفحه‌ای ندارد."));
    } catch (const RuvoError &error) {
        return failed(error.text());
    } catch (const std::bad_alloc &) {
        return failed(QStringLiteral("حافظه برای باز کردن این سند کافی نیست."));
    }
    opening.outcome = PublicationOpening::Outcome::Opened;
    return opening;
}
