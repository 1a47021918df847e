// Recall and precision of the search over every word of a corpus whose page texts are known.
//
//   ruvo-search-quality PAGES_TXT PDF... [--goal] [--dump]
//
// PAGES_TXT holds the source text of each page (pages separated by a line "---", lines starting
// with "#" left out); every PDF is one typesetting of those pages. The PDFs go into a new
// encrypted library through the program's own indexer and PDF engine. Then every word printed
// on the pages is searched the ways a Persian reader types it: as printed (ligatures as their
// letters), without its half-spaces, without its vowel marks, with Arabic yeh and kaf, with
// ASCII or Persian digits. A page holds a typed word when one of its words, or one of the
// pieces of a half-space word, is the typed word up to those differences. With --goal the
// command fails when recall is below 99.5 % or precision below 99 %.
#include "data/librarydatabase.h"
#include "data/libraryhome.h"
#include "data/libraryschema.h"
#include "data/librarysettings.h"
#include "search/core/fulltextsearch.h"
#include "search/core/querylanguage.h"
#include "data/textnormalizer.h"
#include "reader/pdf/pdfdocument.h"
#include "updates/core/pageindexer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <set>

namespace {

using PageSet = std::set<std::pair<qint64, int>>;

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

QVector<QString> readPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QVector<QString> pages{QString()};
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line == QLatin1String("---"))
            pages.append(QString());
        else
            pages.last() += line + QLatin1Char('\n');
    }
    // A Latin word hyphenated at a line end is one printed word.
    static const QRegularExpression hyphen(QStringLiteral("(?<=[A-Za-z])-\\n(?=[a-z])"));
    for (QString &page : pages)
        page.replace(hyphen, QString());
    return pages;
}

bool isMark(QChar c)
{
    return c.category() == QChar::Mark_NonSpacing;
}

// The printed words of a page: runs of letters, digits, marks and half-spaces.
QStringList printedWords(const QString &page)
{
    QStringList words;
    QString word;
    for (const QChar c : page.normalized(QString::NormalizationForm_KC)) {
        if (c.isLetterOrNumber() || isMark(c) || c.unicode() == 0x200C) {
            word.append(c);
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// Equality of a typed word and a printed one, as a reader judges it.
QString sameWordKey(const QString &word)
{
    QString key;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (isMark(c) || u == 0x200C)
            continue;
        if (u == 0x064A || u == 0x0649)
            key.append(QChar(char16_t(0x06CC)));
        else if (u == 0x0643)
            key.append(QChar(char16_t(0x06A9)));
        else if (u == 0x06C0)
            key.append(QChar(char16_t(0x0647)));
        else if (u >= 0x06F0 && u <= 0x06F9)
            key.append(QChar(char16_t(u'0' + u - 0x06F0)));
        else
            key.append(c.toLower());
    }
    return key;
}

QString withoutMarks(QString word)
{
    word.removeIf([](QChar c) { return isMark(c); });
    return word;
}

QString replaced(QString word, const QString &from, const QString &to)
{
    for (int i = 0; i < from.size(); ++i)
        word.replace(from.at(i), to.at(i));
    return word;
}

// The ways a reader types a printed word.
QSet<QString> typedForms(const QString &printed)
{
    const QString persianDigits = QStringLiteral("۰۱۲۳۴۵۶۷۸۹");
    const QString asciiDigits = QStringLiteral("0123456789");
    QSet<QString> forms;
    const QString plain = withoutMarks(printed);
    for (const QString &form : {printed, plain, QString(plain).remove(QChar(0x200C))}) {
        forms.insert(form);
        forms.insert(replaced(form, QStringLiteral("یک"), QStringLiteral("يك")));
        forms.insert(replaced(form, persianDigits, asciiDigits));
        forms.insert(replaced(form, asciiDigits, persianDigits));
    }
    forms.remove(QString());
    return forms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool goal = args.removeAll(QStringLiteral("--goal")) > 0;
    const bool dump = args.removeAll(QStringLiteral("--dump")) > 0;
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: ruvo-search-quality PAGES_TXT PDF... [--goal] [--dump]\n");
        return 2;
    }
    const QVector<QString> pages = readPages(args.takeFirst());

    // What each page holds: its words, and the pieces of its half-space words.
    std::map<QString, std::set<int>> holders;
    QSet<QString> queries;
    for (int p = 0; p < pages.size(); ++p) {
        for (const QString &word : printedWords(pages.at(p))) {
            holders[sameWordKey(word)].insert(p + 1);
            for (const QString &piece : word.split(QChar(0x200C), Qt::SkipEmptyParts))
                holders[sameWordKey(piece)].insert(p + 1);
            queries.unite(typedForms(word));
        }
    }

    QTemporaryDir dir;
    const LibraryHome home(dir.path());
    QDir().mkpath(dir.path() + QStringLiteral("/data"));
    auto db = LibraryDatabase::create(home.databaseFile(), LibrarySettings::newKey());
    createLibrarySchema(*db);
    QVector<qint64> books;
    for (const QString &path : args) {
        QFile pdf(path);
        if (!pdf.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 2;
        }
        const qint64 key = books.size() + 1;
        const QByteArray bytes = pdf.readAll(); // bound, not copied, until the insert has run
        Statement insert = db->prepare(
            QStringLiteral("INSERT INTO books (idx, title, vol, pdf) VALUES (?, ?, 0, ?)"));
        insert.bindInt(1, key).bindText(2, QFileInfo(path).fileName()).bindBlob(3, bytes);
        insert.exec();
        PageIndexer indexer(*db);
        if (indexer.indexBook(key, 0, QString(), QFileInfo(path).fileName()) != PageIndexer::Indexed) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(indexer.lastError()));
            return 2;
        }
        books.append(key);
        if (dump) {
            const auto document = PdfDocument::fromData(bytes);
            for (int p = 1; document && p <= document->pageCount(); ++p) {
                const auto page = document->page(p);
                QString units;
                for (const QChar c : page->text(page->bounds()))
                    units += c.unicode() < 0x80 || (c.unicode() >= 0x0621 && c.unicode() <= 0x064A)
                        ? QString(c) : QStringLiteral("<%1>").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                say(QStringLiteral("extracted %1/%2: %3").arg(key).arg(p).arg(units));
                say(QStringLiteral("indexed %1/%2: %3").arg(key).arg(p).arg(indexPageText(page->text(page->bounds()))));
            }
        }
    }
    if (dump) {
        Statement rows = db->prepare(QStringLiteral(
            "select bookid, pageno, content from tblpagestext order by 1, 2"));
        while (rows.next())
            say(QStringLiteral("%1/%2: %3").arg(rows.text(0), rows.text(1), rows.text(2)));
    }

    qint64 expectedTotal = 0, foundTotal = 0, rightTotal = 0;
    std::map<QString, QStringList> misses; // per PDF
    QStringList sorted(queries.begin(), queries.end());
    sorted.sort();
    for (const QString &typed : sorted) {
        PageSet expected;
        for (const qint64 book : books)
            for (const int page : holders[sameWordKey(typed)])
                expected.insert({book, page});
        PageSet found;
        const SearchQuery query = SearchQuery::fromString(typed);
        const QVector<SearchHit> hits = FullTextSearch(*db, query.matchExpression()).hits().value();
        for (const SearchHit &hit : hits)
            found.insert({hit.bookId, hit.pageNo});
        qint64 right = 0;
        for (const auto &hit : found) {
            if (expected.count(hit)) {
                ++right;
            } else {
                misses[args.at(int(hit.first - 1))].append(
                    QStringLiteral("%1: extra page %2").arg(typed).arg(hit.second));
            }
        }
        for (const auto &page : expected)
            if (!found.count(page))
                misses[args.at(int(page.first - 1))].append(
                    QStringLiteral("%1: missed page %2").arg(typed).arg(page.second));
        expectedTotal += qint64(expected.size());
        foundTotal += qint64(found.size());
        rightTotal += right;
    }

    const double recall = expectedTotal ? 100.0 * double(rightTotal) / double(expectedTotal) : 100.0;
    const double precision = foundTotal ? 100.0 * double(rightTotal) / double(foundTotal) : 100.0;
    for (const auto &[pdf, lines] : misses) {
        say(QStringLiteral("%1: %2 faults").arg(QFileInfo(pdf).fileName()).arg(lines.size()));
        for (const QString &line : lines.mid(0, 40))
            say(QStringLiteral("  ") + line);
    }
    say(QStringLiteral("%1 PDFs, %2 pages each, %3 typed words: %4 pages to find, %5 found, %6 right")
            .arg(books.size()).arg(pages.size()).arg(sorted.size())
            .arg(expectedTotal).arg(foundTotal).arg(rightTotal));
    say(QStringLiteral("recall %1 %  precision %2 %  (goal: at least 99.5 % and 99 %)")
            .arg(recall, 0, 'f', 2).arg(precision, 0, 'f', 2));
    return goal && (recall < 99.5 || precision < 99.0) ? 1 : 0;
}
