#include "reader/pdf/textlines.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace textlines {

namespace {

// A gap wider than this share of the font size between two glyphs is a word space. Glyphs of
// one word touch; the narrowest word spaces of the writers seen are about a fifth of the size.
constexpr double kSpaceGap = 0.12;

// Two glyphs share a line when their boxes overlap by at least this share of the lower box.
constexpr double kSameLine = 0.5;

enum class Kind { Rtl, Ltr, Digit, Neutral };

bool isArabicMark(char16_t u)
{
    return (u >= 0x0610 && u <= 0x061A) || (u >= 0x064B && u <= 0x065F) || u == 0x0670
        || (u >= 0x06D6 && u <= 0x06ED) || (u >= 0xFE70 && u <= 0xFE7F && u != 0xFE74 && (u & 1) == 0);
}

bool isDigit(char16_t u)
{
    return (u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
}

Kind kindOf(QChar c)
{
    const char16_t u = c.unicode();
    if (isDigit(u))
        return Kind::Digit;
    if (isArabicMark(u))
        return Kind::Rtl;
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
        return Kind::Rtl;
    case QChar::DirL:
        return Kind::Ltr;
    default:
        return Kind::Neutral;
    }
}

// Signs that stand between the digits of one number: 1,000 3.5 12:30 1402/5/12 978-600.
bool isNumberSeparator(char16_t u)
{
    return u == u'.' || u == u',' || u == u':' || u == u'/' || u == 0x066B || u == 0x066C;
}

struct Glyph
{
    QChar c;
    QRectF box;
    double fontSize;
};

struct Line
{
    double top, bottom; // of the line's first glyph run: the measure others are matched with
    std::vector<Glyph> glyphs;
};

double verticalOverlap(const QRectF &box, double top, double bottom)
{
    return std::min(box.bottom(), bottom) - std::max(box.top(), top);
}

void reverseRange(QString &text, qsizetype from, qsizetype to) // [from, to)
{
    std::reverse(text.begin() + from, text.begin() + to);
}

// The kinds of a text in reading order, with the steps of the bidirectional algorithm that
// decide which digits and neutrals run left to right: a single separator between digits
// belongs to the number, and neutrals between two left-to-right characters run with them.
// Numbers are taken as they stand in Persian text, as Arabic numbers: a hyphen between two is
// no part of either. (Whether digits between a Latin and a Persian word follow the one or the
// other cannot be told from the page; they are read as a number of their own.)
std::vector<Kind> resolvedKinds(const QString &text)
{
    const qsizetype n = text.size();
    std::vector<Kind> kinds(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        kinds[size_t(i)] = kindOf(text.at(i));
    for (qsizetype i = 1; i + 1 < n; ++i)
        if (kinds[size_t(i)] == Kind::Neutral && isNumberSeparator(text.at(i).unicode())
            && kinds[size_t(i - 1)] == Kind::Digit && kinds[size_t(i + 1)] == Kind::Digit)
            kinds[size_t(i)] = Kind::Digit;
    for (qsizetype i = 0; i < n;) {
        if (kinds[size_t(i)] != Kind::Neutral) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && kinds[size_t(end)] == Kind::Neutral)
            ++end;
        const bool ltrBefore = i > 0 && kinds[size_t(i - 1)] == Kind::Ltr;
        const bool ltrAfter = end < n && kinds[size_t(end)] == Kind::Ltr;
        if (ltrBefore && ltrAfter)
            std::fill(kinds.begin() + i, kinds.begin() + end, Kind::Ltr);
        i = end;
    }
    return kinds;
}

// Reverses every maximal run of the given kind in place.
void reverseRuns(QString &text, const std::vector<Kind> &kinds, Kind kind)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (kinds[size_t(i)] != kind) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && kinds[size_t(end)] == kind)
            ++end;
        reverseRange(text, i, end);
        i = end;
    }
}

// A right-to-left line in visual order turned into reading order: the whole line reversed,
// then each left-to-right run (a Latin phrase, a number) turned back.
QString readRightToLeft(QString visual)
{
    std::reverse(visual.begin(), visual.end());
    const std::vector<Kind> kinds = resolvedKinds(visual);
    reverseRuns(visual, kinds, Kind::Ltr);
    reverseRuns(visual, kinds, Kind::Digit);
    return visual;
}

// A left-to-right line in visual order turned into reading order: each right-to-left stretch
// (from a right-to-left letter to the last right-to-left letter or digit after it, with what
// stands between) reversed, the numbers inside it turned back.
QString readLeftToRight(QString visual)
{
    const qsizetype n = visual.size();
    std::vector<Kind> kinds(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        kinds[size_t(i)] = kindOf(visual.at(i));
    for (qsizetype i = 0; i < n;) {
        // A stretch ends (on the right) with a right-to-left letter and begins (on the left)
        // with a right-to-left letter or with the digits that follow such a letter in reading.
        if (kinds[size_t(i)] != Kind::Rtl && kinds[size_t(i)] != Kind::Digit) {
            ++i;
            continue;
        }
        qsizetype end = i, lastRtl = -1;
        while (end < n && kinds[size_t(end)] != Kind::Ltr) {
            if (kinds[size_t(end)] == Kind::Rtl)
                lastRtl = end;
            ++end;
        }
        if (lastRtl < 0) {
            i = end;
            continue;
        }
        QString stretch = visual.mid(i, lastRtl + 1 - i);
        std::reverse(stretch.begin(), stretch.end());
        std::vector<Kind> inner(static_cast<size_t>(stretch.size()));
        for (qsizetype k = 0; k < stretch.size(); ++k)
            inner[size_t(k)] = kindOf(stretch.at(k));
        for (qsizetype k = 1; k + 1 < stretch.size(); ++k)
            if (isNumberSeparator(stretch.at(k).unicode()) && inner[size_t(k - 1)] == Kind::Digit
                && inner[size_t(k + 1)] == Kind::Digit)
                inner[size_t(k)] = Kind::Digit;
        reverseRuns(stretch, inner, Kind::Digit);
        visual.replace(i, stretch.size(), stretch);
        i = lastRtl + 1;
    }
    return visual;
}

// The line's characters in visual order, a space where the glyphs leave a word's gap, marks
// next to the letter under them (before it for a right-to-left letter, so that they follow it
// in reading order).
QString visualLine(std::vector<Glyph> &glyphs, std::vector<QRectF> *boxes = nullptr)
{
    std::vector<Glyph> letters, marks;
    for (const Glyph &g : glyphs)
        (isMark(g.c) ? marks : letters).push_back(g);
    std::stable_sort(letters.begin(), letters.end(), [](const Glyph &a, const Glyph &b) {
        return a.box.center().x() < b.box.center().x();
    });
    // The same glyph drawn twice in one place (fake bold, a shadow) is read once.
    std::vector<Glyph> kept;
    kept.reserve(letters.size());
    for (const Glyph &g : letters) {
        bool duplicate = false;
        for (size_t back = 1; back <= 4 && back <= kept.size(); ++back) {
            const Glyph &k = kept[kept.size() - back];
            // Copies stand within a fraction of a glyph of each other; letters of a word squeezed
            // into a small box (a writer's text spread over too few glyphs) are further apart.
            const double near = std::min(0.1 * std::max(g.fontSize, 1.0), 0.3 * g.box.width());
            if (k.c == g.c && std::abs(k.box.left() - g.box.left()) < near
                && std::abs(k.box.top() - g.box.top()) < near && std::abs(k.box.width() - g.box.width()) < near) {
                duplicate = true;
                break;
            }
        }
        if (!duplicate)
            kept.push_back(g);
    }
    std::vector<std::vector<Glyph>> marksOf(kept.size());
    std::vector<QChar> strayMarks;
    for (const Glyph &m : marks) {
        // A mark without width of its own stands where the pen was, at the edge of the letter;
        // a right-to-left font draws it to the left of that point, over the letter there.
        const double narrow = 0.05 * std::max(m.fontSize, 1.0);
        const double x = m.box.center().x() - (m.box.width() < narrow && isArabicMark(m.c.unicode()) ? narrow : 0.0);
        // The letter under the mark: the nearest box, and among boxes that hold it the one
        // whose centre is closest.
        size_t best = kept.size();
        double bestDistance = 0.6 * std::max(m.fontSize, 1.0), bestCentre = 0;
        for (size_t i = 0; i < kept.size(); ++i) {
            const QRectF &b = kept[i].box;
            const double distance = x < b.left() ? b.left() - x : x > b.right() ? x - b.right() : 0.0;
            const double centre = std::abs(b.center().x() - x);
            // Exactly between two letters a right-to-left mark belongs to the one on its right:
            // it follows that one in reading order.
            const double tie = 0.01 * std::max(m.fontSize, 1.0);
            const bool level = best < kept.size() && std::abs(distance - bestDistance) <= tie;
            const bool centred = level && std::abs(centre - bestCentre) <= tie;
            if ((!level && distance < bestDistance) || (level && !centred && centre < bestCentre)
                || (centred && isArabicMark(m.c.unicode()))) {
                bestDistance = distance;
                bestCentre = centre;
                best = i;
            }
        }
        if (best < kept.size())
            marksOf[best].push_back(m);
        else
            strayMarks.push_back(m.c);
    }
    // Word spaces by the room between letters with their marks: a mark standing between two
    // letters (a writer's text spread evenly over a word gives each mark a slot of its own)
    // fills the room it stands in.
    QString text;
    text.reserve(qsizetype(glyphs.size() + kept.size() / 4 + 1));
    double reached = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Glyph &g = kept[i];
        double left = g.box.left(), right = g.box.right();
        for (const Glyph &m : marksOf[i]) {
            left = std::min(left, m.box.left());
            right = std::max(right, m.box.right());
        }
        if (i > 0) {
            const Glyph &previous = kept[i - 1];
            const double gap = left - reached;
            const bool spaced = g.c.isSpace() || previous.c.isSpace();
            if (!spaced && gap > kSpaceGap * std::min(g.fontSize, previous.fontSize)) {
                text.append(QLatin1Char(' '));
                if (boxes)
                    boxes->push_back(QRectF());
            }
        }
        reached = i > 0 ? std::max(reached, right) : right;
        auto append = [&](const Glyph &glyph) {
            text.append(glyph.c.isSpace() ? QChar(u' ') : glyph.c);
            if (boxes)
                boxes->push_back(glyph.c.isSpace() ? QRectF() : glyph.box);
        };
        const bool rtl = kindOf(g.c) == Kind::Rtl;
        if (rtl)
            for (auto m = marksOf[i].rbegin(); m != marksOf[i].rend(); ++m)
                append(*m);
        append(g);
        if (!rtl)
            for (const Glyph &m : marksOf[i])
                append(m);
    }
    for (const QChar m : strayMarks) {
        text.append(m);
        if (boxes)
            boxes->push_back(QRectF());
    }
    return text;
}

// A line's own direction shows at its end: the punctuation that closes a line stands at the
// left edge of a right-to-left line ("… است." reads ".تسا …" from the left) and at the right
// edge of a left-to-right one, whichever script its words are in. 1 for right to left, -1 for
// left to right, 0 when the edges do not tell.
int edgeDirection(const QString &visual)
{
    auto closing = [](QChar c) {
        return QStringView(u".,;:!?-\u060C\u061B\u061F\u06D4").contains(c);
    };
    const QString trimmed = visual.trimmed();
    if (trimmed.size() < 2)
        return 0;
    const bool left = closing(trimmed.front()) && !closing(trimmed.back());
    const bool right = closing(trimmed.back()) && !closing(trimmed.front());
    return left ? 1 : right ? -1 : 0;
}

} // namespace

bool isMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
        || isArabicMark(c.unicode());
}

QString visualClusterText(const QString &logical)
{
    if (logical.size() < 2)
        return logical;
    bool rtl = false;
    for (const QChar c : logical) {
        const Kind k = kindOf(c);
        if (k == Kind::Ltr)
            return logical;
        rtl = rtl || k == Kind::Rtl;
    }
    if (!rtl)
        return logical;
    QString visual = logical;
    std::reverse(visual.begin(), visual.end());
    return visual;
}

namespace {

// The lines of the pieces whose glyph centres lie in `area` (everything when `area` is null),
// from top to bottom.
std::vector<Line> buildLines(const QVector<Piece> &pieces, const QRectF &area)
{
    // Every glyph of a piece goes to the line of its piece, decided by the piece's letters;
    // a piece of marks alone goes to the line it overlaps most.
    struct Placed
    {
        QRectF box;
        std::vector<Glyph> glyphs;
        bool marksOnly = true;
    };
    std::vector<Placed> placed;
    placed.reserve(size_t(pieces.size()));
    for (const Piece &piece : pieces) {
        Placed p;
        const qsizetype n = std::min(piece.text.size(), qsizetype(piece.boxes.size()));
        for (qsizetype i = 0; i < n; ++i) {
            const QRectF &box = piece.boxes.at(i);
            if (!area.isNull() && !area.contains(box.center()))
                continue;
            const QChar c = piece.text.at(i);
            p.glyphs.push_back({c, box, piece.fontSize});
            if (!isMark(c)) {
                p.box = p.marksOnly ? box : p.box.united(box);
                p.marksOnly = false;
            } else if (p.marksOnly) {
                p.box = p.box.isNull() ? box : p.box.united(box);
            }
        }
        if (!p.glyphs.empty())
            placed.push_back(std::move(p));
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return a.box.center().y() < b.box.center().y();
    });

    std::vector<Line> lines;
    std::vector<const Placed *> marks;
    for (const Placed &p : placed) {
        if (p.marksOnly) {
            marks.push_back(&p);
            continue;
        }
        Line *target = nullptr;
        double bestShare = kSameLine;
        // Lines come in order of their centres; only the last few can reach this piece.
        for (size_t back = 1; back <= 3 && back <= lines.size(); ++back) {
            Line &line = lines[lines.size() - back];
            const double lower = std::min(p.box.height(), line.bottom - line.top);
            if (lower <= 0)
                continue;
            const double share = verticalOverlap(p.box, line.top, line.bottom) / lower;
            if (share >= bestShare) {
                bestShare = share;
                target = &line;
            }
        }
        if (!target) {
            lines.push_back({p.box.top(), p.box.bottom(), {}});
            target = &lines.back();
        }
        target->glyphs.insert(target->glyphs.end(), p.glyphs.begin(), p.glyphs.end());
    }
    for (const Placed *m : marks) {
        Line *target = nullptr;
        double best = 0;
        for (Line &line : lines) {
            const double overlap = verticalOverlap(m->box, line.top, line.bottom);
            if (overlap > best) {
                best = overlap;
                target = &line;
            }
        }
        if (!target) {
            lines.push_back({m->box.top(), m->box.bottom(), {}});
            target = &lines.back();
        }
        target->glyphs.insert(target->glyphs.end(), m->glyphs.begin(), m->glyphs.end());
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return a.top + a.bottom < b.top + b.bottom;
    });
    return lines;
}

} // namespace

QString readingText(const QVector<Piece> &pieces, const QRectF &area)
{
    std::vector<Line> lines = buildLines(pieces, area);
    // A line with as many right-to-left as left-to-right letters reads as most of the page does.
    int pageRtl = 0, pageLtr = 0;
    std::vector<std::pair<int, int>> counts;
    counts.reserve(lines.size());
    for (const Line &line : lines) {
        int rtl = 0, ltr = 0;
        for (const Glyph &g : line.glyphs) {
            const Kind k = kindOf(g.c);
            rtl += k == Kind::Rtl && !isMark(g.c);
            ltr += k == Kind::Ltr && !isMark(g.c);
        }
        counts.push_back({rtl, ltr});
        pageRtl += rtl;
        pageLtr += ltr;
    }
    QString result;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString visual = visualLine(lines[i].glyphs);
        const auto [rtl, ltr] = counts[i];
        const int edge = edgeDirection(visual);
        const bool rightToLeft = edge != 0 ? edge > 0 : rtl != ltr ? rtl > ltr : pageRtl >= pageLtr;
        if (i > 0)
            result.append(QLatin1Char('\n'));
        result.append(rightToLeft ? readRightToLeft(visual) : readLeftToRight(visual));
    }
    return result;
}

QVector<VisualWord> visualWords(const QVector<Piece> &pieces)
{
    QVector<VisualWord> words;
    std::vector<Line> lines = buildLines(pieces, QRectF());
    for (Line &line : lines) {
        std::vector<QRectF> boxes;
        const QString visual = visualLine(line.glyphs, &boxes);
        VisualWord word;
        for (qsizetype i = 0; i <= visual.size(); ++i) {
            if (i == visual.size() || visual.at(i) == QLatin1Char(' ')) {
                if (!word.text.isEmpty())
                    words.append(word);
                word = VisualWord();
                continue;
            }
            word.text.append(visual.at(i));
            const QRectF &box = boxes[size_t(i)];
            if (!box.isNull())
                word.box = word.box.isNull() ? box : word.box.united(box);
        }
    }
    return words;
}

} // namespace textlines
