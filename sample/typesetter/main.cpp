// ruvo-sample-typeset JOB.json...
// Typesets the sample library's publications: for each job file, the PDF of its text (when it
// has one) and its JPEG cover. Runs offscreen; exits non-zero on the first failure.
#include "coverpainter.h"
#include "fonts.h"
#include "job.h"
#include "markup.h"
#include "papersizes.h"
#include "typesetter.h"

#include <QFile>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

static QString readUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
    return QString::fromUtf8(file.readAll());
}

static void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
}

// Qt's start-up remarks (runtime folders and the like) are noise here; failures are reported by
// the exceptions below.
static void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

static void run(const QString &jobPath)
{
    const Job job = readJob(jobPath);
    const PageStyle style = pageStyleFor(paperSizeMm(job.publication.size), job.publication.kind,
                                           job.cover.hue);
    if (!job.sourcePath.isEmpty()) {
        const QVector<Block> blocks = parseMarkup(readUtf8(job.sourcePath));
        writeFile(job.pdfPath, typesetPdf(job.publication, style, blocks, job.furniture));
    }
    writeFile(job.coverPath, paintCoverJpeg(job.publication, job.cover));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietQtMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The PDF writer walks hash tables (fonts, objects); a fixed seed keeps its output the
    // same from run to run.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    const QStringList jobs = app.arguments().mid(1);
    if (jobs.isEmpty()) {
        std::fprintf(stderr, "usage: ruvo-sample-typeset JOB.json...\n");
        return 2;
    }
    try {
        fonts::requireInstalled();
        for (const QString &job : jobs)
            run(job);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "ruvo-sample-typeset: %s\n", error.what());
        return 1;
    }
    return 0;
}
