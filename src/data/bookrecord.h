#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class LibraryDatabase;

// The metadata of one publication as the `books` table keeps it.
struct BookRecord
{
    std::optional<qint64> key; // none: the engine gives the next row id
    QString title;
    QString subtitle;
    qint64 vol = 0;            // below 1: the work has no volumes
    int kind = 1;              // 1 book, 2 booklet, 3 periodical, 4 brochure
    QString size;              // paper-size name
    int pages = 0;
    int period = 0;            // edition number
    QString pyear;             // Solar Hijri year, as text
    qint64 tiraj = 0;          // copies printed
    QString isbn;
    QString abstract;
    QString publisher;
    QString pubplace;
    QString author;
    std::optional<qint64> node; // subject-tree node

    // Reads the JSON form the publisher tool takes:
    //   {"title": "…", "subtitle": "…", "vol": 2, "kind": 1, "pyear": "1402", "node": 7, …}
    // Throws RuvoError when the title is missing or the kind is not 1 to 4.
    static BookRecord fromJson(const QJsonObject &json);
};

// Writes the publication's row (cover and PDF may be null) and answers its key.
qint64 insertBook(LibraryDatabase &db, const BookRecord &book, const QByteArray &pdf,
                  const QByteArray &cover);
bool bookExists(LibraryDatabase &db, qint64 key);
