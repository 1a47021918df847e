/*
 * Turns a hit page's extracted text into a short readable context with the searched words marked.
 * HitPageText fetches the publication's PDF from the library and passes the page's text through
 * displayPageText(); displayContext() then cuts a window of words around the first match. Words
 * are folded only for the comparison, so the fragments keep the spelling of the display text.
 */
#include "search/core/pagecontext.h"

#include "data/librarydatabase.h"
#include "data/searchform.h"
#include "reader/pdf/glyphtext.h"
#include "reader/pdf/pdfdocument.h"

#include <algorithm>

namespace {

constexpr int kWordsBefore = 12;
constexpr int kWordsAfter = 12;

bool isPresentationForm(char16_t c)
{
    return (c >= 0xFB00 && c <= 0xFB06) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

// The word in the index's form, without the signs around it: «کتاب‌ها»، gives کتابها.
QString comparedForm(const QString &word)
{
    qsizetype start = 0, end = word.size();
    while (start < end && !word.at(start).isLetterOrNumber())
        ++start;
    // A non-spacing mark at the end belongs to the letter before it, so trimming stops there and
    // leaves the mark to the folding below.
    while (end > start && !word.at(end - 1).isLetterOrNumber() && word.at(end - 1).category() != QChar::Mark_NonSpacing)
        --end;
    return searchWord(foldSearchLetters(word.mid(start, end - start))).joined;
}

} // namespace

QString displayPageText(const QString &engineText)
{
    QString text = engineText;
    glyphtext::reverseDigitRuns(text); // the engine reverses them for the normaliser
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x202A && u <= 0x202E)
            continue;
        if (isPresentationForm(u)) {
            // Compatibility normalization can give several characters (U+FB01 becomes "fi"), and
            // for an isolated vowel mark such as U+FE70 a space and the mark; without the trim
            // that space would split the word.
            result += QString(c).normalized(QString::NormalizationForm_KC).trimmed();
        } else if (u == u'\r' || u == u'\n' || u == u'\t') {
            result += QLatin1Char(' ');
        } else {
            result += c;
        }
    }
    // A vowel or ezafe mark that extraction set apart from its letter stands alone between
    // spaces; on its own it reads as a stray sign, so it goes.
    QStringList words = result.simplified().split(QLatin1Char(' '));
    // An empty page text splits into one empty word, for which all_of is true, so it goes too and
    // the result is empty.
    words.removeIf([](const QString &word) {
        return std::all_of(word.begin(), word.end(),
                           [](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    });
    return words.join(QLatin1Char(' '));
}

QVector<ContextFragment> displayContext(const QString &displayText, const HitWords &searched)
{
    const QStringList words = displayText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVector<bool> hit(words.size());
    int first = -1;
    for (int i = 0; i < words.size(); ++i) {
        hit[i] = searched.marks(comparedForm(words.at(i)));
        if (hit[i] && first < 0)
            first = i;
    }
    if (first < 0)
        return {};

    // With 100 words and the first match at index 30 the window is 18 to 42, 25 words; with the
    // match at 3 it is 0 to 15, and no leading dots are added. Further matches inside the window
    // are marked as well.
    const int begin = qMax(0, first - kWordsBefore);
    const int end = qMin(int(words.size()), first + kWordsAfter + 1);
    QVector<ContextFragment> fragments;
    auto append = [&fragments](const QString &text, bool matched) {
        if (!fragments.isEmpty() && fragments.last().matched == matched)
            fragments.last().text += text;
        else
            fragments.append({text, matched});
    };
    if (begin > 0)
        append(QStringLiteral("... "), false);
    for (int i = begin; i < end; ++i) {
        append(words.at(i), hit[i]);
        // The space is added as unmatched, so two matched words side by side stay separate
        // fragments.
        if (i + 1 < end)
            append(QStringLiteral(" "), false);
    }
    if (end < words.size())
        append(QStringLiteral(" ..."), false);
    return fragments;
}

HitPageText::HitPageText(const LibraryDatabase &db) : m_db(db) {}

// Defined here because the header only declares PdfDocument, and deleting it through the
// unique_ptr needs the full type.
HitPageText::~HitPageText() = default;

QString HitPageText::pageText(qint64 bookId, int pageNo)
{
    if (bookId != m_bookId) {
        // Remembered before the query, so a publication without a PDF is not looked up again for
        // its next hit.
        m_bookId = bookId;
        m_document.reset();
        Statement query = m_db.prepare(QStringLiteral("select pdf from books where idx=?"));
        query.bindInt(1, bookId);
        if (query.next() && !query.isNull(0))
            m_document = PdfDocument::fromData(query.blob(0));
    }
    if (!m_document)
        return QString();
    const std::unique_ptr<PdfPage> page = m_document->page(pageNo);
    return page ? displayPageText(page->text(page->bounds())) : QString();
}
