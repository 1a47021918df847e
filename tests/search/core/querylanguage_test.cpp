#include "search/core/querylanguage.h"

#include <gtest/gtest.h>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

std::string expressionOf(const char *typed)
{
    return SearchQuery::fromString(text(typed)).matchExpression().toStdString();
}

} // namespace

TEST(QueryLanguage, WorkedExamples)
{
    const struct { const char *typed; const char *expression; bool runs; } cases[] = {
        {"law & civil", "law AND civil", true},
        {"law | civil", "law OR civil", true},
        {"civil law", "\"civil law\"", true},
        {"contr*", "\"contr*\"", true},
        {"(law | rule) & civil", "(law OR rule) AND civil", true},
        {"a & (b | c)) & d", "a AND (b OR c) AND d", true},
        {"((law", "((law))", true},
        {"(a & b", "(a AND b)", true},
        {"law (civil", "law OR civil", true},
        {"a (b) c", "a OR b OR c", true},
        {"& law", "law", true},
        {"law & & civil", "law AND civil", true},
        {"law & (", "law", true},
        {"(", "", false},
        {"*", "", false},
        // Words with no letter or digit go before the clean-up: beside an operator they left
        // an expression the engine rejects as malformed.
        {"t&'", "t", true},
        {"کتاب|؟", "کتاب", true},
        {"(' | law) & ...", "law", true},
        {"' & ؟", "", false},
        // Persian words behave alike.
        {"قانون & (مدنی | تجارت)", "قانون AND (مدنی OR تجارت)", true},
        {"قانون مدنی", "\"قانون مدنی\"", true},
        {"bookid:1", "\"bookid 1\"", true},
        {"NOT | civil", "\"NOT\" OR civil", true},
        {"NEAR/3", "\"NEAR/3\"", true},
        {"say \"hi\"", "\"say hi\"", true},
        {"^law", "\" law\"", true},
    };
    for (const auto &c : cases) {
        const SearchQuery query = SearchQuery::fromString(text(c.typed));
        EXPECT_EQ(query.matchExpression().toStdString(), c.expression) << c.typed;
        EXPECT_EQ(query.isRunnable(), c.runs) << c.typed;
    }
}

TEST(QueryLanguage, EdgeCases)
{
    const struct { const char *typed; const char *expression; } cases[] = {
        // Spaces only, or operators only: nothing to search.
        {"   ", ""},
        {"()", ""},
        {"&", ""},
        {"|", ""},
        {"((", ""},
        // Each missing ")" is its own token: two unclosed brackets before a word.
        {"((a & b", "((a AND b))"},
        // A leading or trailing operator goes; a doubled one keeps its first occurrence.
        {"| a |", "a"},
        {"a | | b", "a OR b"},
        // Inner spaces stay as typed; the ends are trimmed of tabs and spaces alike.
        {" \tcivil   law\t ", "\"civil   law\""},
        // An operator or "(" left last by a removal goes too, and is not closed.
        {"a | ((", "a"},
        {"a & ( ( )", "a"},
        {"(a) (b)", "(a OR b)"},
        {"a&b|c", "a AND b OR c"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(expressionOf(c.typed), c.expression) << c.typed;
}

TEST(QueryLanguage, PassesSeparately)
{
    const QStringList tokens = tokenizeQuery(text(" a b(c*|"));
    EXPECT_EQ(tokens, (QStringList{text("a b"), text("("), text("c*"), text("|")}));

    const CleanedTokens cleaned = cleanTokens(tokens);
    EXPECT_EQ(cleaned.tokens, (QStringList{text("a b"), text("c*")}));
    EXPECT_EQ(cleaned.bracketsToClose, 0);
    EXPECT_EQ(buildMatchExpression(cleaned.tokens, 0).toStdString(), "\"a b\" OR \"c*\"");

    const CleanedTokens open = cleanTokens(tokenizeQuery(text("((x")));
    EXPECT_EQ(open.bracketsToClose, 2);
}

TEST(QueryLanguage, BlankAndRefusedQueries)
{
    EXPECT_TRUE(SearchQuery::fromString(QString()).isBlank());
    EXPECT_FALSE(SearchQuery::fromString(QString()).isRunnable());
    // Not blank: the reader window keeps its (empty) expression as the last one.
    const SearchQuery spaces = SearchQuery::fromString(text("  "));
    EXPECT_FALSE(spaces.isBlank());
    EXPECT_FALSE(spaces.isRunnable());
    EXPECT_EQ(spaces.typedText().toStdString(), "  ");
}

TEST(QueryLanguage, TypedDigitsBecomeAscii)
{
    // Persian digits as a Persian keyboard types them; letters stay.
    const SearchQuery query = SearchQuery::fromString(text("ماده۱۰ | ۲۰*"));
    // Where Persian letters meet digits the index has two words, and so has the query.
    EXPECT_EQ(query.matchExpression().toStdString(), "\"ماده 10\" OR \"20*\"");
    EXPECT_EQ(query.typedText(), text("ماده۱۰ | ۲۰*"));
}

TEST(QueryLanguage, OperatorButtons)
{
    const struct
    {
        const char *text;
        int start, length;
        char op;
        const char *result;
        int cursor;
    } cases[] = {
        {"", 0, 0, '|', "|", 1},
        {"law civil", 3, 0, '&', "law& civil", 4},        // at the caret
        {"law civil", 0, 3, '(', "law( civil", 4},        // after the selection
        {"law civil", 4, 5, ')', "law civil)", 10},       // a selection to the end
        {"قانون مدنی", 5, 0, '|', "قانون| مدنی", 6},
    };
    for (const auto &c : cases) {
        const OperatorInsertion inserted =
            insertOperator(text(c.text), c.start, c.length, QLatin1Char(c.op));
        EXPECT_EQ(inserted.text.toStdString(), c.result) << c.text << " " << c.start;
        EXPECT_EQ(inserted.cursorPosition, c.cursor) << c.text << " " << c.start;
    }
}
