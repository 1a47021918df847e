#include "browser/core/historyfile.h"

#include "data/atomicfile.h"
#include "data/ruvoerror.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

void appendUnit(QByteArray &out, char16_t unit)
{
    char buffer[2];
    qToLittleEndian<quint16>(unit, buffer);
    out.append(buffer, 2);
}

} // namespace

QStringList decodeHistory(const QByteArray &bytes)
{
    if (bytes.size() < 2 || qFromLittleEndian<quint16>(bytes.constData()) != kByteOrderMark)
        return {};
    const qsizetype unitCount = (bytes.size() - 2) / 2;
    QString text(unitCount, Qt::Uninitialized);
    for (qsizetype i = 0; i < unitCount; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 + 2 * i));

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QByteArray encodeHistory(const QStringList &entries)
{
    QByteArray out;
    appendUnit(out, kByteOrderMark);
    for (const QString &entry : entries) {
        for (QChar unit : entry)
            appendUnit(out, unit.unicode());
        appendUnit(out, u'\r');
        appendUnit(out, u'\n');
    }
    return out;
}

void putFirstInHistory(QStringList &entries, const QString &text)
{
    QString entry = text;
    entry.replace(QLatin1String("\r\n"), QLatin1String(" "));
    entry.replace(QLatin1Char('\r'), QLatin1Char(' '));
    entry.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const qsizetype old = entries.indexOf(entry);
    if (old >= 0)
        entries.removeAt(old);
    entries.prepend(entry);
}

HistoryFile::HistoryFile(QString path) : m_path(std::move(path)) {}

QStringList HistoryFile::load() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeHistory(file.readAll());
}

void HistoryFile::add(const QString &text) const
{
    QStringList entries = load();
    putFirstInHistory(entries, text);
    if (!writeFileAtomically(m_path, encodeHistory(entries)))
        throw RuvoError(QStringLiteral("تاریخچه جستجو ذخیره نشد."));
}
