#include "data/bookrecord.h"

#include "data/booktitle.h"
#include "data/librarydatabase.h"
#include "data/ruvoerror.h"

namespace {

qint64 wholeNumber(const QJsonObject &json, const char *name, qint64 fallback)
{
    const QJsonValue value = json.value(QLatin1String(name));
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (value.isDouble())
        return qint64(value.toDouble());
    bool ok = false;
    const qint64 number = value.toString().toLongLong(&ok);
    if (!ok)
        throw RuvoError(QStringLiteral("مقدار «%1» عدد نیست.").arg(QLatin1String(name)));
    return number;
}

QString text(const QJsonObject &json, const char *name)
{
    const QJsonValue value = json.value(QLatin1String(name));
    return value.isDouble() ? QString::number(qint64(value.toDouble())) : value.toString();
}

} // namespace

BookRecord BookRecord::fromJson(const QJsonObject &json)
{
    BookRecord book;
    if (json.contains(QLatin1String("key")))
        book.key = wholeNumber(json, "key", 0);
    book.title = text(json, "title");
    if (book.title.trimmed().isEmpty())
        throw RuvoError(QStringLiteral("عنوان نشریه داده نشده است."));
    book.subtitle = text(json, "subtitle");
    book.vol = wholeNumber(json, "vol", 0);
    book.kind = int(wholeNumber(json, "kind", 1));
    if (book.kind < 1 || book.kind > 4)
        throw RuvoError(QStringLiteral("نوع نشریه باید از ۱ تا ۴ باشد."));
    book.size = text(json, "size");
    book.pages = int(wholeNumber(json, "pages", 0));
    book.period = int(wholeNumber(json, "period", 0));
    book.pyear = text(json, "pyear");
    book.tiraj = wholeNumber(json, "tiraj", 0);
    book.isbn = text(json, "isbn");
    book.abstract = text(json, "abstract");
    book.publisher = text(json, "publisher");
    book.pubplace = text(json, "pubplace");
    book.author = text(json, "author");
    if (json.contains(QLatin1String("node")) && !json.value(QLatin1String("node")).isNull())
        book.node = wholeNumber(json, "node", 0);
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
    insert.bindInt(i++, book.kind);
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
