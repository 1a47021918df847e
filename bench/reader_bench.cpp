// The page view's speed and memory, side by side with pdftoppm rendering the same page at the
// same resolution.
//   ruvo-bench-reader make-pictures OUT.pdf [MEGABYTES]
//   ruvo-bench-reader measure BOOK.pdf [ROUNDS]
#include "reader/pdf/pdfdocument.h"
#include "reader/pdfview.h"
#include "reader_bench_pdfs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <ctime>
#include <functional>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts its own copy and takes element size/2, the upper middle one of an even count; the list
// must hold at least one value.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Kilobytes of the largest resident set this process has had.
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The kernel's line looks like "VmHWM:   51200 kB": dropping the six-character label and the
    // padding leaves the number as the first word.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The default clock adds up all threads of the process, so work done off the window's thread
// counts too. The thread clock covers the calling thread alone.
double cpuMs(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// User plus system time of the children that have ended and been waited for. A running child adds
// nothing yet, so read this only after waitForFinished.
double childCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One sample; medianOf and the worst-case lambda pick either field through a member pointer.
struct Run
{
    double wallMs = 0;
    double cpuMs = 0;
};

// First and last page are the same number, so a single page is rendered. The final argument is a
// prefix to which pdftoppm adds the page number and extension.
QStringList pdftoppmArguments(const QString &path, int page, double dpi, const QString &outDir)
{
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
            QStringLiteral("-r"), QString::number(dpi, 'f', 3), path, outDir + QStringLiteral("/page")};
}

// pdftoppm rendering one page into a file, from start to exit.
Run pdftoppmOnce(const QString &path, int page, double dpi, const QString &outDir)
{
    // The children's counter grows over the whole life of this process, so one run's share is the
    // difference between two readings.
    const double cpuBefore = childCpuMs();
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), pdftoppmArguments(path, page, dpi, outDir));
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        std::fprintf(stderr, "pdftoppm failed: %s\n", process.readAllStandardError().constData());
    return {msSince(timer), childCpuMs() - cpuBefore};
}

// pdftoppm's peak resident set, as /usr/bin/time reports it; -1 without that tool. (A child of
// this process would count this process's memory from before it started pdftoppm.)
long pdftoppmPeakKilobytes(const QString &path, double dpi, const QString &outDir)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/time"),
                  QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("pdftoppm")}
                      + pdftoppmArguments(path, 1, dpi, outDir));
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    // The tool writes its figure to standard error after the program has ended, so it is the last
    // line, below anything pdftoppm printed there itself.
    const QList<QByteArray> lines = process.readAllStandardError().trimmed().split('\n');
    return lines.isEmpty() ? -1 : lines.last().trimmed().toLong();
}

// Runs the event loop until the renderer has said `signal` and `done` holds.
template <typename Signal>
bool waitFor(PdfView &view, Signal signal, const std::function<bool()> &done)
{
    // Checked before waiting, because the signal may already have been sent and the loop would
    // then sit until the timeout.
    if (done())
        return true;
    QEventLoop loop;
    QObject::connect(&view.renderer(), signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    // Ends the wait after 60 seconds. The result comes from asking done() once more, so a timeout
    // answers false unless the condition holds by then.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

double medianOf(const std::vector<Run> &runs, double Run::*field)
{
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(run.*field);
    return median(values);
}

// The ratio is ours divided by theirs, so a value under 1 means less time or memory than pdftoppm.
void row(const char *what, double ours, double theirs, const char *unit, const char *verdict)
{
    std::printf("  %-36s %9.2f%s %9.2f%s %7.2f  %s\n", what, ours, unit, theirs, unit, ours / theirs, verdict);
}

// The order of the parts matters. Part (a) finds the resolution and page count that the pdftoppm
// runs and part (b) use, and the peak memory is read last, so it covers all the views opened
// before. A file that cannot be opened or a wait that times out ends the run with 1.
int measure(const QString &path, int rounds)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    // The reader page holds the publication in memory before it opens it.
    const QByteArray bytes = file.readAll();
    file.close();
    const QSize viewSize(800, 1000);

    // (a) From opening the bytes to the first page painted.
    std::vector<Run> firstPage;
    double dpi = 0;
    int pageCount = 0;
    for (int round = 0; round < rounds; ++round) {
        // A new view each round carries no rendered pages over. It is shown and its events are
        // handled before the clock starts, so window set-up is not counted.
        PdfView view;
        view.resize(viewSize);
        view.show();
        QCoreApplication::processEvents();
        const double cpuBefore = cpuMs();
        QElapsedTimer timer;
        timer.start();
        std::shared_ptr<PdfDocument> document = PdfDocument::fromData(bytes);
        if (!document) {
            std::fprintf(stderr, "the engine cannot open %s\n", qPrintable(path));
            return 1;
        }
        view.loadDocument(document);
        if (!waitFor(view, &PageRenderer::rendered, [&] { return view.isPageRendered(1); }))
            return 1;
        // repaint() paints before it returns, unlike update(), so the sample ends with the page
        // really drawn.
        view.viewport()->repaint();
        firstPage.push_back({msSince(timer), cpuMs() - cpuBefore});
        // A PDF point is 1/72 inch, so a scale of 1.5 means 108 dpi. pdftoppm gets this value and
        // renders at the same size.
        dpi = 72.0 * view.layout().scale();
        pageCount = view.numPages();
    }
    QTemporaryDir out;
    std::vector<Run> theirFirst;
    for (int round = 0; round < rounds; ++round)
        theirFirst.push_back(pdftoppmOnce(path, 1, dpi, out.path()));

    // (b) Turning to the next page once the view has fetched it ahead.
    std::vector<Run> turns; // processor time of the window's thread alone
    int missed = 0;
    {
        PdfView view;
        view.resize(viewSize);
        view.show();
        QCoreApplication::processEvents();
        view.loadDocument(PdfDocument::fromData(bytes));
        // Five rounds give up to 10 turns, ending on page 11; three rounds still give 8. A shorter
        // document stops at its last page.
        const int last = std::min(pageCount, 1 + std::max(rounds * 2, 8));
        for (int page = 1; page < last; ++page) {
            view.viewport()->repaint();
            QCoreApplication::processEvents(); // the view asks for the neighbours after painting
            // Waiting for an idle renderer lets the fetching ahead finish, so the turn is timed
            // without rendering in the background.
            if (!waitFor(view, &PageRenderer::idle, [&] { return view.renderer().isIdle(); }))
                return 1;
            // Checked before the clock starts: it counts the turns whose target page was still not
            // rendered although the renderer had gone idle.
            missed += !view.isPageRendered(page + 1);
            const double cpuBefore = cpuMs(CLOCK_THREAD_CPUTIME_ID);
            QElapsedTimer timer;
            timer.start();
            view.gotoNextPage();
            view.viewport()->repaint();
            turns.push_back({msSince(timer), cpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore});
        }
    }
    std::vector<Run> theirTurn;
    // Each pdftoppm run starts afresh and renders page 2 from nothing, or page 1 if there is no
    // other.
    for (int round = 0; round < rounds; ++round)
        theirTurn.push_back(pdftoppmOnce(path, std::min(2, pageCount), dpi, out.path()));

    // (c) Peak memory with the document open (this process opened nothing else).
    const double oursMb = peakKilobytes() / 1024.0;
    // Without the time tool the -1 becomes a small negative number, which the test further down
    // turns into "n/a".
    const double theirsMb = pdftoppmPeakKilobytes(path, dpi, out.path()) / 1024.0;
    const double pdfMb = bytes.size() / 1048576.0;

    std::printf("%s: %d pages, %.1f MB; view %dx%d, page at %.1f dpi; median of %d rounds\n", qPrintable(path),
                pageCount, pdfMb, viewSize.width(), viewSize.height(), dpi, rounds);
    std::printf("  %-36s %11s %11s %7s\n", "", "ruvo", "pdftoppm", "ratio");
    const double a = medianOf(firstPage, &Run::wallMs), b = medianOf(theirFirst, &Run::wallMs);
    row("first page painted, wall clock", a, b, "ms", a <= b ? "goal met" : "GOAL MISSED: slower than pdftoppm");
    row("first page painted, processor time", medianOf(firstPage, &Run::cpuMs), medianOf(theirFirst, &Run::cpuMs), "ms", "");
    const auto worst = [&](double Run::*field) {
        double most = 0;
        for (const Run &turn : turns)
            most = std::max(most, turn.*field);
        return most;
    };
    // Judged by the slowest turn and not the median, and one page that was not ready is enough to
    // miss the goal.
    const bool turnsMet = worst(&Run::wallMs) <= 16.0 && missed == 0;
    row("page turn, wall clock (median)", medianOf(turns, &Run::wallMs), medianOf(theirTurn, &Run::wallMs), "ms",
        "pdftoppm: page 2 alone");
    std::printf("  %-36s %9.2fms %11s %7s  %s (%d of %zu turns found the page not ready)\n",
                "page turn, wall clock (worst)", worst(&Run::wallMs), "", "",
                turnsMet ? "goal met: 16 ms" : "GOAL MISSED: 16 ms", missed, turns.size());
    std::printf("  %-36s %9.2fms\n", "page turn, window thread time (worst)", worst(&Run::cpuMs));
    // Below 50 MB no verdict is given. A 100 MB document meets the goal with a peak of up to 250
    // MB.
    const char *memoryVerdict = pdfMb < 50 ? "(the 2.5 x goal is for the large PDF)"
                                : oursMb <= 2.5 * pdfMb ? "goal met: at most 2.5 x the PDF"
                                                        : "GOAL MISSED: over 2.5 x the PDF";
    if (theirsMb > 0)
        row("peak memory", oursMb, theirsMb, "MB", memoryVerdict);
    else
        std::printf("  %-36s %9.2fMB %11s %7s  %s\n", "peak memory", oursMb, "n/a", "", memoryVerdict);
    std::printf("  %-36s %9.2fx\n", "peak memory / PDF size", oursMb / pdfMb);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, since the platform is chosen there; it replaces any
    // value from the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // A missing, unreadable, zero or negative number falls back to the command's default, 100
    // megabytes or 5 rounds, so measure gets at least one round.
    const int number = argc > 3 ? std::atoi(argv[3]) : 0;
    if (command == QLatin1String("make-pictures") && !path.isEmpty())
        return benchpdfs::writePictureBook(path, number > 0 ? number : 100) ? 0 : 1;
    if (command == QLatin1String("measure") && !path.isEmpty())
        return measure(path, number > 0 ? number : 5);
    std::fprintf(stderr, "usage: ruvo-bench-reader make-pictures OUT.pdf [MEGABYTES]\n"
                         "       ruvo-bench-reader measure BOOK.pdf [ROUNDS]\n");
    return 2;
}
