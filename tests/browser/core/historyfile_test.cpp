#include "browser/core/historyfile.h"
#include "data/ruvoerror.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray utf16le(const QString &text)
{
    QByteArray bytes;
    for (QChar unit : text) {
        bytes.append(char(unit.unicode() & 0xff));
        bytes.append(char(unit.unicode() >> 8));
    }
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(HistoryFile, SameTextTwiceKeepsOneLineAtTheTop)
{
    QTemporaryDir home;
    const HistoryFile history(home.filePath(QStringLiteral("Data/cmbxf.dll")));
    EXPECT_TRUE(history.load().isEmpty());

    history.add(QStringLiteral("قانون"));
    history.add(QStringLiteral("کتاب"));
    history.add(QStringLiteral("قانون"));
    history.add(QString());

    EXPECT_EQ(history.load(), (QStringList{QString(), QStringLiteral("قانون"), QStringLiteral("کتاب")}));
    EXPECT_EQ(readAll(history.path()),
              QByteArray("\xff\xfe", 2) + utf16le(QStringLiteral("\r\nقانون\r\nکتاب\r\n")));
}

TEST(HistoryFile, DecodesLines)
{
    const QByteArray bom("\xff\xfe", 2);
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"empty file", QByteArray(), {}},
        {"byte order mark only", bom, {}},
        {"no byte order mark", utf16le(QStringLiteral("a\r\n")), {}},
        {"big-endian mark", QByteArray("\xfe\xff\x00\x61", 4), {}},
        {"CR LF lines", bom + utf16le(QStringLiteral("a\r\nب\r\n")), {QStringLiteral("a"), QStringLiteral("ب")}},
        {"empty entry", bom + utf16le(QStringLiteral("\r\nx\r\n")), {QString(), QStringLiteral("x")}},
        {"no final line end", bom + utf16le(QStringLiteral("a\r\nb")), {QStringLiteral("a"), QStringLiteral("b")}},
        {"bare LF and CR", bom + utf16le(QStringLiteral("a\nb\rc")), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"odd last byte", bom + utf16le(QStringLiteral("a\r\n")) + 'x', {QStringLiteral("a")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeHistory(c.bytes), c.lines) << c.name;
}

TEST(HistoryFile, AddRule)
{
    const struct
    {
        QStringList before;
        QString text;
        QStringList after;
    } cases[] = {
        {{}, QStringLiteral("a"), {QStringLiteral("a")}},
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QStringLiteral("c"),
         {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}},
        {{QStringLiteral("Ab")}, QStringLiteral("ab"), {QStringLiteral("ab"), QStringLiteral("Ab")}},
        {{QStringLiteral("a")}, QString(), {QString(), QStringLiteral("a")}},
        {{QStringLiteral("a b")}, QStringLiteral("a\r\nb"), {QStringLiteral("a b")}},
    };
    for (const auto &c : cases) {
        QStringList entries = c.before;
        putFirstInHistory(entries, c.text);
        EXPECT_EQ(entries, c.after) << c.text.toStdString();
    }
}

TEST(HistoryFile, UnreadableFileCountsAsEmpty)
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("cmbxs.dll"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain bytes\r\n");
    file.close();

    const HistoryFile history(path);
    EXPECT_TRUE(history.load().isEmpty());
    history.add(QStringLiteral("x"));
    EXPECT_EQ(history.load(), QStringList{QStringLiteral("x")});
}

TEST(HistoryFile, FailedWriteLeavesTheOldFile)
{
    QTemporaryDir home;
    const HistoryFile history(home.filePath(QStringLiteral("cmbxf.dll")));
    history.add(QStringLiteral("old"));
    const QByteArray old = readAll(history.path());

    // A file size limit below the new file's size makes the write itself fail.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(history.add(QString(100, QLatin1Char('n'))), RuvoError);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(readAll(history.path()), old);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("cmbxf.dll")});
}
