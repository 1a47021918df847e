/*
 * Rebuilds the search rows of one publication from its PDF. indexBook fetches the stored bytes and
 * passes them to indexBookPdf, which removes the old rows, writes the title and leaves the page
 * texts to indexPages. The row writer in m_rows is made in indexBookPdf and used by indexPages, so
 * the order of these steps is fixed. Errors caught on the way become a result code, with their
 * text in m_lastError.
 */
#include "updates/core/pageindexer.h"

#include "data/booktitle.h"
#include "data/librarydatabase.h"
#include "data/pagerowwriter.h"
#include "data/persiandigits.h"
#include "data/ruvoerror.h"
#include "reader/pdf/pdfdocument.h"
#include "updates/core/pagetextreadahead.h"

PageIndexer::PageIndexer(LibraryDatabase &db) : m_db(db) {}

// Defaulted here because PageRowWriter is only declared in the header, and unique_ptr needs the
// complete type to destroy it.
PageIndexer::~PageIndexer() = default;

PageIndexer::Result PageIndexer::indexBook(qint64 key, qint64 volume, const QString &subtitle,
                                           const QString &title, const Progress &progress)
{
    m_lastError.clear();
    m_skippedPages.clear();
    QByteArray pdf;
    {
        // The braces destroy the statement before the index tables are rewritten.
        Statement query = m_db.prepare(QStringLiteral("select pdf from books where idx=:p"));
        query.bindInt(1, key);
        if (query.next())
            pdf = query.blob(0);
    }
    // Without a row pdf keeps its initial null state. An array that is empty but not null goes on,
    // and opening the document decides.
    if (pdf.isNull()) {
        m_lastError = QStringLiteral("نشریه‌ی %1 سند PDF ندارد.").arg(key);
        return PdfMissing;
    }
    return indexBookPdf(key, volume, subtitle, title, pdf, progress);
}

PageIndexer::Result PageIndexer::indexBookPdf(qint64 key, qint64 volume, const QString &subtitle,
                                           const QString &title, const QByteArray &pdf,
                                           const Progress &progress)
{
    m_lastError.clear();
    try {
        m_rows = std::make_unique<PageRowWriter>(m_db);
        // The old rows go first, so indexing a publication again replaces its entries instead of
        // adding a second set.
        m_rows->removeBook(key);
        Statement removeTitle = m_db.prepare(QStringLiteral("delete from tblbooks where bookid = ?"));
        removeTitle.bindInt(1, key).exec();
        Statement insertTitle = m_db.prepare(
            QStringLiteral("INSERT INTO tblbooks (bookid,title) VALUES (?,?)"));
        insertTitle.bindInt(1, key).bindText(2, displayTitle(title, volume, subtitle)).exec();
    } catch (const RuvoError &e) {
        m_lastError = e.text();
        return StatementFailed;
    }
    return indexPages(key, pdf, progress);
}

PageIndexer::Result PageIndexer::indexPages(qint64 key, const QByteArray &pdf, const Progress &progress)
{
    // The old rows are already gone and the title is written at this point, so a PDF that does not
    // open also needs the caller's rollback.
    const std::unique_ptr<PdfDocument> document = PdfDocument::fromData(pdf, &m_lastError);
    if (!document)
        return PageFailed;

    const int pageCount = document->pageCount();
    try {
        // Declared after the document and inside the try block, so its thread is joined before the
        // document is destroyed, also when a page throws.
        PageTextReadAhead pages(*document);
        PageTextReadAhead::Page page;
        while (pages.next(page)) {
            // An unreadable page ends the whole indexing through the catch below, whereas a page
            // with too many glyphs is only noted.
            if (page.unreadable)
                throw RuvoError(QStringLiteral("صفحه‌ی %1 خوانده نشد.").arg(page.number));
            // A page without text gets no row. Its number is noted only when the glyph limit was
            // the cause, so a blank page is not reported as skipped.
            if (!page.text.isEmpty())
                m_rows->addPage(key, page.number, page.text);
            else if (page.tooManyGlyphs)
                m_skippedPages.append(page.number);
            if (progress)
                progress(page.number, pageCount);
        }
        m_rows->finish();
    } catch (const RuvoError &e) {
        m_lastError = e.text();
        return PageFailed;
    }
    return Indexed;
}

QString PageIndexer::skippedPagesNote(const QVector<int> &pages)
{
    if (pages.isEmpty())
        return QString();
    QStringList numbers;
    for (int page : pages)
        numbers.append(persianNumber(page));
    const QString list = numbers.join(QStringLiteral("، "));
    // Noun and verb differ in Persian between one page and several, hence two whole sentences.
    return pages.size() == 1
        ? QStringLiteral("صفحه‌ی %1 بیش از اندازه متن دارد و در جستجو نمی‌آید.").arg(list)
        : QStringLiteral("صفحه‌های %1 بیش از اندازه متن دارند و در جستجو نمی‌آیند.").arg(list);
}
