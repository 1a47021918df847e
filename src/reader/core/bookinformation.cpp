/*
 * Turns one row of books into the texts and picture of the information dialog. readBookInformation
 * runs the query and fills a BookInformation, keeping the stored texts unchanged. informationLines
 * then arranges them in display order and converts digits, so a change of presentation belongs
 * there and not in the reading.
 */
#include "reader/core/bookinformation.h"

#include "data/booktitle.h"
#include "data/librarydatabase.h"
#include "data/persiandigits.h"

namespace {

// Tests for null itself, so the result does not depend on what text() gives for a null column.
QString nullableText(const Statement &row, int column)
{
    return row.isNull(column) ? QString() : row.text(column);
}

} // namespace

QString BookInformation::displayTitle() const
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    return ::displayTitle(title, volume, subtitle);
}

QString BookInformation::dialogTitle() const
{
    return dialogTitleForKind(kind);
}

QString bookInformationSql()
{
    // Values are fetched by position, so the order of this list must match the Column enumeration
    // in readBookInformation.
    return QStringLiteral(
        "select CAST(idx as INT) idx,title,subtitle,CAST(vol as INT) vol,CAST(kind as INT) kind,\n"
        "size,CAST(pages as INT) pages,period,CAST(pyear as INT) pyear,\n"
        "CAST(tiraj as INT) tiraj,art,publisher,pubplace,author from books where idx=:P");
}

std::optional<BookInformation> readBookInformation(const LibraryDatabase &db, qint64 key)
{
    Statement query = db.prepare(bookInformationSql());
    query.bind(":P", key);
    if (!query.next())
        return std::nullopt;

    // Counts from 0 in the order of the select list: kind is its fifth column, so Kind is 4.
    // Adding or moving a column means changing both.
    enum Column { Idx, Title, Subtitle, Vol, Kind, Size, Pages, Period, Pyear, Tiraj, Art,
                  Publisher, Pubplace, Author };
    BookInformation info;
    info.key = query.integer(Idx);
    info.title = nullableText(query, Title);
    info.subtitle = nullableText(query, Subtitle);
    info.volume = query.integer(Vol); // null reads as 0
    // A null kind leaves the field without a value, instead of being taken for the number 0.
    if (!query.isNull(Kind))
        info.kind = publicationKindFromStored(query.integer(Kind));
    info.size = nullableText(query, Size);
    info.pages = nullableText(query, Pages);
    info.period = nullableText(query, Period);
    info.pyear = nullableText(query, Pyear);
    info.tiraj = nullableText(query, Tiraj);
    info.publisher = nullableText(query, Publisher);
    info.pubplace = nullableText(query, Pubplace);
    info.author = nullableText(query, Author);
    // Null leaves no cover, while an empty blob is kept as empty bytes; decodeCover treats both as
    // no picture.
    if (!query.isNull(Art))
        info.cover = query.blob(Art);
    return info;
}

QString dialogTitleForKind(std::optional<PublicationKind> kind)
{
    return kind ? QStringLiteral("معرفی ") + publicationKindName(*kind) : QString();
}

QImage decodeCover(const std::optional<QByteArray> &cover)
{
    if (!cover || cover->isEmpty())
        return QImage();
    return QImage::fromData(*cover, "JPEG");
}

QVector<InformationLine> informationLines(const BookInformation &info)
{
    // Right is the reading start of Persian text, whatever the layout direction.
    const Qt::Alignment start = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    // The order matters beyond reading: the dialog places each line by its index. Where the flags
    // are left out they are false, so the title alone wraps.
    QVector<InformationLine> lines = {
        {QStringLiteral("عنوان :"), info.displayTitle(),
         Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop, true},
        {QStringLiteral("مؤلف :"), info.author, start},
        {QStringLiteral("قطع :"), info.size, centre},
        {QStringLiteral("تعداد صفحه :"), info.pages, centre},
        {QStringLiteral("نوبت چاپ :"), info.period, centre},
        {QStringLiteral("سال انتشار :"), info.pyear, centre},
        {QStringLiteral("تیراژ :"), info.tiraj, centre},
        {QStringLiteral("محل نشر :"), info.pubplace, centre},
        {QStringLiteral("ناشر :"), info.publisher, start},
    };
    // Index 7 is the place of publication in the list above and must follow it if lines move. It
    // is set before the loop, which skips this line: pages of 120 become ۱۲۰, but a 120 here
    // stays.
    lines[7].leftToRight = true;
    // Numbers beside Persian text are read in Persian digits (the volume, pages, year, print
    // run); the left-to-right line keeps its digits as stored.
    for (InformationLine &line : lines)
        if (!line.leftToRight)
            line.value = persianDigits(line.value);
    return lines;
}
