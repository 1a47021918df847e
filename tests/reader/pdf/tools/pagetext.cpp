// Prints the text of every page of a PDF as the program's PDF engine extracts it, digit runs
// in reading order, pages separated by form feeds: the other half of the round-trip checks of
// typeset PDFs (the first half is pdftotext).
//
//   ruvo-page-text PDF
#include "reader/pdf/glyphtext.h"
#include "reader/pdf/pdfdocument.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ruvo-page-text PDF\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QString error;
    const auto document = PdfDocument::fromData(file.readAll(), &error);
    if (!document) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    for (int number = 1; number <= document->pageCount(); ++number) {
        const auto page = document->page(number);
        QString text = page ? page->text(page->bounds()) : QString();
        glyphtext::reverseDigitRuns(text);
        std::fputs(text.toUtf8().constData(), stdout);
        std::fputs("\f", stdout);
    }
    return 0;
}
