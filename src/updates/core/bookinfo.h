#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The metadata of one package: the record of its "data.csv" entry. The record is text in code
// page 1256, 13 fields separated by ";" without quoting, then the abstract, which takes the whole
// rest (";" and line breaks included):
//   title;subtitle;publisher;author;pubyear;pubplace;edition;print run;volume;pages;kind;format;isbn;abstract
// e.g. "حقوق مدنی;;نشر;نویسنده;1392;تهران;1;1000;2;120;1;3;978-1;چکیده؛ با ;"
struct BookInfo
{
    qint32 pages = 0;
    qint32 tiraj = 0;    // print run
    qint32 vol = 0;
    qint32 period = 0;   // edition number
    quint16 kind = 0;
    QString title;
    QString subtitle;
    QString publisher;
    QString pubyear;
    QString size;        // the format's name (formatName of the code)
    QString isbn;
    QString abstraction;
    QString pubplace;
    QString author;

    // Reads a record. Missing fields are empty; with fewer than 13 ";" the ISBN is empty and
    // the rest is the abstract. Answers nothing when an integer field is empty, not a decimal
    // number, or out of its range.
    static std::optional<BookInfo> parse(const QByteArray &record);

    // The record of the given values, in code page 1256. Throws RuvoError (Persian) when a
    // field other than the abstract holds ";" or a line break, a character has no byte in the
    // code page, or the format name is not one of the four.
    QByteArray toRecord() const;
};

// Format code to name: 1 "وزیری", 2 "رحلی", 3 "رقعی", 4 "پالتویی"; any other code gives "".
QString formatName(int code);
// The inverse: 0 for an empty or unknown name.
int formatCode(const QString &name);

// Text to and from code page 1256 (the platform's best-fit conversion on the way in).
QString fromCodePage1256(const QByteArray &bytes);
QByteArray toCodePage1256(const QString &text);
