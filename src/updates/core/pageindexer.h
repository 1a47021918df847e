#pragma once

#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class PageRowWriter;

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

    // Called after each page with the page number (from 1) and the page count, also after a
    // page that was skipped. The update dialog moves its bars and lets the window repaint here.
    using Progress = std::function<void(int page, int pageCount)>;

    explicit PageIndexer(LibraryDatabase &db);
    ~PageIndexer();

    Result indexBook(qint64 key, qint64 volume, const QString &subtitle, const QString &title,
                     const Progress &progress = {});
    // The same with the PDF's bytes at hand (the installer has them in a file already), so the
    // stored blob need not be read back whole.
    Result indexBookPdf(qint64 key, qint64 volume, const QString &subtitle, const QString &title,
                        const QByteArray &pdf, const Progress &progress = {});

    // Why the last call did not answer Indexed, for messages and the publisher tool.
    QString lastError() const { return m_lastError; }

    // The pages of the last call that hold too much text to lay out in bounded time
    // (PdfPage::hasTooManyGlyphs()): they are left out of the index, the rest is indexed.
    const QVector<int> &skippedPages() const { return m_skippedPages; }
    // What the reader or publisher is told about them (Persian; empty when none).
    static QString skippedPagesNote(const QVector<int> &pages);

private:
    Result indexPages(qint64 key, const QByteArray &pdf, const Progress &progress);

    LibraryDatabase &m_db;
    std::unique_ptr<PageRowWriter> m_rows; // made per publication: the layout may change
    QString m_lastError;
    QVector<int> m_skippedPages;
};
