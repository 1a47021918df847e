/*
 * Converts package metadata between a code page 1256 record and BookInfo. parse() decodes the
 * bytes first, then cuts fields off the front and keeps the remainder as the abstract. toRecord()
 * checks the texts before it returns any bytes, so that parse() can split the record at the same
 * places again.
 */
#include "updates/core/bookinfo.h"

#include "data/codepage1256.h"
#include "data/ruvoerror.h"

#include <QStringList>
#include <limits>

namespace {

const char16_t *const kFormatNames[] = {u"وزیری", u"رحلی", u"رقعی", u"پالتویی"};
constexpr int kFieldCount = 13;

template <typename T>
bool parseInteger(const QString &text, T *value)
{
    // Decimal digits with an optional sign, nothing else (no spaces, no hexadecimal).
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, 10);
    // toLongLong() alone would accept surrounding spaces and a leading plus, so both are refused
    // here; a minus sign passes.
    if (!ok || text.trimmed() != text || text.startsWith(QLatin1Char('+')))
        return false;
    // The range is compared in 64 bits before narrowing: for the quint16 kind, 70000 is refused
    // instead of wrapping to 4464.
    if (number < qlonglong(std::numeric_limits<T>::min()) || number > qlonglong(std::numeric_limits<T>::max()))
        return false;
    *value = T(number);
    return true;
}

} // namespace

QString formatName(int code)
{
    if (code < 1 || code > 4)
        return {};
    return QString::fromUtf16(kFormatNames[code - 1]);
}

int formatCode(const QString &name)
{
    // An empty name matches none of the four, so it falls through to 0.
    for (int code = 1; code <= 4; ++code)
        if (name == formatName(code))
            return code;
    return 0;
}

QString fromCodePage1256(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (int i = 0; i < bytes.size(); ++i) {
        // 0xED is the yeh that Persian text is written with (U+06CC has no byte of its own and
        // is stored as 0xED); the reader expects the Persian letter back.
        const auto byte = quint8(bytes[i]);
        out[i] = byte == 0xED ? QChar(0x06CC) : QChar(cp1256::decode(byte));
    }
    return text;
}

// Each UTF-16 unit becomes one byte, so both lengths are equal. toRecord() finds characters lost
// here by converting back and comparing.
QByteArray toCodePage1256(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i)
        bytes[i] = char(cp1256::encode(text.at(i).unicode()));
    return bytes;
}

std::optional<BookInfo> BookInfo::parse(const QByteArray &record)
{
    QString rest = fromCodePage1256(record);
    QStringList fields;
    for (int i = 0; i < kFieldCount; ++i) {
        const int end = rest.indexOf(QLatin1Char(';'));
        // Without a separator, rest stays whole for the abstract and the field is empty. Twelve
        // separators are the least that can succeed, because the format in fields[11] must be a
        // number; only the ISBN may then be missing.
        if (end < 0) {
            fields.append(QString());
            continue;
        }
        fields.append(rest.left(end));
        rest.remove(0, end + 1);
    }

    BookInfo info;
    qint32 format = 0;
    if (!parseInteger(fields[6], &info.period) || !parseInteger(fields[7], &info.tiraj)
        || !parseInteger(fields[8], &info.vol) || !parseInteger(fields[9], &info.pages)
        || !parseInteger(fields[10], &info.kind) || !parseInteger(fields[11], &format))
        return std::nullopt;
    info.title = fields[0];
    info.subtitle = fields[1];
    info.publisher = fields[2];
    info.author = fields[3];
    info.pubyear = fields[4];
    info.pubplace = fields[5];
    // A code outside 1 to 4 does not fail the record: it gives an empty size, which toRecord()
    // writes as 0.
    info.size = formatName(format);
    info.isbn = fields[12];
    info.abstraction = rest;
    return info;
}

QByteArray BookInfo::toRecord() const
{
    const QString names[] = {QStringLiteral("عنوان"), QStringLiteral("عنوان فرعی"), QStringLiteral("ناشر"),
                             QStringLiteral("پدیدآورنده"), QStringLiteral("سال نشر"), QStringLiteral("محل نشر"),
                             QStringLiteral("شابک")};
    const QString texts[] = {title, subtitle, publisher, author, pubyear, pubplace, isbn};
    // The format has no quoting, so a ";" inside one of these fields would shift all later ones.
    // The abstract is exempt because it comes last.
    for (int i = 0; i < 7; ++i) {
        const QString &text = texts[i];
        if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            throw RuvoError(QStringLiteral("«%1» نباید «;» یا شکستن سطر داشته باشد.").arg(names[i]));
    }
    const int code = formatCode(size);
    if (!size.isEmpty() && code == 0)
        throw RuvoError(QStringLiteral("قطع «%1» شناخته نیست؛ یکی از وزیری، رحلی، رقعی و پالتویی باشد.").arg(size));

    const QString text = title + QLatin1Char(';') + subtitle + QLatin1Char(';') + publisher + QLatin1Char(';')
        + author + QLatin1Char(';') + pubyear + QLatin1Char(';') + pubplace + QLatin1Char(';')
        + QString::number(period) + QLatin1Char(';') + QString::number(tiraj) + QLatin1Char(';')
        + QString::number(vol) + QLatin1Char(';') + QString::number(pages) + QLatin1Char(';')
        + QString::number(kind) + QLatin1Char(';') + QString::number(code) + QLatin1Char(';') + isbn
        + QLatin1Char(';') + abstraction;
    // Refuse what the code page would silently change (the Arabic yeh may become the Persian one).
    for (const QChar c : text) {
        // If this letter is stored as 0xED, it reads back as U+06CC, and the comparison below
        // would refuse ordinary Arabic text.
        if (c.unicode() == 0x064A)
            continue;
        if (fromCodePage1256(toCodePage1256(QString(c))) != QString(c))
            throw RuvoError(QStringLiteral("نویسه‌ی U+%1 در کدبرگ ۱۲۵۶ نیست و در بسته نمی‌ماند.")
                                .arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
    return toCodePage1256(text);
}
