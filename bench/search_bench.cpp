// Full-text search on a generated library (100,000 or 1,000,000 pages): the whole search of the
// search panel (query typed to grid filled, through the panel itself) side by side with the bare
// statement run by the sqlcipher shell on the same file; half a million hits in the grid and the
// tree; the index's size per page.
//
//   ruvo-bench-search generate HOME VOCABULARY [PAGES] [--prefix LENGTHS] [--no-optimize]
//   ruvo-bench-search measure HOME [ROUNDS] [--shell-rounds N] [QUERY NAME...]
//
// The bare statement reads and sorts every matching row: on a million pages one run takes
// minutes, so --shell-rounds runs it in the first N rounds only (0: not at all).
#include "search_bench_library.h"

#include "data/ftsquerysyntax.h"
#include "data/librarydatabase.h"
#include "data/libraryhome.h"
#include "data/librarysettings.h"
#include "data/ruvoerror.h"
#include "library/core/library.h"
#include "search/core/fulltextsearch.h"
#include "search/core/resulttreemodel.h"
#include "search/core/querylanguage.h"
#include "search/core/searchresultmodel.h"
#include "search/searchpanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The statement of search/core/fulltextsearch.cpp, with the expression written in.
const char kHitsSql[] =
    "select CAST(a.bookid as INT) bookid,CAST(a.pageno as INT) pageno,b.title,a.docid"
    " from tblpagestext a inner join tblbooks b on a.bookid=b.bookid "
    " WHERE content MATCH '%1' order by b.title ";

struct Figures
{
    double median = 0;
    double p95 = 0;
};

Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * (ms.size() - 1) + 0.5))]; };
    return {at(0.5), at(0.95)};
}

QString engineExpression(const QString &typed)
{
    return toStandardQuerySyntax(SearchQuery::fromString(typed).matchExpression(),
                                 {QStringLiteral("bookid"), QStringLiteral("pageno"),
                                  QStringLiteral("content")});
}

// Waits for the panel's answer to the search just started; false when it failed.
bool awaitResults(SearchPanel &panel)
{
    QEventLoop loop;
    bool shown = false;
    const auto a = QObject::connect(&panel, &SearchPanel::resultsShown, &loop, [&] {
        shown = true;
        loop.quit();
    });
    const auto b = QObject::connect(&panel, &SearchPanel::searchFailed, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(a);
    QObject::disconnect(b);
    return shown;
}

struct WholeSearch
{
    std::vector<double> grid;    // click to grid painted
    std::vector<double> context; // grid painted to the first hit's context shown
    int hits = 0;
};

// The panel's whole search: from the click on the search button to the grid painted (or the
// tree, when it is the view shown).
WholeSearch wholeSearch(SearchPanel &panel, const QString &typed, int rounds, bool warmUp = true)
{
    auto *box = panel.findChild<QLineEdit *>(QStringLiteral("tSearch"));
    auto *grid = panel.findChild<QTableView *>(QStringLiteral("SGrid"));
    auto *tree = panel.findChild<QTreeView *>(QStringLiteral("xtree"));
    QObject *button = panel.findChild<QObject *>(QStringLiteral("btnDBSearch"));
    auto *context = panel.findChild<QTextEdit *>(QStringLiteral("rv"));
    box->setText(typed);
    WholeSearch result;
    QElapsedTimer clock;
    QEventLoop contextLoop;
    qint64 contextShown = -1;
    const auto watch = QObject::connect(context, &QTextEdit::textChanged, [&] {
        if (contextShown < 0 && !context->toPlainText().isEmpty()) {
            contextShown = clock.nsecsElapsed();
            contextLoop.quit();
        }
    });
    for (int round = warmUp ? -1 : 0; round < rounds; ++round) { // round -1 warms the caches
        context->clear();
        contextShown = -1;
        clock.start();
        QMetaObject::invokeMethod(button, "clicked");
        if (!awaitResults(panel))
            throw RuvoError(QStringLiteral("search failed: ") + typed);
        (tree->isVisible() ? tree->viewport() : grid->viewport())->repaint();
        const qint64 painted = clock.nsecsElapsed();
        if (contextShown < 0)
            contextLoop.exec();
        if (round >= 0) {
            result.grid.push_back(painted / 1e6);
            result.context.push_back(std::max<qint64>(0, contextShown - painted) / 1e6);
        }
    }
    QObject::disconnect(watch);
    result.hits = grid->model()->rowCount();
    return result;
}

// The same statement in this process, on the calling thread: what the worker spends.
std::vector<double> queryInProcess(const LibraryDatabase &db, const QString &typed, int rounds,
                                   bool warmUp = true)
{
    const QString expression = SearchQuery::fromString(typed).matchExpression();
    std::vector<double> ms;
    for (int round = warmUp ? -1 : 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        FullTextSearch(db, expression).hits();
        if (round >= 0)
            ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    return ms;
}

// Runs statements in the sqlcipher shell with its timer on and answers the times of each, in
// order (the shell reports whole milliseconds).
std::vector<double> shellTimes(const QString &databaseFile, const QString &key,
                               const QStringList &statements)
{
    QString script = QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\n"
                                    "select count(*) from sqlite_master;\n.timer on\n"
                                    ".output /dev/null\n")
                         .arg(key);
    for (const QString &statement : statements)
        script += statement + QStringLiteral(";\n");
    QProcess shell;
    shell.start(QStringLiteral("sqlcipher"), {databaseFile});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    std::vector<double> ms;
    static const QRegularExpression runTime(QStringLiteral("Run Time: real ([0-9.]+)"));
    auto it = runTime.globalMatch(QString::fromUtf8(shell.readAllStandardOutput()));
    while (it.hasNext())
        ms.push_back(it.next().captured(1).toDouble() * 1000);
    if (ms.size() != size_t(statements.size()))
        throw RuvoError(QStringLiteral("sqlcipher: ") + QString::fromUtf8(shell.readAllStandardError()));
    return ms;
}

std::vector<double> bareShellQuery(const QString &databaseFile, const QString &key,
                                   const QString &typed, int rounds, bool snippets = false)
{
    QString sql = QLatin1String(kHitsSql);
    if (snippets)
        sql.replace(QStringLiteral(",a.docid"),
                    QStringLiteral(",snippet(tblpagestext,'b/','b/','...',2,-25) as context"));
    QString literal = engineExpression(typed);
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QStringList statements(rounds + 1, sql.arg(literal));
    std::vector<double> ms = shellTimes(databaseFile, key, statements);
    ms.erase(ms.begin()); // the first run warms the caches, as in the panel
    return ms;
}

// Half a million hits on the window's thread: the grid's model reset and the painted grid, the
// result tree's model, and the grid sorted by title (a click on its header).
struct WindowThreadFigures
{
    std::vector<double> grid, tree, sort;
};

WindowThreadFigures manyHits(SearchPanel &panel, int rows, int rounds)
{
    auto *grid = panel.findChild<QTableView *>(QStringLiteral("SGrid"));
    auto *model = qobject_cast<SearchResultModel *>(grid->model());
    QVector<SearchHit> hits;
    QString title;
    for (int i = 0; i < rows; ++i) {
        if (i % 300 == 0)
            title = QStringLiteral("عنوان کتاب %1").arg(1 + i / 300);
        hits.append({1 + i / 300, 1 + i % 300, title, i + 1});
    }
    ResultTreeModel tree;
    WindowThreadFigures ms;
    for (int round = -1; round < rounds; ++round) {
        model->clear();
        tree.clear();
        QElapsedTimer clock;
        clock.start();
        model->setHits(hits);
        grid->setCurrentIndex(model->index(0, 0));
        grid->viewport()->repaint();
        const qint64 filled = clock.nsecsElapsed();
        tree.setHits(hits);
        const qint64 treeMade = clock.nsecsElapsed();
        model->sort(SearchResultModel::TitleColumn, Qt::DescendingOrder);
        grid->viewport()->repaint();
        const qint64 sorted = clock.nsecsElapsed();
        if (round >= 0) {
            ms.grid.push_back(filled / 1e6);
            ms.tree.push_back((treeMade - filled) / 1e6);
            ms.sort.push_back((sorted - treeMade) / 1e6);
        }
    }
    return ms;
}

void reportIndexSize(const LibraryDatabase &db, const QString &databaseFile)
{
    auto number = [&](const char *sql) {
        Statement query = db.prepare(QLatin1String(sql));
        return query.next() ? query.integer(0) : 0;
    };
    const qint64 pages = number("select count(*) from tblpagestext");
    const qint64 index = number("select sum(length(block)) from tblpagestext_segments")
                         + number("select sum(length(root)) from tblpagestext_segdir");
    const qint64 content = number("select sum(length(cast(c2content as blob))) from tblpagestext_content");
    const qint64 file = QFileInfo(databaseFile).size();
    std::printf("\nIndex size, %lld pages: full-text index %.0f bytes a page, page text %.0f bytes a"
                " page, whole encrypted file %.0f bytes a page (%.0f MB)\n",
                pages, double(index) / pages, double(content) / pages, double(file) / pages,
                file / 1e6);
}

int measure(const QString &homePath, int rounds, int shellRounds, const QStringList &only)
{
    const LibraryHome home(homePath);
    const QString key = LibrarySettings(home.settingsFile()).databaseKey();
    auto db = LibraryDatabase::open(home.databaseFile(), key);
    Library library(*db, home);
    SearchPanel panel(library);
    panel.show();

    std::printf("Search on %s, %d rounds after a warm-up; times in ms (median / 95th percentile)\n\n",
                qPrintable(home.databaseFile()), rounds);
    std::printf("%-7s %8s | %17s | %17s | %7s | %17s | %7s\n", "query", "hits", "whole search",
                "bare, sqlcipher", "speed-up", "in process", "context");
    for (const BenchQuery &query : readQueries(homePath)) {
        if (!only.isEmpty() && !only.contains(query.name))
            continue;
        // The three take turns, round by round, so that a busy moment of the machine falls on
        // all of them alike. The shell starts afresh each round and runs the query twice.
        WholeSearch search;
        std::vector<double> shellMs, inProcessMs;
        for (int round = 0; round < rounds; ++round) {
            const WholeSearch one = wholeSearch(panel, query.typed, 1, round == 0);
            search.grid.push_back(one.grid.front());
            search.context.push_back(one.context.front());
            search.hits = one.hits;
            if (round < shellRounds)
                shellMs.push_back(bareShellQuery(home.databaseFile(), key, query.typed, 1).front());
            inProcessMs.push_back(queryInProcess(*db, query.typed, 1, round == 0).front());
        }
        const Figures whole = figures(search.grid);
        const Figures shell = shellMs.empty() ? Figures{} : figures(shellMs);
        const Figures inProcess = figures(inProcessMs);
        // How many times faster the whole search is than the bare statement.
        const QString ratio = shell.median >= 1 ? QString::number(shell.median / whole.median, 'f', 1)
                                                : QStringLiteral("-");
        std::printf("%-7s %8d | %7.1f / %7.1f | %7.1f / %7.1f | %7s | %7.2f / %7.2f | %7.1f   %s\n",
                    qPrintable(query.name), search.hits, whole.median, whole.p95, shell.median,
                    shell.p95, qPrintable(ratio), inProcess.median, inProcess.p95,
                    figures(search.context).median, query.typed.toUtf8().constData());
    }
    std::printf("(whole search: click to grid painted; context: then to the first hit's context"
                " shown; the shell times whole milliseconds)\n");

    if (!only.isEmpty())
        return 0;
    const WindowThreadFigures many = manyHits(panel, 500000, rounds);
    std::printf("\nHalf a million hits on the window's thread: grid filled and painted %.1f / %.1f ms,"
                " result tree's model %.1f / %.1f ms, grid sorted by title %.0f / %.0f ms\n",
                figures(many.grid).median, figures(many.grid).p95, figures(many.tree).median,
                figures(many.tree).p95, figures(many.sort).median, figures(many.sort).p95);

    // The tree is built at search time when it is the view shown.
    const BenchQuery common = readQueries(homePath).at(1);
    panel.findChild<QRadioButton *>(QStringLiteral("rdoTree"))->click();
    const WholeSearch inTree = wholeSearch(panel, common.typed, 3);
    panel.findChild<QRadioButton *>(QStringLiteral("rdoGrid"))->click();
    const Figures tree = figures(inTree.grid);
    std::printf("Whole search with the tree shown, %s, %d hits: %.0f / %.0f ms\n",
                common.typed.toUtf8().constData(), inTree.hits, tree.median, tree.p95);

    // For comparison: the single statement that makes every row's snippet up front.
    if (shellRounds > 0) {
        const Figures snippets = figures(
            bareShellQuery(home.databaseFile(), key, common.typed, std::min(3, shellRounds), true));
        std::printf("The statement with snippet() on every row, sqlcipher, %s: %.0f / %.0f ms\n",
                    common.typed.toUtf8().constData(), snippets.median, snippets.p95);
    }

    reportIndexSize(*db, home.databaseFile());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is taken
    const QStringList args = app.arguments();
    try {
        if (args.size() >= 4 && args.at(1) == QLatin1String("generate")) {
            GeneratorSettings settings;
            for (int i = 4; i < args.size(); ++i) {
                if (args.at(i) == QLatin1String("--prefix") && i + 1 < args.size())
                    settings.prefixLengths = args.at(++i);
                else if (args.at(i) == QLatin1String("--no-optimize"))
                    settings.optimize = false;
                else
                    settings.pages = args.at(i).toInt();
            }
            generateLibrary(args.at(2), args.at(3), settings);
            return 0;
        }
        if (args.size() >= 3 && args.at(1) == QLatin1String("measure")) {
            const int rounds = args.size() >= 4 ? args.at(3).toInt() : 9;
            QStringList only = args.mid(4);
            int shellRounds = rounds;
            const int option = int(only.indexOf(QStringLiteral("--shell-rounds")));
            if (option >= 0 && option + 1 < only.size()) {
                shellRounds = only.at(option + 1).toInt();
                only.remove(option, 2);
            }
            return measure(args.at(2), rounds, shellRounds, only);
        }
    } catch (const RuvoError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: ruvo-bench-search generate HOME VOCABULARY [PAGES] [--prefix LENGTHS]"
                         " [--no-optimize]\n"
                         "       ruvo-bench-search measure HOME [ROUNDS] [--shell-rounds N] [QUERY NAME...]\n");
    return 2;
}
