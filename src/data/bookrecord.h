#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "data/publicationkind.h"

class LibraryDatabase;

// The metadata of one publication as the `books` table keeps it.
struct BookRecord
{
    std::optional<qint64> key; // none: the engine gives the next row id
    QString title;
    QString subtitle;
    qint64 vol = 0;            // below 1: the work has no volumes
    PublicationKind kind = PublicationKind::Book;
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
    // Strict, as it is outside input: numbers must be whole and in their field's range (key from
    // 1, kind 1 to 4, the counts from 0), given as JSON numbers or decimal texts; texts must be
    // JSON strings (the year and ISBN may be whole numbers) of at most 1000 characters (the
    // abstract 100,000) without control characters (the abstract may break lines). Unknown
    // fields are ignored. Throws RuvoError (Persian, naming the field) on anything else and when
    // the title is missing.
    static BookRecord fromJson(const QJsonObject &json);
};

// Writes the publication's row (cover and PDF may be null) and answers its key.
qint64 insertBook(LibraryDatabase &db, const BookRecord &book, const QByteArray &pdf,
                  const QByteArray &cover);
bool bookExists(LibraryDatabase &db, qint64 key);
