#include "updates/core/updatereply.h"

#include "data/textnormalizer.h"

#include <limits>

namespace updatereply {

namespace {

constexpr int kPositionalFields = 13;

// Text that the list keeps in the code page: what code page 1256 makes of it, cut to width.
QString ansiText(QStringView field, int width)
{
    return foldAnsi(field.left(width).toString()).left(width);
}

// Unicode text cut to `width` code units, never through the middle of a surrogate pair.
QString unicodeText(QStringView field, int width)
{
    if (field.size() <= width)
        return field.toString();
    int end = width;
    if (field.at(end - 1).isHighSurrogate())
        --end;
    return field.left(end).toString();
}

// A decimal number of type T, unset for an empty field; false when the field is not a number
// or does not fit T.
template <typename T>
bool number(QStringView field, std::optional<T> &out)
{
    const QStringView text = field.trimmed();
    if (text.isEmpty()) {
        out.reset();
        return true;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool sign = i == 0 && (c == u'-' || c == u'+') && text.size() > 1;
        if (!sign && (c < u'0' || c > u'9'))
            return false;
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < qlonglong(std::numeric_limits<T>::min())
        || value > qlonglong(std::numeric_limits<T>::max()))
        return false;
    out = T(value);
    return true;
}

bool assign(UpdateRecord &row, int field, QStringView text)
{
    switch (field) {
    case 1: return number(text, row.id);
    case 2: row.updateNo = ansiText(text, 5); return true;
    case 3: return number(text, row.bookId);
    case 4: row.bookTitle = unicodeText(text, 50); return true;
    case 5: row.bookSubtitle = unicodeText(text, 50); return true;
    case 6: return number(text, row.vol);
    case 7: row.pubYear = ansiText(text, 4); return true;
    case 8: return number(text, row.edition);
    case 9: return number(text, row.pages);
    case 10: return number(text, row.kind);
    case 11: return true; // accepted and discarded
    case 12: return number(text, row.fileSize);
    case 13: row.ver = ansiText(text, 5); return true;
    default: return true; // between the 13th and the last ";": ignored
    }
}

} // namespace

QStringList splitLines(const QByteArray &body)
{
    QString text = QString::fromUtf8(body);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

std::optional<UpdateRecord> parseLine(const QString &line)
{
    if (line.trimmed().isEmpty())
        return std::nullopt;
    UpdateRecord row;
    QStringView rest(line);
    int field = 1;
    for (qsizetype cut = rest.indexOf(u';'); cut >= 0; cut = rest.indexOf(u';'), ++field) {
        if (field <= kPositionalFields && !assign(row, field, rest.left(cut)))
            return std::nullopt;
        rest = rest.mid(cut + 1);
    }
    if (!rest.isEmpty())
        row.filePath = ansiText(rest, 150);
    row.ok = false;
    return row;
}

std::vector<UpdateRecord> parse(const QByteArray &body, const QSet<QString> &installed)
{
    std::vector<UpdateRecord> rows;
    const QStringList lines = splitLines(body);
    for (qsizetype i = 0; i < lines.size() && i < maxRows; ++i) {
        std::optional<UpdateRecord> row = parseLine(lines.at(i));
        if (row && !installed.contains(row->updateNo))
            rows.push_back(std::move(*row));
    }
    return rows;
}

} // namespace updatereply
