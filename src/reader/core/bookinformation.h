#pragma once

#include "data/publicationkind.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>
#include <optional>

class LibraryDatabase;

// What the book information dialog shows of one publication: one row of the information query
// over `books`. Whole-number columns arrive through CAST(… as INT), so an empty or non-numeric
// stored value reads as 0 and a null stays null (an empty label).
struct BookInformation
{
    qint64 key = 0;
    QString title;
    QString subtitle;
    qint64 volume = 0;            // null reads as 0: not part of a set
    std::optional<PublicationKind> kind; // none for a null or unknown stored kind
    // The value labels' texts, each the column's value unchanged (empty for null).
    QString size;
    QString pages;
    QString period;
    QString pyear;
    QString tiraj;
    QString publisher;
    QString pubplace;
    QString author;
    std::optional<QByteArray> cover; // the stored picture, when not null

    QString displayTitle() const; // title, or for a volume of a set with the volume part
    QString dialogTitle() const;  // by kind; empty for an unknown kind
};

// The information query, with its parameter :P for the publication key.
QString bookInformationSql();

// Reads the publication's row; nothing when no publication has that key. Throws RuvoError on a
// database error.
std::optional<BookInformation> readBookInformation(const LibraryDatabase &db, qint64 key);

// "معرفی کتاب", "معرفی کتابچه", "معرفی نشریه", "معرفی بروشور"; empty for no kind.
QString dialogTitleForKind(std::optional<PublicationKind> kind);

// The stored cover decoded as a JPEG picture; a null image when there is no cover or its bytes
// are not a JPEG picture that can be decoded (the dialog then keeps its placeholder).
QImage decodeCover(const std::optional<QByteArray> &cover);

// One caption and value of the dialog.
struct InformationLine
{
    QString caption;
    QString value;
    Qt::Alignment alignment;
    bool wordWrap = false;
    bool leftToRight = false;
};

// The nine lines of the dialog, from the title down to the publisher.
constexpr int informationLineCount = 9;
QVector<InformationLine> informationLines(const BookInformation &info);
