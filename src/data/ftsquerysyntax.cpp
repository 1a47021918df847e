#include "data/ftsquerysyntax.h"

#include "data/ruvoerror.h"

#include <QVector>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Brackets nested deeper than this are refused rather than recursed into.
const int kMaxNesting = 256;
// Bounds on every intermediate normal form: OR-groups, members of one group, members of all.
const int kMaxGroups = 1024;
const int kMaxGroupSize = 1024;
const int kMaxMembers = 4096;
// The engine balances AND and OR trees and refuses a tree deeper than 12 levels; measured on
// Debian's SQLCipher, n groups of k members run while ceil(log2 n) + ceil(log2 k) <= 10.
const int kMaxTreeBits = 10;

[[noreturn]] void malformed()
{
    throw RuvoError(QStringLiteral("عبارت جستجو درست ساخته نشده است."));
}

[[noreturn]] void unsupported()
{
    throw RuvoError(QStringLiteral("عملگرهای NOT و NEAR در جستجو پذیرفته نیستند."));
}

[[noreturn]] void tooComplex()
{
    throw RuvoError(
        QStringLiteral("عبارت جستجو بیش از اندازه پیچیده است؛ آن را کوتاه‌تر یا ساده‌تر کنید."));
}

// The engine's parser treats only these six bytes as white space.
bool isParserSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f';
}

// Word characters of the unicode61 tokenizer: letters, numbers and private-use characters,
// plus the Latin combining marks that it strips as diacritics (other marks, the Arabic
// harakat among them, separate words). Characters that Unicode assigned after 6.1, the
// tokenizer's tables, may differ.
bool isTokenCharacter(char32_t c)
{
    if (c >= 0x300 && c <= 0x331) {
        static const char32_t kDiacritics[][2] = {
            {0x300, 0x304}, {0x306, 0x30C}, {0x30F, 0x30F}, {0x311, 0x311}, {0x31B, 0x31B},
            {0x323, 0x328}, {0x32D, 0x32E}, {0x330, 0x331}};
        for (const auto &range : kDiacritics) {
            if (c >= range[0] && c <= range[1])
                return true;
        }
        return false;
    }
    return QChar::isLetterOrNumber(c) || QChar::category(c) == QChar::Other_PrivateUse;
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

using Group = QVector<int>; // literal numbers joined by OR, each once
using Cnf = QVector<Group>; // groups joined by AND

int bitsFor(int count)
{
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

class EnhancedParser
{
public:
    EnhancedParser(const QString &text, const QStringList &columns)
        : m_text(text), m_columns(columns) {}

    std::optional<Cnf> parse()
    {
        std::optional<Cnf> result = parseLevel(0);
        if (m_nesting != 0)
            malformed();
        return result;
    }

    QString literal(int number) const { return m_literals.at(number); }

private:
    struct Node
    {
        enum Kind { Done, Nothing, Operand, And, Or, Unsupported } kind;
        Cnf cnf;
    };

    // One bracket level, up to the end of the text, a ')' or a column name without a term.
    // Follows the engine: an operator needs an operand on its left and right, two operands
    // side by side are joined by AND, and AND binds tighter than OR.
    std::optional<Cnf> parseLevel(int depth)
    {
        QVector<Cnf> alternatives;
        Cnf conjunction;
        bool wantOperand = true;
        bool any = false;
        for (;;) {
            Node node = nextNode(depth);
            if (node.kind == Node::Done)
                break;
            switch (node.kind) {
            case Node::Nothing:
                break;
            case Node::Operand:
                conjunction = conjoin(conjunction, node.cnf);
                wantOperand = false;
                any = true;
                break;
            default:
                if (wantOperand)
                    malformed();
                if (node.kind == Node::Unsupported)
                    unsupported();
                if (node.kind == Node::Or) {
                    alternatives.append(conjunction);
                    conjunction.clear();
                }
                wantOperand = true;
                break;
            }
        }
        if (!any)
            return std::nullopt;
        if (wantOperand)
            malformed();
        alternatives.append(conjunction);
        Cnf result = alternatives.first();
        for (int i = 1; i < alternatives.size(); ++i)
            result = disjoin(result, alternatives.at(i));
        return absorb(result);
    }

    Node nextNode(int depth)
    {
        const int length = m_text.size();
        while (m_pos < length && isParserSpace(m_text.at(m_pos)))
            ++m_pos;
        if (m_pos == length)
            return {Node::Done, {}};

        if (auto keyword = readKeyword())
            return {*keyword, {}};

        const QChar c = m_text.at(m_pos);
        if (c == u'"') {
            const int close = m_text.indexOf(u'"', m_pos + 1);
            if (close < 0)
                malformed();
            const QString phrase = m_text.mid(m_pos, close + 1 - m_pos);
            m_pos = close + 1;
            return {Node::Operand, single(phrase)};
        }
        if (c == u'(') {
            if (depth + 1 > kMaxNesting)
                tooComplex();
            ++m_nesting;
            ++m_pos;
            std::optional<Cnf> inner = parseLevel(depth + 1);
            if (!inner)
                return {Node::Nothing, {}};
            return {Node::Operand, *inner};
        }
        if (c == u')') {
            --m_nesting;
            ++m_pos;
            return {Node::Done, {}};
        }
        return readTerm();
    }

    // Capital OR, AND, NOT or NEAR (NEAR/n) followed by white space, a quote, a bracket or the end.
    std::optional<Node::Kind> readKeyword()
    {
        static const struct { const char16_t *text; int size; Node::Kind kind; } kKeywords[] = {
            {u"OR", 2, Node::Or},
            {u"AND", 3, Node::And},
            {u"NOT", 3, Node::Unsupported},
            {u"NEAR", 4, Node::Unsupported},
        };
        const QStringView rest = QStringView(m_text).mid(m_pos);
        for (const auto &keyword : kKeywords) {
            if (!rest.startsWith(QStringView(keyword.text, keyword.size)))
                continue;
            int end = keyword.size;
            if (keyword.kind == Node::Unsupported && keyword.size == 4 && end + 1 < rest.size()
                && rest.at(end) == u'/' && isAsciiDigit(rest.at(end + 1))) {
                end += 2;
                while (end < rest.size() && isAsciiDigit(rest.at(end)))
                    ++end;
            }
            if (end == rest.size() || isParserSpace(rest.at(end)) || rest.at(end) == u'"'
                || rest.at(end) == u'(' || rest.at(end) == u')') {
                m_pos += end;
                return keyword.kind;
            }
        }
        return std::nullopt;
    }

    // A bare term: the first token of the text up to the next quote or bracket, with an
    // optional column name before it, '^' (first token of the column) and '*' (prefix).
    Node readTerm()
    {
        const int length = m_text.size();
        QString column;
        for (const QString &name : m_columns) {
            const int end = m_pos + int(name.size());
            if (end < length && m_text.at(end) == u':'
                && QStringView(m_text).mid(m_pos, name.size()).compare(name, Qt::CaseInsensitive)
                       == 0) {
                column = m_text.mid(m_pos, name.size() + 1);
                m_pos = end + 1;
                break;
            }
        }

        // The engine hands the tokenizer the text up to the next quote or bracket and takes its
        // first token; a stretch without one is skipped whole.
        auto endsStretch = [this, length](int i) {
            return i == length || m_text.at(i) == u'"' || m_text.at(i) == u'(' || m_text.at(i) == u')';
        };
        const int start = m_pos;
        // A column name right before a quote, a bracket or the end stops this bracket level.
        if (endsStretch(start))
            return {Node::Done, {}};

        int tokenStart = start;
        while (!endsStretch(tokenStart) && !isTokenCharacter(codePointAt(tokenStart)))
            tokenStart += codePointLength(tokenStart);
        if (endsStretch(tokenStart)) {
            m_pos = tokenStart;
            return {Node::Nothing, {}};
        }
        int tokenEnd = tokenStart; // quotes and brackets are no token characters
        while (tokenEnd < length && isTokenCharacter(codePointAt(tokenEnd)))
            tokenEnd += codePointLength(tokenEnd);

        const QString token = m_text.mid(tokenStart, tokenEnd - tokenStart);
        const bool prefix = tokenEnd < length && m_text.at(tokenEnd) == u'*';
        // Marks alone are stripped to an empty token, which the engine cannot take as a term.
        if (std::none_of(token.cbegin(), token.cend(), [](QChar c) {
                return c.isLetterOrNumber() || c.category() == QChar::Other_PrivateUse
                    || c.isSurrogate();
            })) {
            m_pos = prefix ? tokenEnd + 1 : tokenEnd;
            return {Node::Nothing, {}};
        }
        const bool first = tokenStart > start && m_text.at(tokenStart - 1) == u'^';
        m_pos = prefix ? tokenEnd + 1 : tokenEnd;

        QString term = (first ? QStringLiteral("^") : QString()) + token
                       + (prefix ? QStringLiteral("*") : QString());
        // Written bare, these two would read as operators; a one-token phrase is the same term.
        if (column.isEmpty() && (term == u"OR" || term == u"NEAR"))
            term = QLatin1Char('"') + term + QLatin1Char('"');
        return {Node::Operand, single(column + term)};
    }

    char32_t codePointAt(int i) const
    {
        const QChar c = m_text.at(i);
        if (c.isHighSurrogate() && i + 1 < m_text.size() && m_text.at(i + 1).isLowSurrogate())
            return QChar::surrogateToUcs4(c, m_text.at(i + 1));
        return c.unicode();
    }

    int codePointLength(int i) const { return codePointAt(i) > 0xFFFF ? 2 : 1; }

    Cnf single(const QString &literal)
    {
        int number = m_literals.indexOf(literal);
        if (number < 0) {
            number = int(m_literals.size());
            m_literals.append(literal);
        }
        return Cnf{Group{number}};
    }

    static void checkSize(const Cnf &cnf)
    {
        if (cnf.size() > kMaxGroups)
            tooComplex();
        int members = 0;
        for (const Group &group : cnf) {
            if (group.size() > kMaxGroupSize)
                tooComplex();
            members += int(group.size());
        }
        if (members > kMaxMembers)
            tooComplex();
    }

    static Cnf conjoin(const Cnf &a, const Cnf &b)
    {
        Cnf result = a + b;
        checkSize(result);
        return result;
    }

    // (a1 & a2) | (b1 & b2) = (a1|b1) & (a1|b2) & (a2|b1) & (a2|b2); the size is checked
    // before the product is made.
    Cnf disjoin(const Cnf &a, const Cnf &b) const
    {
        if (qint64(a.size()) * b.size() > kMaxGroups)
            tooComplex();
        Cnf result;
        for (const Group &left : a) {
            for (const Group &right : b) {
                Group group = left;
                for (int literal : right) {
                    if (!group.contains(literal))
                        group.append(literal);
                }
                if (group.size() > kMaxGroupSize)
                    tooComplex();
                result.append(group);
            }
        }
        checkSize(result);
        return absorb(result);
    }

    // Drops every group that contains another (a & (a|b) = a), keeping the order of the rest.
    Cnf absorb(const Cnf &cnf) const
    {
        QVector<int> bySize(cnf.size());
        for (int i = 0; i < cnf.size(); ++i)
            bySize[i] = i;
        std::stable_sort(bySize.begin(), bySize.end(),
                         [&cnf](int x, int y) { return cnf[x].size() < cnf[y].size(); });
        std::vector<char> inGroup(m_literals.size(), 0);
        std::vector<char> kept(cnf.size(), 0);
        QVector<int> keptSoFar;
        for (int index : bySize) {
            for (int literal : cnf[index])
                inGroup[literal] = 1;
            bool covered = false;
            for (int smaller : keptSoFar) {
                covered = std::all_of(cnf[smaller].begin(), cnf[smaller].end(),
                                      [&inGroup](int literal) { return inGroup[literal] != 0; });
                if (covered)
                    break;
            }
            for (int literal : cnf[index])
                inGroup[literal] = 0;
            if (!covered) {
                kept[index] = 1;
                keptSoFar.append(index);
            }
        }
        Cnf result;
        for (int i = 0; i < cnf.size(); ++i) {
            if (kept[i])
                result.append(cnf[i]);
        }
        return result;
    }

    const QString &m_text;
    const QStringList &m_columns;
    int m_pos = 0;
    int m_nesting = 0;
    QStringList m_literals;
};

} // namespace

QString toStandardQuerySyntax(const QString &enhanced, const QStringList &columns)
{
    EnhancedParser parser(enhanced, columns);
    const std::optional<Cnf> cnf = parser.parse();
    if (!cnf)
        return QString();

    int widest = 0;
    for (const Group &group : *cnf)
        widest = std::max(widest, int(group.size()));
    if (bitsFor(int(cnf->size())) + bitsFor(widest) > kMaxTreeBits)
        tooComplex();

    QStringList groups;
    for (const Group &group : *cnf) {
        QStringList members;
        for (int literal : group)
            members.append(parser.literal(literal));
        groups.append(members.join(QLatin1String(" OR ")));
    }
    return groups.join(QLatin1Char(' '));
}
