/*
 * Both functions read the text through number(), after latinDigits() and without outer spaces, so
 * they agree on what counts as a number.
 */
#include "reader/core/pagebox.h"

#include "data/persiandigits.h"

#include <QtGlobal>

namespace pagebox {

namespace {

std::optional<qint64> number(const QString &text)
{
    bool ok = false;
    const qint64 value = latinDigits(text).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

QString clampedText(const QString &text, int pageCount)
{
    const auto value = number(text);
    if (value && *value > pageCount)
        return QString::number(pageCount);
    return text;
}

std::optional<int> pageToShow(const QString &text, int pageCount)
{
    const auto value = number(text);
    if (!value || pageCount <= 0)
        return std::nullopt;
    // Bounded in 64 bits before the cast: 5000000000 typed with 20 pages gives 20.
    return static_cast<int>(qBound(qint64(1), *value, qint64(pageCount)));
}

} // namespace pagebox
