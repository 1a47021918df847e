#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// The small pieces of RTF that the note writer is made of. RTF is 7-bit text: everything else
// is written as a Unicode escape followed by its one-byte fallback in code page 1256 (the
// document's code page), for readers that know no Unicode.
namespace rtf {

// Text for inside a group: '\', '{' and '}' escaped, a tab as \tab, ASCII as it is, and any
// other UTF-16 unit as \uN (N signed, as RTF wants it) with its \'hh fallback (\uc1 is in force).
QByteArray text(const QString &text);

// The colour table: index 0 is the reader's default colour; the others are added as used.
class ColourTable
{
public:
    int index(quint32 rgb);
    QByteArray group() const; // "{\colortbl;\red0\green0\blue0;...}"

private:
    QList<quint32> m_colours;
};

// The font table: fonts in the order they are first used; all are given the Arabic character
// set, whose code page (1256) also holds ASCII.
class FontTable
{
public:
    int index(const QString &family);
    QByteArray group() const; // "{\fonttbl{\f0\fnil\fcharset178 Times New Roman;}...}"

private:
    QList<QString> m_families;
};

// The two changes that make Word and LibreOffice lay Persian paragraphs out right to left:
// "{\rtf1\ansi\" becomes "{\rtf1\fbidis\ansi\" and "\qr\ri0\rtlpar" becomes "\rtlpar\qr\ri0",
// letter case ignored, after white space is trimmed from both ends.
QByteArray correctForRightToLeft(const QByteArray &rtf);

} // namespace rtf
