#include "data/searchform.h"

#include <QSet>
#include <QVector>

#include <array>

namespace {

constexpr char16_t kHalfSpace = 0x200C;
constexpr char16_t kWordMark = 0x200F;
constexpr char16_t kPersianYeh = 0x06CC;

char16_t *writableUnits(QString &text) { return reinterpret_cast<char16_t *>(text.data()); }
const char16_t *units(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.constData());
}

enum class Script { Neutral, Arabic, LatinOrDigit };

Script scriptOf(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
        || (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7))
        return Script::LatinOrDigit;
    if ((c >= 0x0620 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D5) || c == 0x06EE
        || c == 0x06EF || (c >= 0x06FA && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F))
        return Script::Arabic;
    return Script::Neutral;
}

bool isDroppedMark(char16_t c)
{
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640
        || (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7
        || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED) || c == 0x200D || c == 0x200E
        || c == 0xFEFF || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Writes the fold of one code unit that is not a presentation form. `begin` is where the
// output starts, so that a hamza or madda can reach back to its carrier.
class Folder
{
public:
    explicit Folder(char16_t *out) : m_begin(out), m_out(out) {}

    void put(char16_t c)
    {
        switch (c) {
        case 0x064A: case 0x0649: c = kPersianYeh; break;
        case 0x0643: c = 0x06A9; break;
        case 0x06C0: case 0x06D5: c = 0x0647; break;
        case 0x0653: composeWithCarrier(c); return;
        case 0x0654: composeWithCarrier(c); return;
        case 0x0655: composeWithCarrier(c); return;
        default:
            if (c >= 0x06F0 && c <= 0x06F9)
                c = char16_t(u'0' + (c - 0x06F0));
            else if (c >= 0x0660 && c <= 0x0669)
                c = char16_t(u'0' + (c - 0x0660));
            else if (isDroppedMark(c))
                return;
        }
        const Script script = scriptOf(c);
        if (script != Script::Neutral && m_lastScript != Script::Neutral && script != m_lastScript)
            *m_out++ = u' ';
        // A half-space or word mark joins the letters around it (searchWord() takes it out),
        // so it does not end a script: «ی‌A» is two words, as «یA» is.
        if (c != kHalfSpace && c != kWordMark)
            m_lastScript = script;
        *m_out++ = c;
    }

    char16_t *end() const { return m_out; }

private:
    // A hamza above or below, or a madda, written after its letter: the precomposed letter
    // where there is one (as a Persian keyboard types it); after heh it is the ezafe, which
    // the fold leaves out with every other mark.
    void composeWithCarrier(char16_t mark)
    {
        if (m_out == m_begin)
            return;
        char16_t &carrier = m_out[-1];
        if (mark == 0x0654) {
            if (carrier == kPersianYeh)
                carrier = 0x0626;
            else if (carrier == 0x0648)
                carrier = 0x0624;
            else if (carrier == 0x0627)
                carrier = 0x0623;
        } else if (mark == 0x0655 && carrier == 0x0627) {
            carrier = 0x0625;
        } else if (mark == 0x0653 && carrier == 0x0627) {
            carrier = 0x0622;
        }
    }

    char16_t *const m_begin;
    char16_t *m_out;
    Script m_lastScript = Script::Neutral;
};

// Latin ligatures U+FB00..U+FB06 and the Arabic presentation forms U+FB50..U+FDFF and
// U+FE70..U+FEFF: the letters of each, from the compatibility decomposition. The isolated
// forms of marks decompose to a space and the mark; the space is left out.
struct PresentationForms
{
    static constexpr char16_t kFirst = 0xFB00;
    static constexpr char16_t kLast = 0xFEFF;
    QVector<QString> letters;

    PresentationForms() : letters(kLast - kFirst + 1)
    {
        for (char32_t c = kFirst; c <= kLast; ++c) {
            const bool form = c <= 0xFB06 || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c < 0xFEFF);
            if (!form)
                continue;
            QString decomposed = QString(QChar(char16_t(c))).normalized(QString::NormalizationForm_KC);
            if (decomposed.startsWith(QLatin1Char(' ')) && decomposed.size() > 1)
                decomposed.remove(0, 1);
            if (decomposed.size() == 1 && decomposed.at(0).unicode() == c)
                continue;
            letters[c - kFirst] = decomposed;
        }
    }

    const QString *find(char16_t c) const
    {
        if (c < kFirst || c > kLast)
            return nullptr;
        const QString &found = letters.at(c - kFirst);
        return found.isEmpty() ? nullptr : &found;
    }
};

const PresentationForms &presentationForms()
{
    static const PresentationForms forms;
    return forms;
}

} // namespace

QString foldSearchLetters(const QString &text)
{
    const qsizetype length = text.size();
    if (length == 0)
        return QString();
    const PresentationForms &forms = presentationForms();
    // The longest decomposition (U+FDFA) has 18 letters; a script boundary adds a space.
    qsizetype capacity = 2 * length;
    const char16_t *input = units(text);
    for (qsizetype i = 0; i < length; ++i)
        if (const QString *letters = forms.find(input[i]))
            capacity += 2 * letters->size();
    QString result(capacity, Qt::Uninitialized);
    char16_t *const begin = writableUnits(result);
    Folder folder(begin);
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = input[i];
        if (const QString *letters = forms.find(c)) {
            for (const QChar letter : *letters)
                folder.put(letter.unicode());
        } else {
            folder.put(c);
        }
    }
    result.truncate(folder.end() - begin);
    return result;
}

SearchWord searchWord(const QString &foldedWord)
{
    SearchWord word;
    QString piece;
    for (const QChar c : foldedWord) {
        if (c.unicode() == kHalfSpace || c.unicode() == kWordMark) {
            if (!piece.isEmpty())
                word.parts.append(piece);
            piece.clear();
        } else {
            word.joined.append(c);
            piece.append(c);
        }
    }
    if (!piece.isEmpty())
        word.parts.append(piece);
    if (word.parts.size() < 2)
        word.parts.clear();
    return word;
}

QString searchIndexForm(const QString &normalizedText)
{
    if (!normalizedText.contains(QChar(kHalfSpace)) && !normalizedText.contains(QChar(kWordMark)))
        return normalizedText;

    QString body;
    body.reserve(normalizedText.size());
    QStringList tail;
    QSet<QString> inTail;
    auto addToTail = [&tail, &inTail](const QString &word) {
        if (!inTail.contains(word)) {
            inTail.insert(word);
            tail.append(word);
        }
    };
    for (const QStringView word : QStringView(normalizedText).split(QLatin1Char(' '))) {
        if (!body.isEmpty())
            body.append(QLatin1Char(' '));
        const bool halfSpaces = word.contains(QChar(kHalfSpace));
        const bool wordMarks = word.contains(QChar(kWordMark));
        if (!halfSpaces && !wordMarks) {
            body.append(word);
            continue;
        }
        const SearchWord pieces = searchWord(word.toString());
        if (halfSpaces) {
            for (const QChar c : word)
                if (c.unicode() != kHalfSpace)
                    body.append(c);
            for (const QString &part : pieces.parts)
                addToTail(part);
        } else {
            body.append(word);
        }
        if (wordMarks)
            addToTail(pieces.joined);
    }
    if (tail.isEmpty())
        return body;
    // A page that ends with a space keeps one space before its pieces, not two.
    if (body.endsWith(QLatin1Char(' ')))
        body.chop(1);
    return body + QLatin1Char(' ') + tail.join(QLatin1Char(' '));
}

QString joinHyphenatedLines(const QString &text)
{
    static const QString kBreak = QStringLiteral("-\r\n");
    qsizetype at = text.indexOf(kBreak);
    if (at < 0)
        return text;
    auto isLatinLetter = [](QChar c) { return c.isLetter() && c.unicode() < 0x0250; };
    QString joined = text;
    while (at >= 0) {
        const bool letterBefore = at > 0 && isLatinLetter(joined.at(at - 1));
        const bool lowerAfter = at + 3 < joined.size() && joined.at(at + 3).isLower()
            && isLatinLetter(joined.at(at + 3));
        if (letterBefore && lowerAfter)
            joined.remove(at, kBreak.size());
        at = joined.indexOf(kBreak, at + 1);
    }
    return joined;
}
