/*
 * Checks the find history from the pure functions up to the file on disk. decodeHistory turns
 * bytes into lines and reports whether they were readable, putFirstInHistory applies the ordering
 * rule, and HistoryFile joins both with loading and saving. The file tests work in temporary
 * folders and compare exact bytes, because the encoding of an existing file must survive an
 * addition. The last ones cover damaged files, access modes and a write that fails halfway.
 */
#include "browser/core/historyfile.h"
#include "data/ruvoerror.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <QDir>

namespace {

// Gives the low byte of each code unit first and adds no byte order mark, so callers put the mark
// in front themselves.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes;
    for (QChar unit : text) {
        bytes.append(char(unit.unicode() & 0xff));
        bytes.append(char(unit.unicode() >> 8));
    }
    return bytes;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(HistoryFile, SameTextTwiceKeepsOneLineAtTheTop)
{
    QTemporaryDir home;
    // The Data folder does not exist yet: load() must treat that as an empty history, and the
    // first add() has to create the folder.
    const HistoryFile history(home.filePath(QStringLiteral("Data/cmbxf.dll")));
    EXPECT_TRUE(history.load().isEmpty());

    history.add(QStringLiteral("قانون"));
    history.add(QStringLiteral("کتاب"));
    history.add(QStringLiteral("قانون"));
    // An empty text is an entry too. It becomes an empty first line, which is why the expected
    // bytes have a line end straight after the mark.
    history.add(QString());

    EXPECT_EQ(history.load(), (QStringList{QString(), QStringLiteral("قانون"), QStringLiteral("کتاب")}));
    EXPECT_EQ(readAll(history.path()),
              QByteArray("\xff\xfe", 2) + utf16le(QStringLiteral("\r\nقانون\r\nکتاب\r\n")));
}

// A line end closes an entry and does not begin another, so "a" gives the same list with or
// without a final one. Bare LF and bare CR count as line ends as well, and half a UTF-16 unit at
// the end is dropped.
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
        {"CR LF lines", bom + utf16le(QStringLiteral("a\r\nب\r\n")), {QStringLiteral("a"), QStringLiteral("ب")}},
        {"empty entry", bom + utf16le(QStringLiteral("\r\nx\r\n")), {QString(), QStringLiteral("x")}},
        {"no final line end", bom + utf16le(QStringLiteral("a\r\nb")), {QStringLiteral("a"), QStringLiteral("b")}},
        {"bare LF and CR", bom + utf16le(QStringLiteral("a\nb\rc")), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"odd last byte", bom + utf16le(QStringLiteral("a\r\n")) + 'x', {QStringLiteral("a")}},
        {"UTF-8", QStringLiteral("قانون\r\nb\n").toUtf8(), {QStringLiteral("قانون"), QStringLiteral("b")}},
        {"UTF-8 with its mark", QByteArray("\xef\xbb\xbf") + "a\r\n", {QStringLiteral("a")}},
    };
    for (const auto &c : cases) {
        // Starts at the opposite of the expected value, so the test notices if decodeHistory
        // leaves the flag unset.
        bool readable = false;
        EXPECT_EQ(decodeHistory(c.bytes, &readable), c.lines) << c.name;
        EXPECT_TRUE(readable) << c.name;
    }
    // Neither form: UTF-16 without its mark, a big-endian mark, bytes that are no UTF-8.
    for (const QByteArray &bytes : {utf16le(QStringLiteral("a\r\n")), QByteArray("\xfe\xff\x00\x61", 4),
                                    QByteArray("\xc3\x28 x")}) {
        // The flag is what separates these from an empty history, as both give no lines. UTF-16
        // text without its mark can also pass as UTF-8 with zero bytes between the letters, so
        // valid UTF-8 alone is not enough to be readable.
        bool readable = true;
        EXPECT_TRUE(decodeHistory(bytes, &readable).isEmpty());
        EXPECT_FALSE(readable) << bytes.toHex().toStdString();
    }
}

// An equal entry moves to the top instead of appearing twice, and case counts in the comparison. A
// line break inside the text becomes one space before comparing, so "a\r\nb" matches "a b"; stored
// as it is, it would come back as two entries.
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

// Returns the permission bits with the set-id and sticky bits, or -1 if the file cannot be
// examined.
int fileMode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Replaces the whole content. A failed open is recorded as a fatal failure but leaves just this
// helper, so the calling test carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(HistoryFile, AUtf8HistoryIsReadAndStaysUtf8)
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("cmbxs.dll"));
    writeFile(path, QStringLiteral("قانون\r\nکتاب\r\n").toUtf8());

    const HistoryFile history(path);
    EXPECT_EQ(history.load(), (QStringList{QStringLiteral("قانون"), QStringLiteral("کتاب")}));
    EXPECT_TRUE(history.add(QStringLiteral("x")).isEmpty());
    // The new entry is written as UTF-8 without a mark, so the existing lines are not converted to
    // UTF-16.
    EXPECT_EQ(readAll(path), QStringLiteral("x\r\nقانون\r\nکتاب\r\n").toUtf8());
}

TEST(HistoryFile, AnUnreadableFileIsSetAsideNeverWrittenOver)
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("cmbxs.dll"));
    static const char bytes[] = "\xff\xff\x00\x01 not a history";
    // The bytes contain a zero, so the length must be given; a plain C string would end there. The
    // subtraction leaves out the literal's own terminator.
    const QByteArray damaged(bytes, sizeof bytes - 1);
    writeFile(path, damaged);

    const HistoryFile history(path);
    EXPECT_TRUE(history.load().isEmpty());
    // Loading alone gives an empty list, while adding moves the damaged bytes aside, starts a new
    // history and returns a notice naming the place.
    const QString notice = history.add(QStringLiteral("x"));
    EXPECT_TRUE(notice.contains(path + QStringLiteral(".unreadable"))) << notice.toStdString();
    EXPECT_EQ(readAll(path + QStringLiteral(".unreadable")), damaged);
    EXPECT_EQ(history.load(), QStringList{QStringLiteral("x")});
    EXPECT_TRUE(history.add(QStringLiteral("y")).isEmpty()); // said once

    // A second damaged file does not take the first one's place.
    writeFile(path, damaged + "2");
    // The same object notices the new damage, so add() has to look at the file each time and not
    // rely on what it read earlier.
    EXPECT_FALSE(history.add(QStringLiteral("z")).isEmpty());
    EXPECT_EQ(readAll(path + QStringLiteral(".unreadable")), damaged);
    EXPECT_EQ(readAll(path + QStringLiteral(".unreadable-2")), damaged + "2");
}

// What was searched is the user's own: the history and the folder made for it are private.
TEST(HistoryFile, IsPrivateToItsOwner)
{
    QTemporaryDir home;
    const HistoryFile history(home.filePath(QStringLiteral("Data/cmbxs.dll")));
    history.add(QStringLiteral("x"));
    // Under the common umask 022, default creation would give 0644 for the file and 0755 for the
    // folder, so both modes have to be set on purpose.
    EXPECT_EQ(fileMode(history.path()), 0600);
    EXPECT_EQ(fileMode(home.filePath(QStringLiteral("Data"))), 0700);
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
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that add() can turn into an exception.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The old file takes 12 bytes, while the new one would need 2 + 204 + 10 = 216. Only the soft
    // limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(history.add(QString(100, QLatin1Char('n'))), RuvoError);
    // The limit applies to the whole process, so it is restored before anything else is checked.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(readAll(history.path()), old);
    // No partly written temporary file may be left beside the history.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("cmbxf.dll")});
}
