/*
 * Builds a synthetic encrypted library and picks benchmark queries whose page frequencies are
 * known from the generation itself. A ranked vocabulary feeds a sampler that draws one rank per
 * word. While the pages are written, the generator counts on how many pages each rank occurs, and
 * those counts drive the choice of queries. The word list, the sampler and the count vectors share
 * the rank as index, so their order must not change once sampling starts. The queries go to a
 * tab-separated file in the library home, from which a later run can read them back.
 */
#include "search_bench_library.h"

#include "data/librarydatabase.h"
#include "data/libraryhome.h"
#include "data/libraryschema.h"
#include "data/librarysettings.h"
#include "data/pagerowwriter.h"
#include "data/ruvoerror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// Keeps the file's order, because a word's position becomes its frequency rank. Blank lines and
// lines starting with # take no rank.
QStringList writtenWords(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        throw RuvoError(QStringLiteral("vocabulary not readable: ") + file);
    QStringList words;
    for (const QByteArray &line : in.readAll().split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty() && !word.startsWith(QLatin1Char('#')))
            words.append(word);
    }
    return words;
}

// The words by rank: the written ones, their suffixed forms, then made-up words of two to
// four syllables for the long tail of rare words (names, terms, rare forms).
QStringList rankedVocabulary(const QStringList &written, int size, std::mt19937_64 &rng)
{
    QStringList words;
    QSet<QString> known;
    // Every word enters through here, so ranks stay distinct and the list stops growing at size,
    // even if the written words alone exceed it.
    auto add = [&](const QString &word) {
        if (words.size() < size && !known.contains(word)) {
            known.insert(word);
            words.append(word);
        }
    };
    for (const QString &word : written)
        add(word);
    const char *suffixes[] = {"ها", "های", "ی", "ان", "تر", "ترین", "ش", "شان", "م"};
    // Suffix outside, word inside: every word with the first suffix ranks ahead of any word with
    // the second, so the suffixed forms of one word are spread over the ranks.
    for (const char *suffix : suffixes) {
        for (const QString &word : written)
            add(word + QString::fromUtf8(suffix));
    }
    const QStringList onsets = QString::fromUtf8("ب پ ت ج چ خ د ر ز س ش ف ک گ ل م ن ه ی")
                                   .split(QLatin1Char(' '));
    // The empty entry makes about one syllable in four a bare consonant. With the closing
    // consonant added below, a made-up word has 3 to 9 letters.
    const QStringList vowels = {QString(), QString::fromUtf8("ا"), QString::fromUtf8("و"),
                                QString::fromUtf8("ی")};
    // A repeated word adds nothing, so the loop runs until enough distinct words have turned up,
    // not for a fixed number of rounds.
    while (words.size() < size) {
        QString word;
        const int syllables = 2 + int(rng() % 3);
        for (int i = 0; i < syllables; ++i)
            word += onsets.at(int(rng() % onsets.size())) + vowels.at(int(rng() % vowels.size()));
        word += onsets.at(int(rng() % onsets.size()));
        add(word);
    }
    return words;
}

// Draws word ranks with probability proportional to rank^-exponent.
class ZipfSampler
{
public:
    // Stores running sums of the weights, scaled so that the last is exactly 1. For size 3 and
    // exponent 1 the sums 1, 1.5 and 1.83 become about 0.55, 0.82 and 1.
    ZipfSampler(int size, double exponent) : m_cumulative(size)
    {
        double sum = 0;
        for (int r = 0; r < size; ++r) {
            sum += std::pow(double(r + 1), -exponent);
            m_cumulative[r] = sum;
        }
        for (double &c : m_cumulative)
            c /= sum;
    }
    // Binary search for the first cumulative value not below u: with the sums 0.55, 0.82 and 1, u
    // = 0.6 gives rank 1. Since the last value is 1, the result is a valid rank whenever size is
    // above zero.
    int draw(std::mt19937_64 &rng) const
    {
        const double u = std::uniform_real_distribution<double>(0, 1)(rng);
        return int(std::lower_bound(m_cumulative.begin(), m_cumulative.end(), u)
                   - m_cumulative.begin());
    }

private:
    std::vector<double> m_cumulative;
};

// The rank whose page count is closest to target, among ranks in [from, to), skipping some.
int closest(const std::vector<int> &pageCounts, int target, int from, int to,
            const QSet<int> &skip = {})
{
    int best = -1;
    for (int r = from; r < std::min<int>(to, int(pageCounts.size())); ++r) {
        if (skip.contains(r))
            continue;
        // The strict comparison lets the lower rank win a tie: for counts 90, 60, 40 and target 50
        // the result is rank 1. It stays -1 if the range is empty or wholly skipped.
        if (best < 0 || std::abs(pageCounts[r] - target) < std::abs(pageCounts[best] - target))
            best = r;
    }
    return best;
}

// Targets are shares of the page total, so the queries keep their character at other library
// sizes. With 100000 pages, the "and" words aim at 8000 and 6000 pages, the "or" words at 1500 and
// 1000. Each recorded count belongs to the first word alone, not to the combined result.
QVector<BenchQuery> chooseQueries(const QStringList &words, int writtenCount,
                                  const std::vector<int> &pageCounts, int pages)
{
    auto query = [&](const char *name, const QString &typed, int rank) {
        return BenchQuery{QLatin1String(name), typed, pageCounts[rank]};
    };
    QVector<BenchQuery> queries;
    const int n = int(words.size());

    int rare = -1;
    // The search starts in the less frequent half of the ranks and takes the first word found on 3
    // to 8 pages.
    for (int r = n / 2; r < n && rare < 0; ++r) {
        if (pageCounts[r] >= 3 && pageCounts[r] <= 8)
            rare = r;
    }
    queries.append(query("rare", words.at(rare), rare));

    const int common = closest(pageCounts, pages / 2, 0, n);
    queries.append(query("common", words.at(common), common));

    const int and1 = closest(pageCounts, pages * 8 / 100, 0, n);
    const int and2 = closest(pageCounts, pages * 6 / 100, 0, n, {and1});
    queries.append(query("and", words.at(and1) + QStringLiteral(" & ") + words.at(and2), and1));

    const int or1 = closest(pageCounts, pages * 15 / 1000, 0, n);
    const int or2 = closest(pageCounts, pages / 100, 0, n, {or1});
    queries.append(query("or", words.at(or1) + QStringLiteral(" | ") + words.at(or2), or1));

    // Skipping the common word keeps the phrase from reusing it, although both aim at half the
    // pages.
    const int phrase1 = closest(pageCounts, pages / 2, 0, n, {common});
    const int phrase2 = closest(pageCounts, pages * 4 / 10, 0, n, {common, phrase1});
    queries.append(query("phrase", words.at(phrase1) + QLatin1Char(' ') + words.at(phrase2),
                         phrase1));

    // The prefixes: the two and the three letters that begin the most written words (the
    // made-up rare words would favour starts no reader types).
    for (int letters : {2, 3}) {
        QHash<QString, int> starts;
        for (const QString &word : words.mid(0, writtenCount)) {
            // Words no longer than the prefix don't count, so the star always stands for at least
            // one letter.
            if (word.size() > letters)
                ++starts[word.left(letters)];
        }
        QString best;
        for (auto it = starts.constBegin(); it != starts.constEnd(); ++it) {
            // Equal counts go to the smaller string, because QHash iterates in no fixed order and
            // the choice would otherwise vary between runs.
            if (best.isEmpty() || it.value() > starts.value(best)
                || (it.value() == starts.value(best) && it.key() < best))
                best = it.key();
        }
        // The number stored here counts written words with this start, not pages.
        queries.append(BenchQuery{QStringLiteral("prefix%1").arg(letters), best + QLatin1Char('*'),
                                  starts.value(best)});
    }
    return queries;
}

void writeQueries(const QString &home, const QVector<BenchQuery> &queries)
{
    QFile out(queriesFile(home));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw RuvoError(QStringLiteral("cannot write ") + out.fileName());
    for (const BenchQuery &q : queries)
        out.write((q.name + QLatin1Char('\t') + q.typed + QLatin1Char('\t')
                   + QString::number(q.pageCount) + QLatin1Char('\n'))
                      .toUtf8());
}

} // namespace

QString queriesFile(const QString &home)
{
    return home + QStringLiteral("/bench-queries.tsv");
}

QVector<BenchQuery> readQueries(const QString &home)
{
    QFile in(queriesFile(home));
    if (!in.open(QIODevice::ReadOnly))
        throw RuvoError(QStringLiteral("no queries in ") + home);
    QVector<BenchQuery> queries;
    // The newline after the last record leaves an empty piece, which the three-field test drops
    // along with any other malformed line.
    for (const QByteArray &line : in.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (fields.size() == 3)
            queries.append({fields.at(0), fields.at(1), fields.at(2).toInt()});
    }
    return queries;
}

void generateLibrary(const QString &homePath, const QString &vocabularyFile,
                     const GeneratorSettings &settings)
{
    QElapsedTimer clock;
    clock.start();
    std::mt19937_64 rng(settings.seed);
    // The vocabulary is read before anything is created, so an unreadable file throws without
    // touching the library home.
    const QStringList written = writtenWords(vocabularyFile);
    const QStringList words = rankedVocabulary(written, settings.vocabulary, rng);
    const ZipfSampler sampler(int(words.size()), settings.exponent);

    const LibraryHome home(homePath);
    QDir().mkpath(homePath + QStringLiteral("/data"));
    // The same key goes into the settings file and the database; they have to match for the
    // library to be opened later.
    const QString key = LibrarySettings::newKey();
    LibrarySettings::write(home.settingsFile(), key);
    auto db = LibraryDatabase::create(home.databaseFile(), key);
    createLibrarySchema(*db);
    // Any value but "default", the empty one included, replaces the page tables. This has to come
    // before the first page is written, since dropping them discards their rows.
    if (settings.prefixLengths != QLatin1String("default")) {
        db->exec(QStringLiteral("DROP TABLE tblpagestext"));
        db->exec(QStringLiteral("DROP TABLE tblpageslayout"));
        createPageTextTable(*db, settings.prefixLengths.toLatin1().constData());
    }

    std::vector<int> pageCounts(words.size(), 0);
    // Holds the last page on which each rank was counted, so a word repeated on a page counts
    // once. It starts at -1 because page 0 is a real page.
    std::vector<int> lastPage(words.size(), -1);
    db->transaction([&] {
        Statement book = db->prepare(QStringLiteral("INSERT INTO tblbooks (bookid,title) VALUES (?,?)"));
        PageRowWriter rows(*db);
        qint64 bookId = 0;
        int pageNo = 0, bookPages = 0;
        for (int p = 0; p < settings.pages; ++p) {
            // Both counters start at 0, so the first pass opens book 1. Books are planned with 150
            // to 449 pages; the last one ends wherever the page total does.
            if (pageNo == bookPages) {
                ++bookId;
                pageNo = 0;
                bookPages = 150 + int(rng() % 300);
                // Title words come from ranks 30 to 329, so the vocabulary needs at least 330
                // words. The appended book number keeps titles distinct.
                const QString title = words.at(30 + int(rng() % 300)) + QLatin1Char(' ')
                                      + words.at(30 + int(rng() % 300)) + QLatin1Char(' ')
                                      + QString::number(bookId);
                book.bindInt(1, bookId).bindText(2, title).exec();
                book.reset();
            }
            ++pageNo;
            // The upper limit is exclusive and must exceed the lower one: 180 and 320 give 180 to
            // 319 words.
            const int count = settings.minWordsPerPage
                              + int(rng() % (settings.maxWordsPerPage - settings.minWordsPerPage));
            QString text;
            text.reserve(count * 7);
            for (int i = 0; i < count; ++i) {
                const int rank = sampler.draw(rng);
                if (lastPage[rank] != p) {
                    lastPage[rank] = p;
                    ++pageCounts[rank];
                }
                text += words.at(rank);
                // The full stop takes precedence where both patterns meet, as at i = 90. The
                // numbers inserted below are not part of the page counts.
                text += (i % 13 == 12) ? QStringLiteral(". ")
                                       : (i % 7 == 6 ? QStringLiteral("، ") : QStringLiteral(" "));
                if (i % 41 == 40)
                    text += QString::number(rng() % 2000) + QLatin1Char(' ');
            }
            rows.addPage(bookId, pageNo, text);
            if ((p + 1) % 10000 == 0)
                std::printf("  %d pages, %.0f s\n", p + 1, clock.elapsed() / 1000.0), std::fflush(stdout);
        }
        rows.finish();
    });
    std::printf("  written in %.0f s\n", clock.elapsed() / 1000.0), std::fflush(stdout);
    if (settings.optimize) {
        // This is the full-text table's own command, not a row: naming the table as the column
        // makes SQLite merge the index. It runs after the transaction, when all pages are in.
        db->exec(QStringLiteral("INSERT INTO tblpagestext(tblpagestext) VALUES('optimize')"));
        std::printf("  merged in %.0f s\n", clock.elapsed() / 1000.0), std::fflush(stdout);
    }
    writeQueries(homePath, chooseQueries(words, int(written.size()), pageCounts, settings.pages));
    std::printf("generated %d pages, %lld words in the vocabulary, in %.0f s\n", settings.pages,
                qint64(words.size()), clock.elapsed() / 1000.0);
}
