/*
 * Builds the byte strings of an RTF file's parts: escaped text, the colour and font tables, and a
 * last rewrite of the finished file. The index methods hand out numbers while the content is
 * written and remember what was asked for, so group() must be called after the last index() call.
 */
#include "notes/core/rtfprimitives.h"

#include "data/codepage1256.h"

namespace rtf {

namespace {

void appendHexByte(QByteArray &out, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    out.append("\\'");
    out.append(digits[byte >> 4]);
    out.append(digits[byte & 0xf]);
}

// Finds matches in lower-cased copies but copies from the original, so bytes outside the matches
// keep their case. The text to find must not be empty, since the search moves on by its length.
QByteArray replaceIgnoringCase(const QByteArray &text, const QByteArray &from,
                               const QByteArray &to)
{
    QByteArray out;
    out.reserve(text.size() + 64);
    const QByteArray lowered = text.toLower();
    const QByteArray needle = from.toLower();
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = lowered.indexOf(needle, start);
        if (at < 0)
            break;
        out.append(text.constData() + start, at - start);
        out.append(to);
        start = at + needle.size();
    }
    out.append(text.constData() + start, text.size() - start);
    return out;
}

} // namespace

QByteArray text(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out.append('\\');
            out.append(char(unit));
        } else if (unit == u'\t') {
            out.append("\\tab ");
        } else if (unit >= 0x20 && unit < 0x7f) {
            out.append(char(unit));
        } else if (unit < 0x20 || unit == 0x7f) {
            // Other control characters have no place in a paragraph's text.
            continue;
        } else {
            out.append("\\u");
            // The cast makes units from 0x8000 up negative: U+FEFB, 65275, is written as -261. A
            // surrogate pair becomes two escapes, one per half, with '?' as the fallback of both.
            out.append(QByteArray::number(int(qint16(unit))));
            // A fallback that is itself ASCII can be mistaken for text; write every one as hex.
            appendHexByte(out, c.isSurrogate() ? '?' : cp1256::encode(unit));
        }
    }
    return out;
}

int ColourTable::index(quint32 rgb)
{
    // Without the mask, one colour with two alpha values would take two entries.
    rgb &= 0xffffff;
    const int at = int(m_colours.indexOf(rgb));
    // Shifted by one past the default entry, which group() writes as a lone semicolon; the first
    // colour stored is 1.
    if (at >= 0)
        return at + 1;
    m_colours.append(rgb);
    return int(m_colours.size());
}

QByteArray ColourTable::group() const
{
    QByteArray out("{\\colortbl;");
    for (const quint32 rgb : m_colours) {
        out += "\\red" + QByteArray::number((rgb >> 16) & 0xff) + "\\green"
            + QByteArray::number((rgb >> 8) & 0xff) + "\\blue" + QByteArray::number(rgb & 0xff)
            + ';';
    }
    out += '}';
    return out;
}

int FontTable::index(const QString &family)
{
    const int at = int(m_families.indexOf(family));
    if (at >= 0)
        return at;
    m_families.append(family);
    return int(m_families.size()) - 1;
}

QByteArray FontTable::group() const
{
    QByteArray out("{\\fonttbl");
    for (int i = 0; i < m_families.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset178 "
            + text(m_families.at(i)) + ";}";
    }
    out += '}';
    return out;
}

QByteArray correctForRightToLeft(const QByteArray &rtf)
{
    QByteArray out = rtf.trimmed();
    out = replaceIgnoringCase(out, "{\\rtf1\\ansi\\", "{\\rtf1\\fbidis\\ansi\\");
    out = replaceIgnoringCase(out, "\\qr\\ri0\\rtlpar", "\\rtlpar\\qr\\ri0");
    return out;
}

} // namespace rtf
