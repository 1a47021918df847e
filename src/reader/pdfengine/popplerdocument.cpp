// The one source file that speaks to Poppler.
#include "reader/pdf/pdfdocument.h"

#include "reader/pdf/glyphtext.h"
#include "reader/pdf/textlines.h"

#include <QBuffer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <poppler-qt6.h>

// Poppler's own classes, for the glyph count: its Qt interface has no way to look at a page's
// text without laying all of it out.
#include <Object.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <Stream.h>
#include <TextOutputDev.h>

#include <algorithm>

namespace {

// Poppler's documents are not safe for use from two threads at once; every call on a document
// or one of its pages holds this lock.
struct SharedDocument
{
    QByteArray bytes;
    // Poppler reads through this device. Its loadFromData() would take a private copy of the
    // whole PDF (it writes through a shared byte array); a read-only buffer over the shared
    // bytes costs nothing.
    QBuffer device;
    std::unique_ptr<Poppler::Document> document;
    // The same bytes as Poppler's own document, made on the first glyph count; declared after
    // `document` so that it goes first.
    std::unique_ptr<PDFDoc> countingDocument;
    QHash<int, bool> tooManyGlyphs; // by page number
    QMutex lock;
};

// Counts a page's glyphs as the engine's text extraction would see them, without collecting
// them. The engine checks the abort callback every few operators, so the count ends soon after
// it passes the limit, however many glyphs the page holds.
class GlyphCounter final : public OutputDev
{
public:
    explicit GlyphCounter(int limit) : m_limit(limit) {}

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return false; }
    void drawChar(GfxState *, double, double, double, double, double, double, CharCode, int,
                  const Unicode *, int) override
    {
        ++m_count;
    }

    bool overLimit() const { return m_count > m_limit; }
    static bool abortCheck(void *counter) { return static_cast<GlyphCounter *>(counter)->overLimit(); }

private:
    const int m_limit;
    qint64 m_count = 0;
};

// Whether page `number` (1-based) holds more glyphs than can be laid out; the caller holds the
// lock. A page that cannot be counted is taken as too large: laying it out is the risk.
bool countTooManyGlyphs(SharedDocument &shared, int number)
{
    const auto known = shared.tooManyGlyphs.constFind(number);
    if (known != shared.tooManyGlyphs.constEnd())
        return *known;
    if (!shared.countingDocument) {
        // The stream reads the shared bytes in place, as the Qt document does.
        auto *stream = new MemStream(shared.bytes.constData(), 0, shared.bytes.size(), Object(objNull));
        shared.countingDocument = std::make_unique<PDFDoc>(stream);
    }
    PDFDoc &document = *shared.countingDocument;
    bool tooMany = true;
    if (document.isOk() && number >= 1 && number <= document.getNumPages()) {
        GlyphCounter counter(PdfPage::kMaxLaidOutGlyphs);
        document.displayPage(&counter, number, 72, 72, 0, false, true, false,
                             &GlyphCounter::abortCheck, &counter);
        tooMany = counter.overLimit();
    }
    shared.tooManyGlyphs.insert(number, tooMany);
    return tooMany;
}

// Reads a page's glyphs for the text, counting them on the way: a page past the limit stops
// being read and is never laid out. One pass instead of a count followed by the extraction.
//
// The characters that one glyph stands for (a lam-alef ligature) are in reading order; the
// engine spreads them over the glyph from left to right. Those of a right-to-left glyph are
// handed over in visual order, so that they read right when the line is read from right to
// left. (A writer's replacement text for a group of glyphs is left as it is: the sample
// typesetter stores its words there in visual order, which the engine reads right.)
class CountedTextDevice final : public TextOutputDev
{
public:
    // In raw order the engine keeps the glyph runs as drawn and builds no lines of its own.
    CountedTextDevice(int limit, bool rawOrder)
        : TextOutputDev(nullptr, false, 0, rawOrder, false), m_limit(limit)
    {
    }

    void drawChar(GfxState *state, double x, double y, double dx, double dy, double originX,
                  double originY, CharCode c, int nBytes, const Unicode *u, int uLen) override
    {
        if (++m_count > m_limit)
            return;
        if (uLen > 1 && u) {
            const QString visual = textlines::visualClusterText(
                QString::fromUcs4(reinterpret_cast<const char32_t *>(u), uLen));
            const QList<uint> units = visual.toUcs4();
            if (units.size() == uLen) {
                const std::vector<Unicode> reordered(units.begin(), units.end());
                TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, c, nBytes,
                                        reordered.data(), uLen);
                return;
            }
        }
        TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, c, nBytes, u, uLen);
    }

    void endPage() override
    {
        if (!overLimit())
            TextOutputDev::endPage(); // the layout, which only a page within the limit gets
    }

    bool overLimit() const { return m_count > m_limit; }
    static bool abortCheck(void *device) { return static_cast<CountedTextDevice *>(device)->overLimit(); }

private:
    const int m_limit;
    qint64 m_count = 0;
};

struct PageText
{
    QString text;
    bool rebuilt = false; // lines rebuilt from the glyphs (textlines), not the engine's own
};

// The glyph runs of a page read in raw order, for textlines; false when a run is not upright
// (a turned page or a rotated caption), which the engine's own layout reads better.
bool uprightPieces(CountedTextDevice &device, QVector<textlines::Piece> &pieces)
{
    const std::unique_ptr<TextWordList> words = device.makeWordList();
    for (int w = 0; w < words->getLength(); ++w) {
        const TextWord *word = words->get(w);
        if (word->getRotation() != 0)
            return false;
        textlines::Piece piece;
        piece.fontSize = word->getFontSize();
        for (int i = 0; i < word->getLength(); ++i) {
            const Unicode u = *word->getChar(i);
            double x0, y0, x1, y1;
            word->getCharBBox(i, &x0, &y0, &x1, &y1);
            // Outside the basic plane: one replacement character, so that boxes stay one a unit.
            piece.text.append(u > 0xFFFF ? QChar(QChar::ReplacementCharacter) : QChar(char16_t(u)));
            piece.boxes.append(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
        }
        pieces.append(std::move(piece));
    }
    return true;
}

// The glyph runs of page `number` for textlines; false when the page cannot be read that way
// (see uprightPieces). The caller holds the lock and has checked the glyph count.
bool pagePieces(SharedDocument &shared, int number, QVector<textlines::Piece> &pieces)
{
    if (!shared.countingDocument) {
        auto *stream = new MemStream(shared.bytes.constData(), 0, shared.bytes.size(), Object(objNull));
        shared.countingDocument = std::make_unique<PDFDoc>(stream);
    }
    PDFDoc &document = *shared.countingDocument;
    if (!document.isOk() || number < 1 || number > document.getNumPages())
        return false;
    CountedTextDevice device(PdfPage::kMaxLaidOutGlyphs, true);
    document.displayPage(&device, number, 72, 72, 0, false, true, false,
                         &CountedTextDevice::abortCheck, &device);
    return !device.overLimit() && uprightPieces(device, pieces);
}

// A word of the rebuilt lines in the form of PdfWord: a left-to-right word reads as it stands;
// its reading form still has reversed digit runs, and the visual text is that form reversed.
PdfWord wordFromVisual(const textlines::VisualWord &visual)
{
    PdfWord word{visual.text, visual.box};
    const bool rtl = std::any_of(word.text.begin(), word.text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    if (!rtl) {
        glyphtext::reverseDigitRuns(word.text);
        std::reverse(word.text.begin(), word.text.end());
    }
    glyphtext::baseArabicKaf(word.text);
    return word;
}

// The text of page `number` inside `rect` (points, top-left origin; the whole page for a null
// rect); empty for a page with too many glyphs, which is remembered as the count is. The
// caller holds the lock.
PageText countedPageText(SharedDocument &shared, int number, const QRectF &rect)
{
    const auto known = shared.tooManyGlyphs.constFind(number);
    if (known != shared.tooManyGlyphs.constEnd() && *known)
        return {};
    if (!shared.countingDocument) {
        auto *stream = new MemStream(shared.bytes.constData(), 0, shared.bytes.size(), Object(objNull));
        shared.countingDocument = std::make_unique<PDFDoc>(stream);
    }
    PDFDoc &document = *shared.countingDocument;
    if (!document.isOk() || number < 1 || number > document.getNumPages()) {
        shared.tooManyGlyphs.insert(number, true);
        return {};
    }
    {
        CountedTextDevice device(PdfPage::kMaxLaidOutGlyphs, true);
        document.displayPage(&device, number, 72, 72, 0, false, true, false,
                             &CountedTextDevice::abortCheck, &device);
        shared.tooManyGlyphs.insert(number, device.overLimit());
        if (device.overLimit())
            return {};
        QVector<textlines::Piece> pieces;
        if (uprightPieces(device, pieces))
            return {textlines::readingText(pieces, rect), true};
    }
    CountedTextDevice device(PdfPage::kMaxLaidOutGlyphs, false);
    document.displayPage(&device, number, 72, 72, 0, false, true, false,
                         &CountedTextDevice::abortCheck, &device);
    QRectF area = rect;
    if (area.isNull()) { // the whole page, as the Qt interface takes it
        const PDFRectangle *crop = document.getPage(number)->getCropBox();
        area = QRectF(QPointF(crop->x1, crop->y1), QPointF(crop->x2, crop->y2));
    }
    const std::unique_ptr<GooString> text(
        device.getText(area.left(), area.top(), area.right(), area.bottom()));
    return {text ? QString::fromUtf8(text->c_str()) : QString(), false};
}

bool isRightToLeftLetter(QChar c)
{
    const QChar::Direction d = c.direction();
    return d == QChar::DirAL || d == QChar::DirR;
}

struct Glyph
{
    QChar c;
    QRectF box;
};

// Poppler often reports each glyph of a right-to-left line as a word of its own; a word is
// rebuilt from glyphs that touch on one line with no space between them.
bool continuesWord(const Poppler::TextBox &previous, const Poppler::TextBox &next)
{
    if (previous.hasSpaceAfter())
        return false;
    const QRectF a = previous.boundingBox();
    const QRectF b = next.boundingBox();
    const double overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (overlap < 0.5 * std::min(a.height(), b.height()))
        return false;
    const double gap = std::max(b.left() - a.right(), a.left() - b.right());
    return gap < 0.25 * std::max(a.height(), b.height());
}

PdfWord makeWord(std::vector<Glyph> &glyphs)
{
    // Visual order, left to right. The reading form is the reverse for a right-to-left word;
    // its digit runs then come reversed, which is the page text's form as well.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const Glyph &a, const Glyph &b) { return a.box.center().x() < b.box.center().x(); });
    const bool rtl = std::any_of(glyphs.begin(), glyphs.end(),
                                 [](const Glyph &g) { return isRightToLeftLetter(g.c); });
    PdfWord word;
    for (const Glyph &g : glyphs) {
        word.text.append(g.c);
        word.box = word.box.isNull() ? g.box : word.box.united(g.box);
    }
    if (!rtl) {
        // A left-to-right word reads as it stands; its reading form still has reversed digit
        // runs, and the visual text is that form reversed.
        glyphtext::reverseDigitRuns(word.text);
        std::reverse(word.text.begin(), word.text.end());
    }
    glyphtext::baseArabicKaf(word.text);
    return word;
}

class PopplerPage final : public PdfPage
{
public:
    PopplerPage(std::shared_ptr<SharedDocument> shared, std::unique_ptr<Poppler::Page> page, int number)
        : m_shared(std::move(shared)), m_page(std::move(page)), m_number(number)
    {
        QMutexLocker locker(&m_shared->lock);
        m_size = m_page->pageSizeF();
    }

    int number() const override { return m_number; }
    QSizeF size() const override { return m_size; }
    QRectF bounds() const override { return QRectF(QPointF(0, 0), m_size); }

    QImage render(double scale, const QRect &part) const override
    {
        const double dpi = 72.0 * scale;
        QMutexLocker locker(&m_shared->lock);
        if (part.isValid())
            return m_page->renderToImage(dpi, dpi, part.x(), part.y(), part.width(), part.height());
        return m_page->renderToImage(dpi, dpi);
    }

    bool hasTooManyGlyphs() const override
    {
        QMutexLocker locker(&m_shared->lock);
        return countTooManyGlyphs(*m_shared, m_number);
    }

    QVector<PdfWord> words() const override
    {
        std::vector<std::unique_ptr<Poppler::TextBox>> boxes;
        QVector<textlines::Piece> pieces;
        bool rebuilt = false;
        {
            QMutexLocker locker(&m_shared->lock);
            if (countTooManyGlyphs(*m_shared, m_number))
                return {};
            rebuilt = pagePieces(*m_shared, m_number, pieces);
            if (!rebuilt)
                boxes = m_page->textList();
        }
        QVector<PdfWord> result;
        if (rebuilt) { // the same lines as text() reads
            for (const textlines::VisualWord &word : textlines::visualWords(pieces))
                result.append(wordFromVisual(word));
            return result;
        }
        std::vector<Glyph> glyphs;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Poppler::TextBox &box = *boxes[i];
            const QString text = box.text();
            for (int k = 0; k < text.size(); ++k) {
                const QRectF charBox = box.charBoundingBox(k);
                glyphs.push_back({text.at(k), charBox.isNull() ? box.boundingBox() : charBox});
            }
            if (i + 1 == boxes.size() || !continuesWord(box, *boxes[i + 1])) {
                if (!glyphs.empty())
                    result.append(makeWord(glyphs));
                glyphs.clear();
            }
        }
        std::stable_sort(result.begin(), result.end(), [](const PdfWord &a, const PdfWord &b) {
            const bool sameLine = std::abs(a.box.center().y() - b.box.center().y())
                                  < 0.5 * std::min(a.box.height(), b.box.height());
            return sameLine ? a.box.left() < b.box.left() : a.box.top() < b.box.top();
        });
        return result;
    }

    QString text(const QRectF &rect) const override
    {
        PageText page;
        {
            QMutexLocker locker(&m_shared->lock);
            page = countedPageText(*m_shared, m_number, rect == bounds() ? QRectF() : rect);
        }
        QString &text = page.text;
        if (!page.rebuilt) {
            glyphtext::moveEmbeddedSpaces(text);
            glyphtext::orderNumberRuns(text);
        }
        glyphtext::reverseDigitRuns(text);
        glyphtext::baseArabicKaf(text);
        // Lines end with CR LF, as the text rules downstream count them.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return text;
    }

private:
    std::shared_ptr<SharedDocument> m_shared;
    std::unique_ptr<Poppler::Page> m_page;
    int m_number;
    QSizeF m_size;
};

class PopplerDocument final : public PdfDocument
{
public:
    explicit PopplerDocument(std::shared_ptr<SharedDocument> shared) : m_shared(std::move(shared)) {}

    int pageCount() const override
    {
        QMutexLocker locker(&m_shared->lock);
        return m_shared->document->numPages();
    }

    std::unique_ptr<PdfPage> page(int number) const override
    {
        std::unique_ptr<Poppler::Page> page;
        {
            QMutexLocker locker(&m_shared->lock);
            if (number < 1 || number > m_shared->document->numPages())
                return nullptr;
            page = m_shared->document->page(number - 1);
        }
        if (!page)
            return nullptr;
        return std::make_unique<PopplerPage>(m_shared, std::move(page), number);
    }

    bool okToPrint() const override
    {
        QMutexLocker locker(&m_shared->lock);
        return m_shared->document->okToPrint();
    }

    QByteArray data() const override { return m_shared->bytes; }

private:
    std::shared_ptr<SharedDocument> m_shared;
};

} // namespace

// The engine module's one entry point (see pdfengine.h); the caller owns the document.
extern "C" Q_DECL_EXPORT PdfDocument *ruvoPdfEngineOpen(const QByteArray &bytes, QString *error)
{
    auto fail = [error](const QString &text) -> PdfDocument * {
        if (error)
            *error = text;
        return nullptr;
    };
    if (bytes.isEmpty())
        return fail(QStringLiteral("سند PDF خالی است."));
    // The engine's own complaints about damaged files are not the user's business; the
    // caller reports the failure once.
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
        return true;
    }();
    Q_UNUSED(quiet);
    auto shared = std::make_shared<SharedDocument>();
    shared->bytes = bytes; // shared with the caller's buffer, not copied
    shared->device.setBuffer(&shared->bytes);
    shared->device.open(QIODevice::ReadOnly);
    shared->document = Poppler::Document::load(&shared->device);
    if (!shared->document)
        return fail(QStringLiteral("سند PDF باز نشد: پرونده آسیب دیده یا ناقص است."));
    if (shared->document->isLocked())
        return fail(QStringLiteral("سند PDF رمزدار است و باز نشد."));
    shared->document->setRenderHint(Poppler::Document::Antialiasing, true);
    shared->document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    shared->document->setRenderHint(Poppler::Document::ThinLineSolid, true);
    shared->document->setPaperColor(Qt::white);
    return new PopplerDocument(std::move(shared));
}
