#include "data/codepage1256.h"
#include "data/textnormalizer.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

using Variant = NormalizerVariant;

QString u16(const char16_t *text) { return QString::fromUtf16(text); }

std::string codeUnits(const QString &text)
{
    std::string out;
    for (QChar c : text)
        out += QString::asprintf("%04X ", c.unicode()).toStdString();
    return out;
}

#define EXPECT_UNITS(actual, expected) EXPECT_EQ(codeUnits(actual), codeUnits(expected))

struct NormalizeCase
{
    const char *name;
    Variant variant;
    const char16_t *input;
    const char16_t *expected;
};

void PrintTo(const NormalizeCase &c, std::ostream *os) { *os << c.name; }

class NormalizePdfText : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizePdfText, Produces)
{
    const NormalizeCase &c = GetParam();
    EXPECT_UNITS(normalizePdfText(u16(c.input), c.variant), u16(c.expected)) << c.name;
}

constexpr Variant R = Variant::Reader;
constexpr Variant I = Variant::Index;

const NormalizeCase kNormalizeCases[] = {
    {"empty reader", R, u"", u""},
    {"empty index", I, u"", u""},
    {"leading space", R, u" a", u"a"},
    {"leading space index", I, u" a", u"a"},
    {"spaces between letters", I, u"a   b", u"a b"},
    {"space after line break reader", R, u"a\r\n b", u"a\r\nb"},
    {"space after line break index", I, u"a\r\n b", u"a\r\n b"},
    {"space after lone LF reader", R, u"a\n b", u"a\nb"},
    {"spaces after a digit run", I, u"12  3", u"\u0662\u0661 \u0663"},

    {"final then initial", R, u"\uFEEA\uFEEB", u"\uFEEA\u200F\uFEEB"},
    {"final then isolated alef", R, u"\uFEEA\uFE8D", u"\uFEEA\u200F\uFE8D"},
    {"final then isolated dual-joining", R, u"\uFEEA\uFEE9", u"\uFEEA\u200F\uFEE9"},
    {"isolated then initial", R, u"\uFEE9\uFEEB", u"\uFEE9\u200F\uFEEB"},
    {"isolated alef then initial", R, u"\uFE8D\uFEEB", u"\uFE8D\uFEEB"},
    {"isolated then isolated", R, u"\uFEE9\uFEE9", u"\uFEE9\uFEE9"},
    {"medial breaks the pair", R, u"\uFEEA\uFEEC\uFEEB", u"\uFEEA\uFEEC\uFEEB"},
    {"space breaks the pair", R, u"\uFEEA \uFEEB", u"\uFEEA \uFEEB"},
    {"mark before an expanded lam-alef", R, u"\uFEEA\uFEFB", u"\uFEEA\u200F\u0644\u0627"},

    // Mirrored pairs: swapped where they are the glyphs' shapes (they pair up only when
    // swapped, or the text holds presentation forms), kept where they are the characters typed.
    {"mirrored pairs as typed", R, u"(a)\u00ABb\u00BB[c]{d}", u"(a)\u00ABb\u00BB[c]{d}"},
    {"mirrored pairs as shapes", R, u")a(\u00BBb\u00AB]c[}d{", u"(a)\u00ABb\u00BB[c]{d}"},
    {"lone bracket beside presentation forms", R, u"\uFEEA)", u"\uFEEA("},
    {"lone bracket beside base letters", R, u"\u0647)", u"\u0647)"},

    {"ascii digits reversed", R, u"123", u"\u0663\u0662\u0661"},
    {"digits with solidus", R, u"12/5", u"\u0665/\u0662\u0661"},
    {"arabic-indic digits reversed", R, u"\u0661\u0662", u"\u0662\u0661"},
    {"run inside text", I, u"a12b", u"a\u0662\u0661b"},
    {"run at the end index", I, u"a 12", u"a \u0662\u0661"},
    {"persian digits in place", R, u"\u06F1\u06F2", u"\u0661\u0662"},
    {"persian digit ends a run", R, u"12\u06F3", u"\u0662\u0661\u0663"},

    {"lam-alef", R, u"\uFEFB", u"\u0644\u0627"},
    {"lam-alef final", R, u"\uFEFC", u"\u0644\u0627"},
    {"lam-alef hamza below", R, u"\uFEFA", u"\u0644\u0625"},
    {"lam-alef hamza above", R, u"\uFEF7", u"\u0644\u0623"},
    {"lam-alef madda", R, u"\uFEF6", u"\u0644\u0622"},
    {"allah ligature", R, u"\uFDF2", u"\u0644\u0644\u0647"},
    {"shadda fatha", R, u"\uFC60", u"\u0651\u064E"},
    {"shadda fatha private use", R, u"\uE828", u"\u0651\u064E"},
    {"shadda damma", R, u"\uFCF3", u"\u0651\u064F"},
    {"shadda kasra", R, u"\uE82C", u"\u0651\u0650"},
    {"shadda dammatan", R, u"\uFC5E", u"\u0651\u064C"},
    {"shadda kasratan", R, u"\uFC5F", u"\u0651\u064D"},
    {"shadda", R, u"\uFE7D\uE825\uFC63", u"\u0651\u0651\u0651"},
    {"short vowels", R, u"\uE820\uFE78\uE826", u"\u064E\u064F\u0650"},
    {"tanwin", R, u"\uFE70\uE824\uFE74", u"\u064B\u064C\u064D"},
    {"sukun", R, u"\uE822\uFE7E\uFE7F", u"\u0652\u0652\u0652"},

    {"yeh forms", R, u"\u064A\u0649\u00ED\uFEF4\uFEF2", u"\u06CC\u06CC\u06CC\u06CC\u06CC"},
    {"isolated yeh forms", R, u"a\uFBFCa\uFEEFa\uFEF0", u"a\u06CCa\u06CCa\u06CC"},
    {"kaf", R, u"\u0643", u"\u06A9"},
    {"star and teh marbuta", R, u"\u066D\uFBA5\u06C0", u"*\u0629\u0629"},

    {"controls and strays vanish", R, u"a\u202A\u202B\u202C\u0670\uF037\uF039\u4C4C\u430Ab",
     u"ab"},
    {"vanishing unit ends a run", R, u"12\u202C34", u"\u0662\u0661\u0664\u0663"},
    {"run emitted before an expansion", R, u"1\uFEFB", u"\u0661\u0644\u0627"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NormalizePdfText, ::testing::ValuesIn(kNormalizeCases));

TEST(NormalizePdfTextNul, Vanishes)
{
    const QString text = QLatin1String("a") + QChar(0) + QLatin1String("b");
    EXPECT_UNITS(normalizePdfText(text, Variant::Index), QStringLiteral("ab"));
}

TEST(JoinClass, ClassesOfTheGlyphForms)
{
    const struct { char16_t unit; int cls; } cases[] = {
        {0x0647, 0}, {0xFEE9, 0}, {0xFC5D, 0}, {0xFEF1, 0},
        {0x0627, 1}, {0x0622, 1}, {0xFE8D, 1}, {0xFEFB, 1},
        {0xFEEA, 2}, {0xFDF2, 2}, {0xFBA5, 2},
        {0xFEEB, 4}, {0xFB58, 4}, {0xFEF3, 4},
        // medial and final alef forms, base letters, Latin, space, NUL
        {0xFEEC, 5}, {0xFE8E, 5}, {0x0628, 5}, {0x064A, 5}, {u'a', 5}, {u' ', 5}, {0, 5},
        {0xFEFC, 5}, {0xFFFF, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(joinClass(c.unit), c.cls) << std::hex << int(c.unit);
}

TEST(FoldAnsi, ReducesToTheCodePage)
{
    const struct { const char16_t *input, *expected; } cases[] = {
        {u"", u""},
        {u"\uFE8E", u"\u0627"},        // alef final form to alef
        {u"\u06CC", u"\u06CC"},        // Persian yeh through byte 0xED
        {u"\u064A", u"\u06CC"},        // so is the Arabic yeh
        {u"\u06A9\u0643", u"\u06A9\u0643"}, // both kafs have a byte of their own
        {u"\u4E00", u"?"},             // no mapping, not even by best fit
        {u"\U0001F600", u"??"},       // a surrogate pair is two code units without a mapping
        {u"a\u200Fb", u"a\u200Fb"},    // the word mark survives
        {u"\u0661\u0662", u"12"},      // Arabic-Indic digits fit to ASCII
        {u"\uFB90\uFE98\uFE8E\uFE8F", u"\u06A9\u062A\u0627\u0628"},
    };
    for (const auto &c : cases)
        EXPECT_UNITS(foldAnsi(u16(c.input)), u16(c.expected));
}

// The committed table against the transcribed best-fit file, when the file is at hand.
TEST(FoldAnsi, TableMatchesTheTranscribedBestFitFile)
{
    const QString path = qEnvironmentVariable(
        "RUVO_CP1256_TABLE", fixtures::sourcePath(QStringLiteral("../shared/data/cp1256-bestfit.txt")));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        GTEST_SKIP() << "no best-fit table at " << path.toStdString();

    QHash<int, int> decode;
    QHash<int, int> encode;
    QHash<int, int> *section = nullptr;
    const QRegularExpression pair(QStringLiteral("^0x([0-9a-fA-F]+)\\s+0x([0-9a-fA-F]+)"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        if (line.startsWith(QLatin1String("MBTABLE")))
            section = &decode;
        else if (line.startsWith(QLatin1String("WCTABLE")))
            section = &encode;
        const QRegularExpressionMatch m = pair.match(line);
        if (section && m.hasMatch())
            section->insert(m.captured(1).toInt(nullptr, 16), m.captured(2).toInt(nullptr, 16));
    }
    ASSERT_EQ(decode.size(), 256);
    ASSERT_GT(encode.size(), 256);
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(cp1256::decode(uchar(byte)), decode.value(byte)) << byte;
    for (int unit = 0; unit < 0x10000; ++unit)
        ASSERT_EQ(cp1256::encode(char16_t(unit)), encode.value(unit, '?')) << std::hex << unit;
}

TEST(SqueezeSpaces, LeadingAndRepeatedSpaces)
{
    const struct { const char16_t *input, *expected; } cases[] = {
        {u"", u""},
        {u" ", u""},
        {u" a", u"a"},
        {u"  a  b ", u"a b "},
        {u"a\r\n b", u"a\r\n b"},
        {u"a\t\tb", u"a\t\tb"},
    };
    for (const auto &c : cases)
        EXPECT_UNITS(squeezeSpaces(u16(c.input)), u16(c.expected));
}

TEST(ReverseText, ReversesCodeUnits)
{
    EXPECT_UNITS(reverseText(QString()), QString());
    EXPECT_UNITS(reverseText(u16(u"ab\u0628")), u16(u"\u0628ba"));
}

TEST(Pipelines, IndexPageText)
{
    const struct { const char16_t *input, *expected; } cases[] = {
        {u"", u""},
        {u"\u202A\u202C\u0670", u""},    // nothing left: the page is not stored
        {u" ", u""},
        {u"a\r\n b\r\nc", u"a b c"},      // the space after the line break is kept, then squeezed
        // words run together, a boundary seen only in the glyph forms: the pieces stay, and
        // the joined word goes to the end (searchform.h)
        {u"\uFB90\uFE98\uFE8E\uFE8F\uFEE3\uFEE6",
         u"\u06A9\u062A\u0627\u0628\u200F\u0645\u0646 \u06A9\u062A\u0627\u0628\u0645\u0646"},
        {u"\u0633\u0627\u0644 1399", u"\u0633\u0627\u0644 9931"}, // the run is reversed
        {u"\uFEF2'", u"\u06CC'"},
        // a page that ends with a space and holds a half-space word: one space before the
        // pieces (found by the search text fuzz target)
        {u"\u0645\u06CC\u200C\u062F\u0627 ", u"\u0645\u06CC\u062F\u0627 \u0645\u06CC \u062F\u0627"},
    };
    for (const auto &c : cases)
        EXPECT_UNITS(indexPageText(u16(c.input)), u16(c.expected));
}

TEST(Pipelines, CaptureFoldedText)
{
    EXPECT_UNITS(captureFoldedText(QString()), QString());
    EXPECT_UNITS(captureFoldedText(u16(u"\u202B")), QString());
    // Reader variant: the space after the line break goes, the line break stays for the caller.
    EXPECT_UNITS(captureFoldedText(u16(u"\uFEF2\r\n \u0643")), u16(u"\u06CC\r\n\u06A9"));
}

TEST(Pipelines, HighlightWordText)
{
    // Words come in visual order; reversing gives logical order before normalising.
    const struct { const char16_t *input, *expected; } cases[] = {
        {u"", u""},
        {u"\uFE8F\uFE8E\uFE98\uFB90", u"\u06A9\u062A\u0627\u0628"},
        {u"1399", u"1399"},
        {u"\u0644\u0643", u"\u06A9\u0644"},
    };
    for (const auto &c : cases)
        EXPECT_UNITS(highlightWordText(u16(c.input)), u16(c.expected));
}

} // namespace
