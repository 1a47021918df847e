/*
 * Checks toStandardQuerySyntax, which turns full-text queries of SQLite's enhanced syntax, with
 * AND and brackets, into the standard syntax, which has neither. The first tests compare the
 * written text, or expect a RuvoError for input that is malformed or would grow too large. The
 * fixture at the end compares meaning instead: it runs the original queries in one engine and
 * their translations in another, over the same rows, and expects the same row numbers.
 */
#include "data/ftsquerysyntax.h"
#include "data/librarydatabase.h"
#include "data/ruvoerror.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Given to the translation so that it can tell a column filter such as content:law from two words
// around a colon.
const QStringList kColumns = {QStringLiteral("bookid"), QStringLiteral("pageno"),
                              QStringLiteral("content")};

} // namespace

TEST(FtsQuerySyntax, WritesTheConjunctiveNormalFormInTheStandardSyntax)
{
    // In the standard syntax a blank means AND and OR binds tighter, so \"law OR rule civil\"
    // reads as (law OR rule) AND civil. An OR of ANDs is therefore multiplied out: (a AND b) OR (c
    // AND d) gives the four groups a c, a d, b c and b d. Repeated words and groups implied by a
    // shorter one drop out: (a AND b) OR a gives the groups a and \"b OR a\", and a alone already
    // implies the second.
    const struct { const char *enhanced; const char *standard; } cases[] = {
        {"law AND civil", "law civil"},
        {"law OR civil", "law OR civil"},
        {"\"civil law\"", "\"civil law\""},
        {"\"contr*\" OR contr*", "\"contr*\" OR contr*"},
        {"(law OR rule) AND civil", "law OR rule civil"},
        {"a AND (b OR c) AND d", "a b OR c d"},
        {"((law))", "law"},
        {"(a AND b) OR (c AND d)", "a OR c a OR d b OR c b OR d"},
        // Implicit AND binds tighter than OR here, unlike in the standard syntax.
        {"a b OR c", "a OR c b OR c"},
        {"(a AND b) OR a", "a"},
        {"a OR b OR a", "a OR b"},
        {"^law OR x", "^law OR x"},
        // Bare text is read one token at a time; separators (also '-') only split words.
        {"x OR a.b", "x OR a x OR b"},
        {"a-b", "a b"},
        // A stretch without a token is skipped up to the next quote or bracket, and a keyword
        // that is not where a node starts is a word; written bare it would be an operator.
        {"* OR and", "\"OR\" and"},
        {"a () b", "a b"},
        {"", ""},
        {"  ()  ", ""},
        {"قانون AND (مدنی OR حقوق)", "قانون مدنی OR حقوق"},
        {"کار OR می\u200cشود", "کار OR می کار OR شود"},
        // Arabic harakat separate words in unicode61 as well.
        {"مَدنی", "م دنی"},
        // Marks alone are an empty token for the engine: no term at all.
        {"a \u0306 b", "a b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toStandardQuerySyntax(text(c.enhanced)).toStdString(), c.standard) << c.enhanced;
}

TEST(FtsQuerySyntax, KeepsColumnFiltersOfTheTablesColumns)
{
    EXPECT_EQ(toStandardQuerySyntax(QStringLiteral("content:law OR x"), kColumns).toStdString(),
              "content:law OR x");
    // Not a column: two tokens side by side, (other AND law) OR x.
    EXPECT_EQ(toStandardQuerySyntax(QStringLiteral("other:law OR x"), kColumns).toStdString(),
              "other OR x law OR x");
}

TEST(FtsQuerySyntax, RefusesWhatTheEnhancedParserRefuses)
{
    // An empty pair of brackets is refused as the operand of a written AND, although \"a () b\"
    // above is accepted and simply loses it.
    const char *const refused[] = {
        "(a", "a)", "a AND", "OR a", "a OR OR b", "a AND ()", "\"a", "a NOT b", "a NEAR/3 b",
    };
    for (const char *expression : refused) {
        try {
            // The result is kept so that the failure message can show what a wrongly accepted
            // expression became.
            const QString standard = toStandardQuerySyntax(text(expression));
            ADD_FAILURE() << expression << " gave " << standard.toStdString();
        } catch (const RuvoError &e) {
            EXPECT_FALSE(e.text().isEmpty());
        }
    }
}

TEST(FtsQuerySyntax, RefusesABlowUpInsteadOfExpandingIt)
{
    QStringList alternatives; // (w0a AND w0b AND w0c) OR ... : 3^30 groups if expanded
    for (int i = 0; i < 30; ++i)
        alternatives.append(QStringLiteral("(w%1a AND w%1b AND w%1c)").arg(i));
    // Nothing to multiply out here: the depth of 300 brackets alone must be refused.
    const QString deep = QString(300, QLatin1Char('(')) + QStringLiteral("law")
                         + QString(300, QLatin1Char(')'));
    // Eight pairs would give 2^8 = 256 groups of eight alternatives, 2048 terms in all.
    const QString wide = QStringLiteral("(a AND b) OR (c AND d) OR (e AND f) OR (g AND h) OR "
                                        "(i AND j) OR (k AND l) OR (m AND n) OR (o AND p)");
    // No OR at all, just length: 5000 words in 10000 characters, then 100000 separators.
    const QString longText = QStringLiteral("w ").repeated(5000) + QString(100000, QLatin1Char('.'));
    for (const QString &expression : {alternatives.join(QLatin1String(" OR ")), deep, wide, longText})
        EXPECT_THROW(toStandardQuerySyntax(expression), RuvoError) << expression.left(60).toStdString();

    // Within the engine's limits the same shape goes through: 2^5 groups of five.
    EXPECT_EQ(toStandardQuerySyntax(wide.left(wide.indexOf(QLatin1String(" OR (k")))).count(
                  QLatin1String(" OR ")),
              32 * 4);
}

// The same rows and queries: enhanced expressions in Debian's plain SQLite (the sqlite3 shell,
// another process, since its library and SQLCipher's export the same symbols) against their
// standard translation in SQLCipher. Every query must find something, and the same rows.
class FtsQueryEquivalence : public ::testing::Test
{
protected:
    using Matches = QMap<int, QSet<qint64>>;

    // A row's number is its position counted from 1, and both engines store it as docid, which
    // makes their results comparable.
    const QStringList rows = {
        text("law civil code"),         text("civil rights and law"),
        text("rule of law"),            text("contract law civil"),
        text("contractor rule"),        text("قانون مدنی ایران"),
        text("قانون اساسی"),            text("حقوق مدنی و قانون"),
        text("alpha beta"),             text("alpha gamma"),
        text("beta delta"),             text("می شود کار"),
        text("کار"),                    text("or and not"),
        text("law"),                    text("civil law text"),
    };
    // Queries are numbered from 1 too, and that number is the key in Matches.
    const QStringList queries = {
        text("law AND civil"),
        text("law OR civil"),
        text("\"civil law\""),
        text("\"contr*\""),
        text("(law OR rule) AND civil"),
        text("(law AND civil) OR (rule AND contractor)"),
        text("(law AND civil) OR law"),
        text("قانون AND (مدنی OR اساسی)"),
        text("(قانون OR حقوق) AND مدنی"),
        text("gamma OR alpha.beta"),
        text("کار OR می\u200cشود"),
        text("contractor OR civil rights"),
        text("* OR and"),
        text("civil () code"),
        text("((law)) AND \"contr*\""),
        text("^law"),
        text("(alpha OR delta) AND (beta OR gamma)"),
        text("content:rule OR gamma"),
    };

    // Passes rows and queries to the shell as files and the statements through its standard input,
    // then reads lines of the form query|docid. The first query, for example, finds rows 1, 2, 4
    // and 16 and prints 1|1, 1|2, 1|4 and 1|16.
    Matches runEnhancedInPlainSqlite()
    {
        QTemporaryDir dir;
        // The shell's ascii mode separates fields by 0x1f and records by 0x1e, so quotes and
        // blanks in the values need no escaping. Each file is closed when the lambda returns,
        // before the shell reads it.
        auto writeRecords = [&dir](const QString &name, const QStringList &values) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            for (int i = 0; i < values.size(); ++i)
                file.write(QByteArray::number(i + 1) + '\x1f' + values.at(i).toUtf8() + '\x1e');
        };
        writeRecords(QStringLiteral("rows.txt"), rows);
        writeRecords(QStringLiteral("queries.txt"), queries);

        // The first line of output tells whether the shell was built with the enhanced syntax;
        // without it the comparison would prove nothing. List mode is set after the imports, as it
        // gives the | that the parsing below splits at.
        QString script = QStringLiteral(
            "SELECT 'parentheses', sqlite_compileoption_used('ENABLE_FTS3_PARENTHESIS');\n"
            "CREATE VIRTUAL TABLE t USING fts4(content, tokenize=unicode61);\n"
            "CREATE TABLE r(id INTEGER, content TEXT);\n"
            "CREATE TABLE q(id INTEGER, expr TEXT);\n"
            ".mode ascii\n.import rows.txt r\n.import queries.txt q\n"
            "INSERT INTO t(docid, content) SELECT id, content FROM r;\n"
            ".mode list\n");
        // The expression is looked up by its number, so its quotes never become part of the SQL
        // text.
        for (int i = 1; i <= queries.size(); ++i)
            script += QStringLiteral(
                "SELECT %1, docid FROM t WHERE t MATCH (SELECT expr FROM q WHERE id = %1);\n")
                          .arg(i);

        QProcess shell;
        shell.setWorkingDirectory(dir.path());
        shell.start(m_shell, {QStringLiteral(":memory:")});
        shell.write(script.toUtf8());
        // The end of input is what makes the shell quit; without it the wait would run into its
        // time limit.
        shell.closeWriteChannel();
        EXPECT_TRUE(shell.waitForFinished(10000));
        // A statement that fails is reported here, and not in the list of matches.
        EXPECT_EQ(shell.readAllStandardError(), QByteArray());

        Matches matches;
        const QList<QByteArray> lines = shell.readAllStandardOutput().split('\n');
        EXPECT_EQ(lines.value(0), QByteArray("parentheses|1")) << "the shell lacks brackets";
        // The first line was the build option, and the empty piece after the last line break has
        // one field and is passed over.
        for (const QByteArray &line : lines.mid(1)) {
            const QList<QByteArray> fields = line.split('|');
            if (fields.size() == 2)
                matches[fields[0].toInt()].insert(fields[1].toLongLong());
        }
        return matches;
    }

    Matches runStandardInSqlCipher()
    {
        QTemporaryDir dir;
        auto db = LibraryDatabase::create(dir.filePath(QStringLiteral("t.cab")),
                                          QStringLiteral("0123456789"));
        // With the enhanced syntax in this engine, the translated text would be read by other
        // precedence rules.
        EXPECT_FALSE(db->hasEnhancedQuerySyntax());
        db->exec(QStringLiteral("CREATE VIRTUAL TABLE t USING fts4(content, tokenize=unicode61)"));
        for (int i = 0; i < rows.size(); ++i) {
            Statement insert = db->prepare(QStringLiteral("INSERT INTO t(docid, content) VALUES (?, ?)"));
            insert.bindInt(1, i + 1).bindText(2, rows.at(i));
            insert.exec();
        }
        Matches matches;
        for (int i = 0; i < queries.size(); ++i) {
            Statement select = db->prepare(QStringLiteral("SELECT docid FROM t WHERE t MATCH ?"));
            // The column name is passed along, or the filter in content:rule would not be known as
            // one.
            select.bindText(1, toStandardQuerySyntax(queries.at(i), {QStringLiteral("content")}));
            while (select.next())
                matches[i + 1].insert(select.integer(0));
        }
        return matches;
    }

    // Skipping here keeps the test body from running, so m_shell is never empty when the shell is
    // started.
    void SetUp() override
    {
        m_shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (m_shell.isEmpty())
            GTEST_SKIP() << "the sqlite3 shell is not installed (Debian package sqlite3)";
    }

    QString m_shell;
};

TEST_F(FtsQueryEquivalence, StandardTranslationFindsWhatTheEnhancedExpressionFinds)
{
    const Matches enhanced = runEnhancedInPlainSqlite();
    const Matches standard = runStandardInSqlCipher();
    for (int i = 1; i <= queries.size(); ++i) {
        const QString query = queries.at(i - 1);
        // Two empty results would also be equal, so a query that finds nothing must fail by
        // itself.
        EXPECT_FALSE(enhanced.value(i).isEmpty()) << "no row for " << query.toStdString();
        EXPECT_EQ(standard.value(i), enhanced.value(i))
            << query.toStdString() << " -> "
            << toStandardQuerySyntax(query, {QStringLiteral("content")}).toStdString();
    }
}
