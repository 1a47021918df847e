#include "data/libraryschema.h"

#include "data/librarydatabase.h"
#include "data/pagerowlayout.h"
#include "data/ruvoerror.h"

const char kPagePrefixLengths[] = "4,6";

void createPageTextTable(LibraryDatabase &db, const char *prefixLengths)
{
    // unicode61 splits words at the Arabic comma and question mark and at the word mark
    // U+200F that the page-text normaliser inserts; the default tokenizer would not.
    QString options = QStringLiteral("tokenize=unicode61");
    const QString lengths = QLatin1String(prefixLengths);
    for (const QChar c : lengths) {
        if (!c.isDigit() && c != QLatin1Char(','))
            throw RuvoError(QStringLiteral("طول پیشوندها نادرست است: ") + lengths);
    }
    if (!lengths.isEmpty())
        options += QStringLiteral(", prefix=\"%1\"").arg(lengths);
    db.exec(QStringLiteral("CREATE VIRTUAL TABLE tblpagestext USING fts4(bookid, pageno, content, %1)")
                .arg(options));
    pagerows::createRecord(db);
}

void createLibrarySchema(LibraryDatabase &db)
{
    db.transaction([&db] {
        db.exec(QStringLiteral(
            "CREATE TABLE books (idx INTEGER PRIMARY KEY, title TEXT, subtitle TEXT, title2 TEXT,"
            " vol INTEGER, kind INTEGER, size TEXT, pages INTEGER, period INTEGER, pyear TEXT,"
            " tiraj INTEGER, isbn TEXT, abstract TEXT, publisher TEXT, pubplace TEXT, author TEXT,"
            " art BLOB, pdf BLOB, node INTEGER)"));
        // The subject tree asks which publications name a node; `node` lies after the two
        // blobs of a row, so without this index the answer reads every stored PDF.
        db.exec(QStringLiteral("CREATE INDEX books_node ON books (node, kind)"));
        db.exec(QStringLiteral("CREATE TABLE tblbooks (bookid INTEGER, title TEXT)"));
        createPageTextTable(db);
        db.exec(QStringLiteral(
            "CREATE TABLE tblnotes (title TEXT, note BLOB, Created DATETIME, Modified DATETIME,"
            " Created_shamsi TEXT, Modified_shamsi TEXT)"));
        db.exec(QStringLiteral("CREATE TABLE ver (dbver TEXT, ver TEXT)"));
        db.exec(QStringLiteral("INSERT INTO ver (dbver, ver) VALUES ('1', '1')"));
        db.exec(QStringLiteral(
            "CREATE TABLE updates (updateno VARCHAR(5), bookid INTEGER, booktitle TEXT, kind INTEGER)"));
    });
}
