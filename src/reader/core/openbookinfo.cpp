/*
 * Converts a books row into an OpenBookInfo, finding columns by name and checking numbers
 * strictly. Text goes through columnText and numbers through columnNumber, which relies on
 * parseStrictInteger. A missing column or a bad number throws, so readBookInfo never returns a
 * partly filled record.
 */
#include "reader/core/openbookinfo.h"

#include "data/booktitle.h"
#include "data/persiandigits.h"
#include "data/ruvoerror.h"
#include "data/statement.h"

#include <limits>

namespace {

// Lookup by name leaves the query free to order its columns as it likes.
QString columnText(const Statement &row, const char *name)
{
    const int column = row.columnIndex(QLatin1String(name));
    if (column < 0)
        throw RuvoError(QStringLiteral("ستون %1 در جدول books نیست").arg(QLatin1String(name)));
    return row.text(column);
}

// Field sets the accepted range, so the final cast loses nothing: for quint16, 65535 passes while
// -1 and 70000 throw.
template <typename Field>
Field columnNumber(const Statement &row, const char *name)
{
    const QString text = columnText(row, name);
    qint64 value = 0;
    if (!parseStrictInteger(text, std::numeric_limits<Field>::min(), std::numeric_limits<Field>::max(),
                            &value))
        throw RuvoError(QStringLiteral("مقدار «%1» در ستون %2 عدد درستی نیست")
                            .arg(text, QLatin1String(name)));
    return static_cast<Field>(value);
}

} // namespace

// Accepts an optional sign followed by ASCII digits up to the end. Empty text, a lone sign, spaces
// and other digits fail, and *value is written only on success.
bool parseStrictInteger(const QString &text, qint64 min, qint64 max, qint64 *value)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return false;
    // Accumulated as a negative number, so that the lowest value of the range fits too.
    qint64 result = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        const int digit = c.unicode() - u'0';
        // Checked before multiplying, because signed overflow is undefined. After
        // 922337203685477580, a further 8 still fits and a 9 is refused.
        if (result < (std::numeric_limits<qint64>::min() + digit) / 10)
            return false;
        result = result * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart, so 9223372036854775808 without a minus is
        // refused before the negation could overflow.
        if (result == std::numeric_limits<qint64>::min())
            return false;
        result = -result;
    }
    if (result < min || result > max)
        return false;
    *value = result;
    return true;
}

OpenBookInfo readBookInfo(const Statement &row)
{
    OpenBookInfo info;
    info.id = columnNumber<qint32>(row, "idx");
    info.tiraj = columnNumber<qint32>(row, "tiraj");
    info.pages = columnNumber<qint32>(row, "pages");
    info.title = columnText(row, "title");
    info.subtitle = columnText(row, "subtitle");
    info.publisher = columnText(row, "publisher");
    info.pubplace = columnText(row, "pubplace");
    info.pubyear = columnText(row, "pyear");
    info.author = columnText(row, "author");
    info.period = columnText(row, "period");
    info.size = columnText(row, "size");
    info.isbn = columnText(row, "isbn");
    // The number must fit quint16 before it is mapped to a kind.
    info.kind = publicationKindFromStored(columnNumber<quint16>(row, "kind"));
    info.vol = columnNumber<quint16>(row, "vol");
    return info;
}

QString OpenBookInfo::titleText() const
{
    return displayTitle(title, vol, subtitle);
}

QString OpenBookInfo::pagesText() const
{
    return persianNumber(pages);
}
