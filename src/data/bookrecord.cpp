#include "data/bookrecord.h"

#include "data/booktitle.h"
#include "data/librarydatabase.h"
#include "data/ruvoerror.h"

#include <QJsonValue>
#include <cmath>
#include <limits>

namespace {

// Longest texts taken: a title, name or code, and the abstract. The books list and the
// information box show them whole, so a text of megabytes would paint nothing useful.
const int kMaxText = 1000;
const int kMaxAbstract = 100000;

QString fieldName(const char *name)
{
    return QLatin1String(name);
}

[[noreturn]] void refuse(const char *name, const QString &why)
{
    throw RuvoError(QStringLiteral("مقدار «%1» پذیرفتنی نیست: %2").arg(fieldName(name), why));
}

// A whole number within [low, high]: a JSON number with no fraction (exactly, so never through
// a lossy conversion) or a text of decimal digits. Absent or null gives `fallback`.
qint64 wholeNumber(const QJsonObject &json, const char *name, qint64 fallback, qint64 low, qint64 high)
{
    const QJsonValue value = json.value(QLatin1String(name));
    if (value.isUndefined() || value.isNull())
        return fallback;
    qint64 number = 0;
    if (value.isDouble()) {
        const double d = value.toDouble();
        // From 2^53 on a JSON number no longer names one integer: 2^53 + 1 is read as 2^53.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) >= 9007199254740992.0)
            refuse(name, QStringLiteral("عدد درست نیست"));
        number = qint64(d);
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().toLongLong(&ok, 10);
        if (!ok)
            refuse(name, QStringLiteral("عدد درست نیست"));
    } else {
        refuse(name, QStringLiteral("عدد نیست"));
    }
    if (number < low || number > high)
        refuse(name, QStringLiteral("بیرون از بازه‌ی %1 تا %2 است").arg(low).arg(high));
    return number;
}

// A text field: a JSON string without control characters (line breaks and tabs allowed in the
// abstract) and at most maxLength characters. `numbersAllowed`: a whole number is taken as its
// digits (a year, an ISBN). Absent or null is empty.
QString text(const QJsonObject &json, const char *name, int maxLength = kMaxText,
             bool numbersAllowed = false, bool lineBreaksAllowed = false)
{
    const QJsonValue value = json.value(QLatin1String(name));
    if (value.isUndefined() || value.isNull())
        return QString();
    if (numbersAllowed && value.isDouble())
        return QString::number(wholeNumber(json, name, 0, 0, std::numeric_limits<qint64>::max()));
    if (!value.isString())
        refuse(name, QStringLiteral("متن نیست"));
    const QString result = value.toString();
    if (result.size() > maxLength)
        refuse(name, QStringLiteral("بلندتر از %1 نویسه است").arg(maxLength));
    for (const QChar c : result) {
        const bool lineBreak = c == u'\n' || c == u'\r' || c == u'\t';
        if (c.unicode() < 0x20 && !(lineBreaksAllowed && lineBreak))
            refuse(name, QStringLiteral("نویسه‌ی کنترلی دارد"));
    }
    return result;
}

const qint64 kIntMax = std::numeric_limits<int>::max();
const qint64 kInt64Max = std::numeric_limits<qint64>::max();

} // namespace

BookRecord BookRecord::fromJson(const QJsonObject &json)
{
    BookRecord book;
    if (json.contains(QLatin1String("key")) && !json.value(QLatin1String("key")).isNull())
        book.key = wholeNumber(json, "key", 0, 1, kInt64Max);
    book.title = text(json, "title");
    if (book.title.trimmed().isEmpty())
        throw RuvoError(QStringLiteral("عنوان نشریه داده نشده است."));
    book.subtitle = text(json, "subtitle");
    book.vol = wholeNumber(json, "vol", 0, 0, kIntMax);
    const qint64 kind = json.contains(QLatin1String("kind")) ? wholeNumber(json, "kind", 1, std::numeric_limits<qint64>::min(), kInt64Max) : 1;
    const std::optional<PublicationKind> known = publicationKindFromStored(kind);
    if (!known)
        throw RuvoError(QStringLiteral("نوع نشریه باید از ۱ تا ۴ باشد."));
    book.kind = *known;
    book.size = text(json, "size");
    book.pages = int(wholeNumber(json, "pages", 0, 0, kIntMax));
    book.period = int(wholeNumber(json, "period", 0, 0, kIntMax));
    book.pyear = text(json, "pyear", kMaxText, true);
    book.tiraj = wholeNumber(json, "tiraj", 0, 0, kInt64Max);
    book.isbn = text(json, "isbn", kMaxText, true);
    book.abstract = text(json, "abstract", kMaxAbstract, false, true);
    book.publisher = text(json, "publisher");
    book.pubplace = text(json, "pubplace");
    book.author = text(json, "author");
    if (json.contains(QLatin1String("node")) && !json.value(QLatin1String("node")).isNull())
        book.node = wholeNumber(json, "node", 0, 0, kInt64Max);
    return book;
}

bool bookExists(LibraryDatabase &db, qint64 key)
{
    Statement query = db.prepare(QStringLiteral("select 1 from books where idx = ?"));
    query.bindInt(1, key);
    return query.next();
}

qint64 insertBook(LibraryDatabase &db, const BookRecord &book, const QByteArray &pdf,
                  const QByteArray &cover)
{
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO books (idx,title,subtitle,title2,vol,kind,size,pages,period,pyear,tiraj,"
        "isbn,abstract,publisher,pubplace,author,art,pdf,node)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    int i = 1;
    insert.bind(i++, book.key ? QVariant(*book.key) : QVariant());
    insert.bindText(i++, book.title);
    insert.bindText(i++, book.subtitle);
    insert.bindText(i++, volumeTitle(book.title, book.vol, book.subtitle));
    insert.bindInt(i++, book.vol);
    insert.bindInt(i++, storedNumber(book.kind));
    insert.bindText(i++, book.size);
    insert.bindInt(i++, book.pages);
    insert.bindInt(i++, book.period);
    insert.bindText(i++, book.pyear);
    insert.bindInt(i++, book.tiraj);
    insert.bindText(i++, book.isbn);
    insert.bindText(i++, book.abstract);
    insert.bindText(i++, book.publisher);
    insert.bindText(i++, book.pubplace);
    insert.bindText(i++, book.author);
    insert.bindBlob(i++, cover);
    insert.bindBlob(i++, pdf);
    insert.bind(i++, book.node ? QVariant(*book.node) : QVariant());
    insert.exec();
    return db.lastInsertRowId();
}
