/*
 * Checks when typing in the find box is completed from the history and how tall the history list
 * drops down. InlineCompletion is told of each key before the text change it causes, and that key
 * decides whether the change may be completed. The history is passed in on each call, newest entry
 * first.
 */
#include "browser/core/inlinecompletion.h"

#include <gtest/gtest.h>

namespace {

const QStringList kHistory{QStringLiteral("قانون مدنی"), QStringLiteral("قانون کار"),
                           QStringLiteral("کتاب")};

} // namespace

// Both entries beginning with the word match, and the first in the list wins. Four of its ten
// characters were typed, so the selection starts at 4 and covers the remaining 6, which the next
// typed character replaces.
TEST(InlineCompletion, CompletesToTheNewerEntryWithTheRestSelected)
{
    InlineCompletion completion;
    completion.keyPressed(Qt::Key_unknown);
    const auto result = completion.textChanged(QStringLiteral("قانو"), kHistory);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, QStringLiteral("قانون مدنی"));
    EXPECT_EQ(result->selectionStart, 4);
    EXPECT_EQ(result->selectionLength, 6);
}

// Completing after Backspace would put back the very characters the user is deleting.
TEST(InlineCompletion, BackspaceDoesNotComplete)
{
    InlineCompletion completion;
    completion.keyPressed(Qt::Key_Backspace);
    EXPECT_FALSE(completion.textChanged(QStringLiteral("قانون"), kHistory));
    // The next key completes again.
    completion.keyPressed(Qt::Key_unknown);
    EXPECT_TRUE(completion.textChanged(QStringLiteral("قانون ک"), kHistory));
}

TEST(InlineCompletion, NothingToComplete)
{
    InlineCompletion completion;
    // Not armed before the first key.
    EXPECT_FALSE(completion.textChanged(QStringLiteral("ک"), kHistory));

    completion.keyPressed(Qt::Key_A);
    EXPECT_FALSE(completion.textChanged(QStringLiteral("ک"), {}));
    EXPECT_FALSE(completion.textChanged(QStringLiteral("مدنی"), kHistory)); // not a prefix
    EXPECT_FALSE(completion.textChanged(QString(), kHistory));             // cleared box

    // Choosing an entry changes the text as well, and that change must not be completed. The next
    // key arms completion again.
    completion.entryChosen();
    EXPECT_FALSE(completion.textChanged(QStringLiteral("ک"), kHistory));
    completion.keyPressed(Qt::Key_A);
    EXPECT_TRUE(completion.textChanged(QStringLiteral("ک"), kHistory));
}

// The height is 23 pixels a row plus 2: 1 * 23 + 2 = 25 and 5 * 23 + 2 = 117. Forty entries are
// capped at five rows.
TEST(InlineCompletion, DropDownShowsAtMostFiveRows)
{
    EXPECT_EQ(historyDropDownHeight(1), 25);
    EXPECT_EQ(historyDropDownHeight(5), 117);
    EXPECT_EQ(historyDropDownHeight(40), 117);
}
