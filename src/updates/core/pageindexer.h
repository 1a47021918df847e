#pragma once

#include <QString>
#include <functional>

class LibraryDatabase;

// Makes one stored publication searchable: its display title goes to tblbooks and the
// normalised text of every page that has text to tblpagestext. Runs inside the caller's
// transaction, so a failure that the caller rolls back leaves no partial index behind.
class PageIndexer
{
public:
    enum Result {
        Indexed = 0,
        PdfMissing = 1,      // no row with that key, or its pdf is null
        StatementFailed = 2, // removing the old rows or writing the title failed
        PageFailed = 3,      // a page could not be read or stored (also: the PDF does not open)
    };

    // Called after each page with the page number (from 1) and the page count. The update
    // dialog moves its bars and lets the window repaint here.
    using Progress = std::function<void(int page, int pageCount)>;

    explicit PageIndexer(LibraryDatabase &db);

    Result indexBook(qint64 key, qint64 volume, const QString &subtitle, const QString &title,
                     const Progress &progress = {});
    // The same with the PDF's bytes at hand (the installer has them in a file already), so the
    // stored blob need not be read back whole.
    Result indexBookPdf(qint64 key, qint64 volume, const QString &subtitle, const QString &title,
                        const QByteArray &pdf, const Progress &progress = {});

    // Why the last call did not answer Indexed, for messages and the publisher tool.
    QString lastError() const { return m_lastError; }

private:
    Result indexPages(qint64 key, const QByteArray &pdf, const Progress &progress);

    LibraryDatabase &m_db;
    QString m_lastError;
};
