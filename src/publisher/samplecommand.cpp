/*
 * Builds a sample library by running two external programs and then calling the publisher's own
 * library functions. makeSampleLibrary checks the target and the sources, sets up two temporary
 * folders and passes them to makeInto. There the preparation script leaves job files for the
 * typesetter and a plan, which readPlan turns into arguments for addPublication. The steps must
 * keep their order, since each works on what earlier ones wrote. A failure found here is thrown as
 * RuvoError, which skips the remaining steps and the final move.
 */
#include "publisher/commands.h"

#include "data/installlayout.h"
#include "data/libraryhome.h"
#include "data/ruvoerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace publisher {

namespace {

// Blocks until the program ends, with no time limit. Its standard output is discarded, while its
// error output passes through to this process's own, so the program's diagnostics stay visible
// beside the short exception text.
void runStep(const QString &program, const QStringList &arguments, const QString &step)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        throw RuvoError(QStringLiteral("%1 نشد: %2 اجرا نشد").arg(step, isolatedPath(program)));
    process.waitForFinished(-1);
    // The exit code has meaning only after a normal exit, so a crash is tested for separately.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw RuvoError(QStringLiteral("%1 نشد (%2)").arg(step, isolatedPath(program)));
}

// The publications of the plan written by the preparation, one a line: META, PDF ("-" when
// there is none) and COVER, separated by tabs, in the order of their keys.
QList<QStringList> readPlan(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw RuvoError(QStringLiteral("فهرست نشریه‌های نمونه خوانده نشد: %1").arg(isolatedPath(path)));
    QList<QStringList> plan;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        // A blank line splits into one empty field and is refused, like a line with too few or too
        // many tabs. An empty file gives an empty plan.
        if (fields.size() != 3)
            throw RuvoError(QStringLiteral("فهرست نشریه‌های نمونه درست نیست: %1").arg(isolatedPath(path)));
        plan << fields;
    }
    return plan;
}

void makeInto(const LibraryHome &home, const QString &sources, const QString &work)
{
    print(QStringLiteral("آماده‌سازی متن‌ها..."));
    runStep(QStringLiteral("python3"), {sources + QStringLiteral("/tools/prepare.py"), sources, work},
            QStringLiteral("آماده‌سازی متن‌های نمونه"));
    QStringList jobs;
    for (const QFileInfo &job : QDir(work + QStringLiteral("/jobs")).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        jobs << job.absoluteFilePath();
    print(QStringLiteral("حروف‌چینی %1 نشریه...").arg(jobs.size()));
    runStep(installlayout::sampleTypesetter(), jobs, QStringLiteral("حروف‌چینی نشریه‌های نمونه"));

    // The library has to exist before the document, the publications and the tree can be put into
    // it.
    createLibrary({home.root()});
    // QFile::copy does not overwrite, so a document already standing at the destination makes this
    // fail too.
    if (!QFile::copy(sources + QStringLiteral("/about/data3.html"), home.aboutDocument()))
        throw RuvoError(QStringLiteral("سند درباره‌ی ناشر نوشته نشد: %1").arg(isolatedPath(home.aboutDocument())));
    for (const QStringList &publication : readPlan(work + QStringLiteral("/plan.tsv"))) {
        QStringList args = {home.root(), QStringLiteral("--meta"), publication.at(0),
                            QStringLiteral("--cover"), publication.at(2)};
        // A plan line of m, -, c gives HOME --meta m --cover c; with p in place of the dash, --pdf
        // p is added.
        if (publication.at(1) != QLatin1String("-"))
            args << QStringLiteral("--pdf") << publication.at(1);
        addPublication(args);
    }
    writeTree({home.root(), sources + QStringLiteral("/subjects.txt")});
}

} // namespace

// sample [HOME]: the sample library, typeset from its sources, in HOME (by default the library
// home of the environment). It is made in a folder beside HOME and moved into place whole, so
// that a failure or an interruption never leaves a half-made library behind.
void makeSampleLibrary(const QStringList &args)
{
    const LibraryHome home(QFileInfo(args.isEmpty() ? LibraryHome::fromEnvironment().root() : args.at(0)).absoluteFilePath());
    const QDir existing(home.root());
    // Hidden and system entries count, so a folder holding just a dot file is refused. A missing
    // or an empty folder is accepted.
    if (existing.exists() && !existing.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        throw RuvoError(QStringLiteral("پوشه‌ی کتابخانه خالی نیست: %1").arg(isolatedPath(home.root())));
    const QString sources = installlayout::sampleSourceFolder();
    if (!QFileInfo::exists(sources + QStringLiteral("/library.json")))
        throw RuvoError(QStringLiteral("منابع کتابخانه‌ی نمونه پیدا نشد: %1").arg(isolatedPath(sources)));

    const QString parent = QFileInfo(home.root()).absolutePath();
    if (!QDir().mkpath(parent))
        throw RuvoError(QStringLiteral("پوشه ساخته نشد: %1").arg(isolatedPath(parent)));
    // Staging lies beside the target so that the last step can be a rename rather than a copy.
    // Both temporary folders are removed by their destructors, also when an exception passes
    // through.
    QTemporaryDir staging(parent + QStringLiteral("/.ruvo-sample-XXXXXX"));
    QTemporaryDir work;
    if (!staging.isValid() || !work.isValid())
        throw RuvoError(QStringLiteral("پوشه‌ی کار ساخته نشد: %1").arg(isolatedPath(parent)));
    // The library is a subfolder of staging, so moving it away leaves the temporary folder itself
    // to its owner.
    const LibraryHome made(staging.path() + QStringLiteral("/library"));
    makeInto(made, sources, work.path());

    // The rename does not replace an existing folder, so an empty one is removed first. rmdir
    // refuses a folder with contents, so files that arrived since the first check are kept and the
    // command fails.
    if (existing.exists() && !QDir().rmdir(home.root()))
        throw RuvoError(QStringLiteral("پوشه‌ی کتابخانه خالی نیست: %1").arg(isolatedPath(home.root())));
    if (!QDir().rename(made.root(), home.root()))
        throw RuvoError(QStringLiteral("کتابخانه در جای خود گذاشته نشد: %1").arg(isolatedPath(home.root())));
    print(QStringLiteral("کتابخانه‌ی نمونه آماده است: %1").arg(home.root()));
}

} // namespace publisher
