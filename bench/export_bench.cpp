// Exporting a long note: our RTF and plain text, our DOCX (RTF, then LibreOffice), and the
// printed layout, side by side with LibreOffice converting the same RTF on its own.
//   ruvo-bench-export [PAGES] [ROUNDS]
#include "notes/core/noteexportformat.h"
#include "notes/core/noteprintlayout.h"
#include "notes/core/notertfwriter.h"
#include "notes/core/officeconverter.h"
#include "notes/core/plaintextwriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Sorts its own copy, so the caller's order is kept. Element size/2 is the middle one of three,
// and the upper middle of four, with no averaging. It needs at least one value, which main ensures
// by raising the rounds to 1 or more.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the work once a round under a fresh timer and answers the median in milliseconds. No
// warm-up round is dropped, so the first run counts like the others.
double timed(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

// The text and styling depend on n alone, so equal counts build equal notes. Paragraph 20 is
// justified and gets both the coloured bold run and a footnote; paragraph 10 gets the footnote
// without the bold run.
NoteParagraph paragraph(int n, const NoteCharFormat &format)
{
    NoteParagraph p;
    p.format = defaultNoteParagraphFormat();
    p.format.alignment = n % 5 == 0 ? NoteAlignment::Justify : NoteAlignment::Right;
    p.items.push_back(NoteItem::textRun(
        QStringLiteral("بند %1: کتابخانه الکترونیکی برای خواندن و جستجوی متن کتاب‌ها، نوشتن "
                       "یادداشت با پانوشت‌های درست و چاپ آن با سرصفحه در هر برگ. ")
            .arg(n),
        format));
    if (n % 4 == 0) {
        NoteCharFormat bold = format;
        bold.bold = true;
        bold.color = 0x1f5c5e;
        p.items.push_back(NoteItem::textRun(QStringLiteral("سخن پررنگ و رنگی"), bold));
    }
    // Only the footnote's number is superscript; the footnote's own text keeps the base format.
    // Paragraph 250 cites volume 3 (250 / 100 + 1), page 250.
    if (n % 10 == 0) {
        NoteCharFormat number = format;
        number.superscript = true;
        NoteParagraph own;
        own.format = defaultNoteParagraphFormat();
        own.items.push_back(NoteItem::textRun(
            QStringLiteral(". کتاب نمونه، جلد %1، ص %2.").arg(n / 100 + 1).arg(n % 300), format));
        p.items.push_back(NoteItem::newFootnote(number, {own}));
    }
    return p;
}

// A note that prints on about the pages asked for: paragraphs in the number a sample says one
// page holds, corrected once by the pages that number gives (a layout of a long note takes a
// while, so there is no search).
NoteDocument longNote(int pages, QPdfWriter *device)
{
    const NoteCharFormat format = defaultNoteCharFormat();
    auto noteOf = [&](int paragraphs) {
        NoteDocument note;
        for (int n = 1; n <= paragraphs; ++n)
            note.paragraphs.push_back(paragraph(n, format));
        return note;
    };
    // Pages are counted against the device, so its page size, margins and resolution must be set
    // before longNote is called.
    auto pagesOf = [&](int paragraphs) {
        return NotePrintLayout(noteOf(paragraphs), notertf::pageHeaderLine(), device).pageCount();
    };
    const int sample = 400;
    // For 200 pages, if the 400 sample paragraphs fill 50 pages, the first guess is 1600; if those
    // fill 205, the second line lowers it to 1560. Working in double keeps the fraction until the
    // final cut to int, and the floor of 1 keeps the note from being empty.
    int paragraphs = std::max(1, int(double(sample) * pages / pagesOf(sample)));
    paragraphs = std::max(1, int(double(paragraphs) * pages / pagesOf(paragraphs)));
    return noteOf(paragraphs);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1; the defaults of 200 and 3 apply
    // only when the argument is left out.
    const int pages = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QTemporaryDir dir;
    // Serves as the measuring device for the layouts; nothing is painted on it here.
    QPdfWriter writer(dir.filePath(QStringLiteral("layout.pdf")));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    writer.setResolution(1200);
    const NoteDocument note = longNote(pages, &writer);
    std::printf("note: %d pages printed, %zu paragraphs\n",
                NotePrintLayout(note, notertf::pageHeaderLine(), &writer).pageCount(),
                note.paragraphs.size());

    QByteArray rtf;
    // The bytes of the last round stay in rtf, for the size printed below and for the file
    // LibreOffice converts.
    const double rtfMs = timed(rounds, [&] { rtf = notertf::write(note); });
    const double textMs = timed(rounds, [&] { plaintext::noteFile(note); });
    // Builds a new layout every round, so no round can reuse the pages of an earlier one.
    const double layoutMs = timed(rounds, [&] {
        NotePrintLayout(note, notertf::pageHeaderLine(), &writer).pageCount();
    });
    // Printing: the layout and every page painted into a PDF file, as a printer is fed.
    const QString printedPath = dir.filePath(QStringLiteral("printed.pdf"));
    int printedPages = 0;
    const double printMs = timed(rounds, [&] {
        // Declared before the layout that holds a pointer to it, so it is destroyed after that
        // layout. Each round writes the same path again, and the size reported later is that of
        // the last round.
        QPdfWriter printed(printedPath);
        // Taking over page layout and resolution gives the same page breaks as in the layout
        // figure above.
        printed.setPageLayout(writer.pageLayout());
        printed.setResolution(writer.resolution());
        const NotePrintLayout layout(note, notertf::pageHeaderLine(), &printed);
        printedPages = layout.pageCount();
        layout.print(&printed, 1, printedPages);
    });
    std::printf("ours  RTF       %9.1f ms  (%lld bytes)\n", rtfMs, (long long)rtf.size());
    std::printf("ours  text      %9.1f ms\n", textMs);
    std::printf("ours  print layout %6.1f ms\n", layoutMs);
    std::printf("ours  print to PDF %6.1f ms  (%d pages, %lld bytes)\n", printMs, printedPages,
                (long long)QFile(printedPath).size());

    const QString office = OfficeConverter::findProgram();
    if (office.isEmpty()) {
        std::printf("LibreOffice not found: the DOCX figures are left out\n");
        return 0;
    }
    const QString profile = dir.filePath(QStringLiteral("profile"));
    const QString rtfPath = dir.filePath(QStringLiteral("note.rtf"));
    QFile file(rtfPath);
    file.open(QIODevice::WriteOnly);
    file.write(rtf);
    // Closing flushes the buffered bytes, so that the LibreOffice process finds the whole note on
    // disk.
    file.close();
    // Each call starts a new process and waits for it without a time limit, so program start-up is
    // part of the figure. The profile option takes a URL, hence the conversion from a local path.
    auto bareOffice = [&] {
        QProcess soffice;
        soffice.start(office, {QStringLiteral("-env:UserInstallation=")
                                   + QUrl::fromLocalFile(profile).toString(),
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                               QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("--outdir"),
                               dir.filePath(QStringLiteral("bare")), rtfPath});
        soffice.waitForFinished(-1);
    };
    bareOffice(); // makes the profile, which both sides then share
    const OfficeConverter converter(office, profile);
    const QString docx = dir.filePath(QStringLiteral("ours.docx"));
    // Writing the RTF is inside the timed work here, while the bare run starts from the finished
    // note.rtf.
    const double oursDocx = timed(rounds, [&] {
        converter.convert(notertf::write(note), docx, noteexport::Format::Docx);
    });
    const double bareDocx = timed(rounds, bareOffice);
    std::printf("ours  DOCX (RTF + LibreOffice + atomic write) %9.1f ms  (%lld bytes)\n", oursDocx,
                (long long)QFile(docx).size());
    std::printf("peer  LibreOffice RTF -> DOCX alone           %9.1f ms\n", bareDocx);
    return 0;
}
