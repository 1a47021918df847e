#include "data/textnormalizer.h"

#include "data/codepage1256.h"
#include "data/searchform.h"

#include <algorithm>

namespace {

constexpr char16_t kWordMark = 0x200F;
constexpr char16_t kPersianYeh = 0x06CC;
constexpr char16_t kKeheh = 0x06A9;

char16_t *writableUnits(QString &text) { return reinterpret_cast<char16_t *>(text.data()); }
const char16_t *units(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.constData());
}

bool dropsFollowingSpace(char16_t previous, NormalizerVariant variant)
{
    if (previous == u' ')
        return true;
    return variant == NormalizerVariant::Reader && (previous == u'\n' || previous == u'\r');
}

char16_t mirrored(char16_t c)
{
    switch (c) {
    case 0x00BB: return 0x00AB;
    case 0x00AB: return 0x00BB;
    case u'(': return u')';
    case u')': return u'(';
    case u'{': return u'}';
    case u'}': return u'{';
    case u'[': return u']';
    case u']': return u'[';
    default: return c;
    }
}

// Brackets and guillemets that stand alone, counted as they are (swapped: as each other): an
// opener without its closer after it, or a closer without an opener before it.
int unmatchedPairs(const char16_t *input, qsizetype length, bool swapped)
{
    static constexpr char16_t kPairs[][2] = {{0x00AB, 0x00BB}, {u'(', u')'}, {u'[', u']'}, {u'{', u'}'}};
    int unmatched = 0;
    for (const auto &pair : kPairs) {
        const char16_t opener = swapped ? pair[1] : pair[0];
        const char16_t closer = swapped ? pair[0] : pair[1];
        int open = 0;
        for (qsizetype i = 0; i < length; ++i) {
            if (input[i] == opener) {
                ++open;
            } else if (input[i] == closer) {
                if (open > 0)
                    --open;
                else
                    ++unmatched;
            }
        }
        unmatched += open;
    }
    return unmatched;
}

bool isPresentationForm(char16_t c)
{
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// Whether the text's brackets and guillemets are the glyphs' shapes rather than the characters
// typed. A PDF that maps its glyphs by their shape (the older writers, which also map letters
// to their presentation forms) gives the shape of a mirrored glyph: a right-to-left «…» comes
// as »…«. Writers that map glyphs to the characters typed give «…». The pairs decide; where
// they do not, the letters' forms do.
bool mirroredPairsAreShapes(const char16_t *input, qsizetype length)
{
    const int asTheyAre = unmatchedPairs(input, length, false);
    const int swapped = unmatchedPairs(input, length, true);
    if (asTheyAre != swapped)
        return swapped < asTheyAre;
    return std::any_of(input, input + length, isPresentationForm);
}

bool startsNewWord(int cls, int previousClass)
{
    const bool previousEndsWord = previousClass == 0 || previousClass == 2;
    return (cls == 0 && previousClass == 2) || ((cls == 1 || cls == 4) && previousEndsWord);
}

// Heh and alef written as base letters (U+0647, U+0622, U+0627) are in the class table, but
// a PDF that maps its glyphs to base letters shows no glyph forms at all: «گیاهان» is one
// word. The index variant reads a boundary only where a presentation form shows it.
bool isBaseLetterPair(char16_t previous, char16_t c)
{
    return previous < 0xFB50 && c < 0xFB50;
}

// The Arabic-Indic form that a digit run collects for c, or 0 when c is not part of a run.
char16_t digitRunUnit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return char16_t(c + 0x0630);
    if ((c >= 0x0660 && c <= 0x0669) || c == u'/')
        return c;
    return 0;
}

template <std::size_t N>
char16_t *append(char16_t *out, const char16_t (&units)[N])
{
    // N counts the literal's terminating zero.
    return std::copy(units, units + N - 1, out);
}

// Everything after the digit run for one non-digit code unit: the yeh and kaf unification,
// dropped code points, ligature and diacritic expansions and the remaining substitutions.
// Each code unit meets at most one of these rules, so one switch serves them all.
char16_t *emitUnit(char16_t c, char16_t *out)
{
    switch (c) {
    case 0x0000: // a dropped space, or a NUL of the input
        return out;

    case 0x00ED: case 0x0649: case 0x064A:
    case 0xFBFC: case 0xFBFD: case 0xFBFE: case 0xFBFF:
    case 0xFEEF: case 0xFEF0: case 0xFEF1: case 0xFEF2: case 0xFEF3: case 0xFEF4:
        *out++ = kPersianYeh;
        return out;
    case 0x0643:
        *out++ = kKeheh;
        return out;

    case 0x202A: case 0x202B: case 0x202C: case 0x0670:
    case 0xF037: case 0xF039: case 0x4C4C: case 0x430A:
        return out;

    case 0xFEFC: case 0xFEFB: return append(out, u"\u0644\u0627");
    case 0xFEF9: case 0xFEFA: return append(out, u"\u0644\u0625");
    case 0xFEF7: case 0xFEF8: return append(out, u"\u0644\u0623");
    case 0xFEF6: case 0xFEF5: return append(out, u"\u0644\u0622");
    case 0xFCF2: case 0xFC60: case 0xE828: return append(out, u"\u0651\u064E");
    case 0xFCF3: case 0xFC61: return append(out, u"\u0651\u064F");
    case 0xFCF4: case 0xFC62: case 0xE82C: return append(out, u"\u0651\u0650");
    case 0xFC5E: return append(out, u"\u0651\u064C");
    case 0xFC5F: return append(out, u"\u0651\u064D");
    case 0xFE7C: case 0xFE7D: case 0xE825: case 0xFC63: return append(out, u"\u0651");
    case 0xE820: case 0xFE76: return append(out, u"\u064E");
    case 0xE821: case 0xFE78: return append(out, u"\u064F");
    case 0xE826: case 0xFE7A: return append(out, u"\u0650");
    case 0xFE70: return append(out, u"\u064B");
    case 0xE824: case 0xFE72: return append(out, u"\u064C");
    case 0xFE74: return append(out, u"\u064D");
    case 0xE822: case 0xFE7E: case 0xFE7F: return append(out, u"\u0652");
    case 0xFDF2: return append(out, u"\u0644\u0644\u0647");

    case 0x066D:
        *out++ = u'*';
        return out;
    case 0xFBA5: case 0x06C0:
        *out++ = 0x0629;
        return out;

    default:
        if (c >= 0x06F0 && c <= 0x06F9)
            c = char16_t(c - 0x0090);
        *out++ = c;
        return out;
    }
}

} // namespace

int joinClass(char16_t unit)
{
    switch (unit) {
    case 0x0647: case 0xFB56: case 0xFB7A: case 0xFB8E: case 0xFB92: case 0xFBAA: case 0xFBFC:
    case 0xFC5D: case 0xFC5E: case 0xFC5F: case 0xFC60: case 0xFC61: case 0xFC62: case 0xFC63:
    case 0xFE89: case 0xFE8F: case 0xFE95: case 0xFE99: case 0xFE9D: case 0xFEA1: case 0xFEA5:
    case 0xFEB1: case 0xFEB5: case 0xFEB9: case 0xFEBD: case 0xFEC1: case 0xFEC5: case 0xFEC9:
    case 0xFECD: case 0xFED1: case 0xFED5: case 0xFED9: case 0xFEDD: case 0xFEE1: case 0xFEE5:
    case 0xFEE9: case 0xFEF1:
        return 0;
    case 0x0622: case 0x0627: case 0xFB8A: case 0xFBA4: case 0xFE81: case 0xFE83: case 0xFE85:
    case 0xFE87: case 0xFE8D: case 0xFE93: case 0xFEA9: case 0xFEAB: case 0xFEAD: case 0xFEAF:
    case 0xFEED: case 0xFEEF: case 0xFEF5: case 0xFEF7: case 0xFEF9: case 0xFEFB:
        return 1;
    case 0xFB57: case 0xFB7B: case 0xFB8F: case 0xFB93: case 0xFBA5: case 0xFBAB: case 0xFBFD:
    case 0xFDF2: case 0xFE8A: case 0xFE90: case 0xFE96: case 0xFE9A: case 0xFE9E: case 0xFEA2:
    case 0xFEA6: case 0xFEB2: case 0xFEB6: case 0xFEBA: case 0xFEBE: case 0xFEC2: case 0xFEC6:
    case 0xFECA: case 0xFECE: case 0xFED2: case 0xFED6: case 0xFEDA: case 0xFEDE: case 0xFEE2:
    case 0xFEE6: case 0xFEEA: case 0xFEF2:
        return 2;
    case 0xFB58: case 0xFB7C: case 0xFB90: case 0xFB94: case 0xFBAC: case 0xFBFE: case 0xFE8B:
    case 0xFE91: case 0xFE97: case 0xFE9B: case 0xFE9F: case 0xFEA3: case 0xFEA7: case 0xFEB3:
    case 0xFEB7: case 0xFEBB: case 0xFEBF: case 0xFEC3: case 0xFEC7: case 0xFECB: case 0xFECF:
    case 0xFED3: case 0xFED7: case 0xFEDB: case 0xFEDF: case 0xFEE3: case 0xFEE7: case 0xFEEB:
    case 0xFEF3:
        return 4;
    default:
        return 5;
    }
}

QString normalizePdfText(const QString &text, NormalizerVariant variant)
{
    const qsizetype length = text.size();
    if (length == 0)
        return QString();

    // One input unit adds at most three: a word mark and a lam-alef pair, or the three letters
    // of the Allah ligature. Digits add one each.
    QString result(3 * length, Qt::Uninitialized);
    char16_t *const begin = writableUnits(result);
    char16_t *out = begin;
    // The pending digit run is collected in place at the end of the output and reversed when
    // it ends. Nothing else is written while it is pending: a digit has class 5, so no word
    // mark can follow one.
    char16_t *digitRun = nullptr;
    int previousClass = 5;
    char16_t previousUnit = 0;

    const char16_t *const input = units(text);
    const bool swapPairs = mirroredPairsAreShapes(input, length);
    for (qsizetype i = 0; i < length; ++i) {
        char16_t c = input[i];
        if (c == u' ' && (i == 0 || dropsFollowingSpace(input[i - 1], variant)))
            c = 0;
        if (swapPairs)
            c = mirrored(c);

        const int cls = joinClass(c);
        if (startsNewWord(cls, previousClass) && !(variant == NormalizerVariant::Index
                                                   && isBaseLetterPair(previousUnit, c)))
            *out++ = kWordMark;
        previousClass = cls;
        previousUnit = c;

        if (const char16_t digit = digitRunUnit(c)) {
            if (!digitRun)
                digitRun = out;
            *out++ = digit;
            continue;
        }
        if (digitRun) {
            std::reverse(digitRun, out);
            digitRun = nullptr;
        }
        out = emitUnit(c, out);
    }
    if (digitRun)
        std::reverse(digitRun, out);

    result.truncate(out - begin);
    return result;
}

QString foldAnsi(const QString &text)
{
    // The encoded text is empty only when the text is: every code unit encodes to one byte.
    const qsizetype length = text.size();
    if (length == 0)
        return QString();

    QString result(length, Qt::Uninitialized);
    const char16_t *in = units(text);
    char16_t *out = writableUnits(result);
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned char byte = cp1256::encode(in[i]);
        out[i] = byte == 0xED ? kPersianYeh : cp1256::decode(byte);
    }
    return result;
}

QString squeezeSpaces(const QString &text)
{
    const qsizetype length = text.size();
    QString result(length, Qt::Uninitialized);
    const char16_t *in = units(text);
    char16_t *const begin = writableUnits(result);
    char16_t *out = begin;
    for (qsizetype i = 0; i < length; ++i) {
        if (in[i] == u' ' && (i == 0 || in[i - 1] == u' '))
            continue;
        *out++ = in[i];
    }
    result.truncate(out - begin);
    return result;
}

QString reverseText(const QString &text)
{
    QString result(text.size(), Qt::Uninitialized);
    std::reverse_copy(units(text), units(text) + text.size(), writableUnits(result));
    return result;
}

namespace {

// The page-text normaliser turns the ezafe heh into teh marbuta, a different letter for the
// search; it is made a plain heh of the same joining class first. U+06D5 passes the
// normaliser unchanged and the search fold makes it heh.
QString keepEzafeHeh(const QString &text)
{
    constexpr char16_t kEzafeHeh = 0x06C0, kEzafeHehFinal = 0xFBA5;
    if (!text.contains(QChar(kEzafeHeh)) && !text.contains(QChar(kEzafeHehFinal)))
        return text;
    QString kept = text;
    for (QChar &c : kept) {
        if (c.unicode() == kEzafeHeh)
            c = QChar(char16_t(0x06D5));
        else if (c.unicode() == kEzafeHehFinal)
            c = QChar(char16_t(0xFEEA));
    }
    return kept;
}

// Extraction puts a space before a vowel mark that a PDF positions on its own («عَلَم» comes
// as «ع َلم»); no word starts with a mark, so such a space is no word boundary.
QString withoutSpacesBeforeMarks(const QString &text)
{
    auto isMark = [](char16_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; };
    QString result(text.size(), Qt::Uninitialized);
    const char16_t *in = units(text);
    char16_t *const begin = writableUnits(result);
    char16_t *out = begin;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (in[i] == u' ' && i + 1 < text.size() && isMark(in[i + 1]))
            continue;
        *out++ = in[i];
    }
    result.truncate(out - begin);
    return result;
}

} // namespace

QString indexPageText(const QString &extracted)
{
    const QString repaired =
        keepEzafeHeh(withoutSpacesBeforeMarks(joinHyphenatedLines(extracted)));
    QString folded = foldSearchLetters(normalizePdfText(repaired, NormalizerVariant::Index));
    if (folded.isEmpty())
        return QString();
    folded.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return searchIndexForm(squeezeSpaces(folded));
}

QString captureFoldedText(const QString &selected)
{
    return foldAnsi(normalizePdfText(selected, NormalizerVariant::Reader));
}

QString highlightWordText(const QString &wordText)
{
    const QString folded =
        foldSearchLetters(normalizePdfText(reverseText(wordText), NormalizerVariant::Reader));
    return searchWord(folded).joined;
}
