// Drives the program's installation run without a window, for the crash-safety script and the
// package benchmark:
//   ruvo-install-probe install HOME SERVICE-URL PATH:BOOKID:UPDATENO:FILESIZE:PAGES ...
//       installs the packages as the update dialog does (same run, same thread arrangement) and
//       prints a line per step ("step ..."), one line per package, then the peak memory.
//   ruvo-install-probe check HOME BOOKID:PAGES ...
//       opens the library, runs PRAGMA integrity_check, and checks that every listed
//       publication is either whole (books row with its PDF, title row, page rows, updates row)
//       or wholly absent. Exit 0 when all is well.
//   ruvo-install-probe layers HOME PACKAGE OUTER.zip
//       writes the package's outer archive unscrambled and prints the two archive passwords,
//       so that the benchmark's peer (curl and unzip) can take the same layers apart.
//   ruvo-install-probe count HOME BOOKID ...
//       prints BOOKID:PAGE-ROWS for each, the form that check takes.
#include "data/librarydatabase.h"
#include "data/openlibrary.h"
#include "data/librarysettings.h"
#include "data/ruvoerror.h"
#include "updates/core/bytescrambler.h"
#include "updates/core/installrun.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

qint64 number(LibraryDatabase &db, const QString &sql, qint64 key)
{
    Statement q = db.prepare(sql);
    q.bindInt(1, key);
    return q.next() ? q.integer(0) : -1;
}

int check(const QStringList &args)
{
    const LibraryHome home(args.value(0));
    auto db = openLibrary(home);
    Statement integrity = db->prepare(QStringLiteral("PRAGMA integrity_check"));
    const QString verdict = integrity.next() ? integrity.text(0) : QString();
    if (verdict != QLatin1String("ok")) {
        out() << "integrity: " << verdict << Qt::endl;
        return 1;
    }
    int whole = 0;
    for (const QString &spec : args.mid(1)) {
        const QStringList parts = spec.split(QLatin1Char(':'));
        const qint64 key = parts.value(0).toLongLong();
        const qint64 pages = parts.value(1).toLongLong();
        const qint64 books = number(*db, QStringLiteral("select count(*) from books where idx = ? and length(pdf) > 0"), key);
        const qint64 titles = number(*db, QStringLiteral("select count(*) from tblbooks where bookid = ?"), key);
        const qint64 indexed = number(*db, QStringLiteral("select count(*) from tblpagestext where bookid MATCH ?"), key);
        const qint64 updates = number(*db, QStringLiteral("select count(*) from updates where bookid = ?"), key);
        const bool present = books == 1 && titles == 1 && indexed == pages && updates == 1;
        const bool absent = books == 0 && titles == 0 && indexed == 0 && updates == 0;
        if (!present && !absent) {
            out() << "partial " << key << ": books " << books << ", titles " << titles << ", pages " << indexed
                  << ", updates " << updates << Qt::endl;
            return 1;
        }
        whole += present;
    }
    out() << "ok, " << whole << " of " << args.size() - 1 << " installed" << Qt::endl;
    return 0;
}

int layers(const QStringList &args)
{
    const LibraryHome home(args.value(0));
    const PackageSecrets secrets = PackageSecrets::fromSettings(home.settingsFile());
    QFile in(args.value(1));
    QFile outer(args.value(2));
    if (!in.open(QIODevice::ReadOnly) || !outer.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw RuvoError(QStringLiteral("files"));
    ByteScrambler scrambler(secrets, ByteScrambler::Unscramble);
    for (QByteArray piece = in.read(1 << 20); !piece.isEmpty(); piece = in.read(1 << 20)) {
        scrambler.apply(piece);
        outer.write(piece);
    }
    out() << secrets.outerPassword() << ' ' << secrets.innerPassword() << Qt::endl;
    return 0;
}

int count(const QStringList &args)
{
    auto db = openLibrary(LibraryHome(args.value(0)));
    QStringList specs;
    for (const QString &key : args.mid(1))
        specs << key + QLatin1Char(':')
                + QString::number(number(*db, QStringLiteral("select count(*) from tblpagestext where bookid MATCH ?"),
                                         key.toLongLong()));
    out() << specs.join(QLatin1Char(' ')) << Qt::endl;
    return 0;
}

int install(const QStringList &args)
{
    const LibraryHome home(args.value(0));
    InstallRun::Setup setup;
    setup.service = QUrl(args.value(1));
    setup.databaseFile = home.databaseFile();
    setup.databaseKey = LibrarySettings(home.settingsFile()).databaseKey();
    setup.secrets = PackageSecrets::fromSettings(home.settingsFile());
    setup.workFolder = home.dataFolder();
    QVector<PackageOrder> orders;
    for (const QString &spec : args.mid(2)) {
        const QStringList parts = spec.split(QLatin1Char(':'));
        PackageOrder order;
        order.filepath = parts.value(0);
        order.bookID = parts.value(1).toInt();
        order.updateno = parts.value(2);
        order.filesize = parts.value(3).toLongLong();
        order.pages = parts.value(4).toInt();
        order.booktitle = QStringLiteral("probe %1").arg(order.bookID);
        order.kind = 1;
        orders << order;
    }
    InstallThread thread(setup, orders);
    int failures = 0;
    // One line per step, written at once: the crash-safety script kills at a chosen step.
    QObject::connect(thread.run(), &InstallRun::downloadFinished, qApp, [](int row, int code) {
        out() << "step downloaded " << row << ' ' << code << Qt::endl;
    });
    QObject::connect(thread.run(), &InstallRun::pageIndexed, qApp, [](int row, int page, int pageCount) {
        out() << "step page " << row << ' ' << page << '/' << pageCount << Qt::endl;
    });
    QObject::connect(thread.run(), &InstallRun::packageFinished, qApp,
                     [&](int row, int download, int installed, const QString &detail) {
                         out() << "package " << row << ": download " << download << ", install " << installed
                               << (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')'))
                               << Qt::endl;
                         failures += download != 0 || installed != 0;
                     });
    QObject::connect(thread.run(), &InstallRun::finished, qApp, [&](const QString &broken) {
        if (!broken.isEmpty()) {
            out() << "run ended: " << broken << Qt::endl;
            ++failures;
        }
        qApp->quit();
    });
    thread.start();
    qApp->exec();
    out() << "peak memory: " << peakKilobytes() << " kB" << Qt::endl;
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.value(0) == QLatin1String("install") && args.size() >= 4)
            return install(args.mid(1));
        if (args.value(0) == QLatin1String("check") && args.size() >= 2)
            return check(args.mid(1));
        if (args.value(0) == QLatin1String("layers") && args.size() == 4)
            return layers(args.mid(1));
        if (args.value(0) == QLatin1String("count") && args.size() >= 2)
            return count(args.mid(1));
    } catch (const RuvoError &e) {
        out() << e.text() << Qt::endl;
        return 1;
    }
    std::fputs("usage: ruvo-install-probe install HOME URL PATH:BOOKID:UPDATENO:FILESIZE:PAGES ...\n"
               "       ruvo-install-probe check HOME BOOKID:PAGES ...\n", stderr);
    return 2;
}
