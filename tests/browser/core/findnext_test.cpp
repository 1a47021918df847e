#include "browser/core/findnext.h"

#include <gtest/gtest.h>

TEST(FindNext, List)
{
    const QStringList entries{QStringLiteral("قانون"), QStringLiteral("کتاب"),
                              QStringLiteral("قانون کار"), QStringLiteral("Book"),
                              QStringLiteral("خوانش (ج 12) بهار")};
    const struct
    {
        int selected;
        const char *text;
        int found;
    } cases[] = {
        {-1, "قانون", 0},  // nothing selected: from the top
        {0, "قانون", 2},   // after the selected entry
        {2, "قانون", -1},  // only earlier matches: no wrap-around
        {1, "کار", -1},    // contained, not a prefix
        {0, "book", -1},   // case-sensitive
        {0, "Book", 3},
        {-1, "", -1},      // an empty text matches nothing
        {-1, "خوانش (ج ۱۲", 4}, // typed in Persian digits, as the list shows it
        {-1, "خوانش (ج 12", 4},
        {-1, "خوانش (ج ١٢", 4}, // Arabic-Indic digits
    };
    for (const auto &c : cases)
        EXPECT_EQ(findNextInList(entries, c.selected, QString::fromUtf8(c.text)), c.found)
            << c.selected << " " << c.text;
}

TEST(FindNext, Tree)
{
    auto leaf = [](const char *caption) { return PublicationTreeNode{QString::fromUtf8(caption), 0, {}, {}}; };
    PublicationTreeNode law = leaf("حقوق");
    law.children = {leaf("حقوق مدنی"), leaf("آیین دادرسی")};
    law.children[0].children = {leaf("ارث و حقوق خانواده")};
    const PublicationTree tree{law, leaf("اقتصاد و حقوق")};

    const struct
    {
        TreePath selected;
        const char *text;
        std::optional<TreePath> found;
    } cases[] = {
        {{}, "حقوق", TreePath{0}},
        {{0}, "حقوق", TreePath{0, 0}},
        {{0, 0}, "حقوق", TreePath{0, 0, 0}},   // depth first: the grandchild before the sibling
        {{0, 0, 0}, "حقوق", TreePath{1}},      // the next top-level node
        {{1}, "حقوق", std::nullopt},           // no wrap-around
        {{0, 1}, "ارث", std::nullopt},         // only before the selection
        {{}, "دادرسی", TreePath{0, 1}},        // contained anywhere
        {{}, "", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(findNextInTree(tree, c.selected, QString::fromUtf8(c.text)), c.found) << c.text;
}
