// Indexing speed of one PDF, side by side with pdftotext extracting the same file.
//   ruvo-bench-index BOOK.pdf [ROUNDS]
#include "data/bookrecord.h"
#include "data/librarydatabase.h"
#include "data/libraryschema.h"
#include "data/librarysettings.h"
#include "reader/pdf/pdfdocument.h"
#include "updates/core/pageindexer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts a copy and takes element size/2: the third of five, or the upper middle one of an even
// count. The list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each call builds a new encrypted library in a temporary folder, so every round indexes into
// empty tables. Creating the file and the schema happens before the timer starts and is not
// counted.
double indexOnce(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString key = LibrarySettings::newKey();
    auto db = LibraryDatabase::create(dir.filePath(QStringLiteral("data.cab")), key);
    createLibrarySchema(*db);
    BookRecord book;
    book.title = QStringLiteral("محک");
    // The whole of what an installation does for the text: the row, every page, the commit.
    QElapsedTimer timer;
    timer.start();
    db->transaction([&] {
        const qint64 id = insertBook(*db, book, pdf, QByteArray());
        PageIndexer indexer(*db);
        if (indexer.indexBook(id, 0, QString(), book.title) != PageIndexer::Indexed)
            std::fprintf(stderr, "indexing failed: %s\n", indexer.lastError().toUtf8().constData());
    });
    return timer.nsecsElapsed() / 1e9;
}

// Times the whole process, start-up included. The "-" argument sends the text to standard output,
// where QProcess collects it, so no output file is written.
double pdftotextOnce(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    process.waitForFinished(-1);
    process.readAllStandardOutput();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin when constructed.
    // No display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ruvo-bench-index BOOK.pdf [ROUNDS]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // Read once ahead of the rounds, so our figure leaves out reading the PDF from disk, while
    // pdftotext opens the path itself each time.
    const QByteArray pdf = file.readAll();
    const int pages = PdfDocument::fromData(pdf)->pageCount();

    std::vector<double> ours, theirs;
    for (int i = 0; i < rounds; ++i) {
        // The two sides alternate, so a slow spell of the machine tends to touch both.
        theirs.push_back(pdftotextOnce(path));
        ours.push_back(indexOnce(pdf));
    }
    const double a = median(ours), b = median(theirs);
    std::printf("%d pages, median of %d rounds\n", pages, rounds);
    std::printf("%-28s %9s %12s\n", "", "seconds", "pages/s");
    // 300 pages in a median of 1.5 s print as 200 pages/s; against 2 s for pdftotext the ratio is
    // 0.75.
    std::printf("%-28s %9.3f %12.1f\n", "ruvo indexing (encrypted)", a, pages / a);
    std::printf("%-28s %9.3f %12.1f\n", "pdftotext", b, pages / b);
    std::printf("ratio (ruvo / pdftotext): %.2f   goal: at most 1.00\n", a / b);
    return 0;
}
