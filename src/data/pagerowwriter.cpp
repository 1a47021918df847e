/*
 * Adds and deletes page rows, with two insert statements prepared once and reused for every page.
 * The layout is detected at construction and can only fall from Encoded to EngineRowIds, for good.
 * After that fall finish() leaves the record alone.
 */
#include "data/pagerowwriter.h"

#include "data/librarydatabase.h"

PageRowWriter::PageRowWriter(LibraryDatabase &db)
    : m_db(db),
      m_layout(pagerows::detect(db)),
      m_insertEncoded(db.prepare(QStringLiteral(
          "INSERT INTO tblpagestext (docid,bookid,pageno,content) VALUES (?,?,?,?)"))),
      m_insertPlain(db.prepare(
          QStringLiteral("INSERT INTO tblpagestext (bookid,pageno,content) VALUES (?,?,?)")))
{
}

void PageRowWriter::removeBook(qint64 bookId)
{
    // MATCH finds the rows through the full-text index; comparing with = would scan the whole
    // table.
    Statement remove = m_db.prepare(QStringLiteral("delete from tblpagestext where bookid MATCH ?"));
    remove.bindText(1, QString::number(bookId)).exec();
}

void PageRowWriter::addPage(qint64 bookId, int pageNo, const QString &content)
{
    // Book 3, page 5 gives 3 * 1048576 + 5 = 3145733; page 0 gives nothing.
    const std::optional<qint64> rowId = pagerows::rowIdOf(bookId, pageNo);
    if (m_layout == pagerows::Layout::Encoded && rowId) {
        m_insertEncoded.bindInt(1, *rowId).bindInt(2, bookId).bindInt(3, pageNo).bindText(4, content);
        m_insertEncoded.exec();
        // The statement must be reset before the next page can bind its values.
        m_insertEncoded.reset();
        return;
    }
    // A key or page beyond the layout gets an engine row id; the record then no longer
    // matches and the library is searched the old way.
    m_layout = pagerows::Layout::EngineRowIds;
    m_insertPlain.bindInt(1, bookId).bindInt(2, pageNo).bindText(3, content);
    m_insertPlain.exec();
    m_insertPlain.reset();
}

void PageRowWriter::finish()
{
    if (m_layout == pagerows::Layout::Encoded)
        pagerows::updateRecord(m_db);
}
