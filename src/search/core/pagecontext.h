#pragma once

#include "search/core/hitwords.h"
#include "search/core/resultpresentation.h"

#include <QString>
#include <QVector>
#include <memory>

class LibraryDatabase;
class PdfDocument;

// The context of a hit as the page reads: the page's own words (letters, half-spaces, marks
// and digits as printed, in reading order), not the folded form that the index holds.

// The page's text as printed, from the engine's page text (PdfPage::text): its digit runs back
// in reading order, presentation forms as their letters, embedding controls out, lines joined
// by single spaces.
QString displayPageText(const QString &engineText);

// About 25 words of the page around its first word that begins with a searched word (compared
// in the index's form, as the page is marked), the searched words matched, "..." where text is
// left out. Empty when no word of the page matches.
QVector<ContextFragment> displayContext(const QString &displayText, const HitWords &searched);

// Reads the text of hit pages from the library, keeping the last publication's document open:
// moving through the hits of one publication reads its PDF once.
class HitPageText
{
public:
    explicit HitPageText(const LibraryDatabase &db);
    ~HitPageText();

    // The page's display text; empty when the publication has no readable PDF or no such page.
    QString pageText(qint64 bookId, int pageNo);

private:
    const LibraryDatabase &m_db;
    qint64 m_bookId = -1;
    std::unique_ptr<PdfDocument> m_document;
};
