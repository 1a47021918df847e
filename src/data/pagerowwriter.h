#pragma once

#include "data/pagerowlayout.h"
#include "data/statement.h"

#include <QString>

class LibraryDatabase;

// Writes the full-text rows of publications (tblpagestext) in the layout the library has:
// with row ids that encode the publication and the page where the library is laid out so,
// else as an older version did. Used inside the caller's transaction; finish() brings the
// layout's record up to date and must come before the transaction commits.
class PageRowWriter
{
public:
    explicit PageRowWriter(LibraryDatabase &db);

    pagerows::Layout layout() const { return m_layout; }

    // Removes every page row of a publication.
    void removeBook(qint64 bookId);
    void addPage(qint64 bookId, int pageNo, const QString &content);
    void finish();

private:
    LibraryDatabase &m_db;
    pagerows::Layout m_layout;
    Statement m_insertEncoded;
    Statement m_insertPlain;
};
