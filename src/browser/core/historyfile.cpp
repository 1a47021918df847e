/*
 * Turns a history from bytes into lines and back, and adds to it by reading the whole file,
 * changing the list and writing the whole file anew. The form is found while loading: a byte order
 * mark means UTF-16, anything else must decode as UTF-8, and add() writes back in the form it
 * found.
 */
#include "browser/core/historyfile.h"

#include "data/atomicfile.h"
#include "data/ruvoerror.h"

#include <QFile>
#include <QStringDecoder>
#include <QtEndian>

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

// Writes the low byte first on every processor: 0xFEFF becomes FF FE.
void appendUnit(QByteArray &out, char16_t unit)
{
    char buffer[2];
    qToLittleEndian<quint16>(unit, buffer);
    out.append(buffer, 2);
}

} // namespace

bool isUtf16History(const QByteArray &bytes)
{
    return bytes.size() >= 2 && qFromLittleEndian<quint16>(bytes.constData()) == kByteOrderMark;
}

QStringList decodeHistory(const QByteArray &bytes, bool *readable)
{
    if (readable)
        *readable = true;
    QString text;
    if (isUtf16History(bytes)) {
        // Integer division drops an odd last byte: 7 bytes give (7 - 2) / 2 = 2 units.
        const qsizetype unitCount = (bytes.size() - 2) / 2;
        text = QString(unitCount, Qt::Uninitialized);
        for (qsizetype i = 0; i < unitCount; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 + 2 * i));
    } else {
        // Stateless makes a sequence cut off at the end count as an error instead of being held
        // over for a further call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        // A NUL never stands in typed text; with one the bytes are most likely UTF-16 that lost
        // its mark, or no text at all.
        if (utf8.hasError() || text.contains(QChar(0))) {
            if (readable)
                *readable = false;
            return {};
        }
        if (text.startsWith(QChar(kByteOrderMark)))
            text.remove(0, 1);
    }

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty entry after each
        // line.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no break, while a closing break adds nothing: "a\r\nb" and
    // "a\r\nb\r\n" both give a and b.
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
    // The pair is replaced first so that it becomes one space, not two. The search for an older
    // entry comes after all three, as stored entries have this form too.
    entry.replace(QLatin1String("\r\n"), QLatin1String(" "));
    entry.replace(QLatin1Char('\r'), QLatin1Char(' '));
    entry.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const qsizetype old = entries.indexOf(entry);
    if (old >= 0)
        entries.removeAt(old);
    entries.prepend(entry);
}

HistoryFile::HistoryFile(QString path) : m_path(std::move(path)) {}

QByteArray encodeUtf8History(const QStringList &entries)
{
    QByteArray out;
    for (const QString &entry : entries)
        out += entry.toUtf8() + "\r\n";
    return out;
}

namespace {

// Reads at most this much of a history; a larger file is set aside like an unreadable one.
const qint64 kMaxHistoryBytes = 16 << 20;

// The defaults describe a missing file: empty but not unreadable, so add() starts a new one in
// UTF-16.
struct Loaded
{
    bool exists = false;
    bool readable = true;
    bool utf8 = false;
    QStringList entries;
};

Loaded loadHistory(const QString &path)
{
    Loaded loaded;
    QFile file(path);
    loaded.exists = file.exists();
    if (!loaded.exists)
        return loaded;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxHistoryBytes) {
        loaded.readable = false;
        return loaded;
    }
    const QByteArray bytes = file.read(kMaxHistoryBytes);
    loaded.entries = decodeHistory(bytes, &loaded.readable);
    // An empty file is readable but not counted as UTF-8, so the next add() writes it as UTF-16.
    loaded.utf8 = loaded.readable && !bytes.isEmpty() && !isUtf16History(bytes);
    return loaded;
}

} // namespace

QStringList HistoryFile::load() const
{
    return loadHistory(m_path).entries;
}

QString HistoryFile::add(const QString &text) const
{
    Loaded loaded = loadHistory(m_path);
    QString notice;
    if (loaded.exists && !loaded.readable) {
        QString aside = m_path + QStringLiteral(".unreadable");
        // Looks for a free name, because QFile::rename() does not replace an existing file and
        // earlier files set aside are to be kept.
        for (int n = 2; QFile::exists(aside); ++n)
            aside = m_path + QStringLiteral(".unreadable-%1").arg(n);
        if (!QFile::rename(m_path, aside))
            throw RuvoError(QStringLiteral("پرونده‌ی تاریخچه خوانده نشد و کنار گذاشته هم نشد؛ "
                                           "چیزی در آن نوشته نشد: %1").arg(isolatedPath(m_path)));
        notice = QStringLiteral("پرونده‌ی تاریخچه خوانده نشد؛ دست‌نخورده با نام %1 کنار گذاشته شد و "
                                "تاریخچه‌ی تازه‌ای آغاز شد.").arg(isolatedPath(aside));
    }
    // After an unreadable file the entries are empty and utf8 is false, so the new history holds
    // just this text, in UTF-16.
    putFirstInHistory(loaded.entries, text);
    const QByteArray bytes = loaded.utf8 ? encodeUtf8History(loaded.entries) : encodeHistory(loaded.entries);
    if (!writePrivateFileAtomically(m_path, bytes))
        throw RuvoError(QStringLiteral("تاریخچه ذخیره نشد: %1").arg(isolatedPath(m_path)));
    return notice;
}
