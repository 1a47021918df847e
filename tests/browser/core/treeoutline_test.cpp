/*
 * Gives outline texts to parseTreeOutline and checks both results: nested nodes for a well-formed
 * text, a RuvoError whose text begins with the line at fault for a malformed one. The last word of
 * a line is its tag, and the indentation decides its depth.
 */
#include "browser/core/treeoutline.h"
#include "data/ruvoerror.h"

#include <gtest/gtest.h>

TEST(TreeOutline, NestsByIndentation)
{
    // The first line sets the top level, here one tab. The byte order mark and the empty line must
    // not count, and Persian and Arabic digits are read like ASCII ones.
    const QString outline = QStringLiteral(
        "\xfeff\tسال 1390 7\r\n"
        "\t\tبهار ۱۲\r\n"
        "\r\n"
        "\t\t\tفروردین\t-3\r\n"
        "\t\tتابستان ١٣\r\n"
        "\tسال 1391 8\r\n");
    const PublicationTree tree = parseTreeOutline(outline);
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree[0].caption, QStringLiteral("سال 1390"));
    EXPECT_EQ(tree[0].tag, 7);
    ASSERT_EQ(tree[0].children.size(), 2);
    EXPECT_EQ(tree[0].children[0].tag, 12);
    EXPECT_EQ(tree[0].children[0].children.value(0).caption, QStringLiteral("فروردین"));
    EXPECT_EQ(tree[0].children[0].children.value(0).tag, -3);
    EXPECT_EQ(tree[0].children[1].tag, 13);
    EXPECT_TRUE(tree[1].children.isEmpty());
    EXPECT_EQ(tree[1].tag, 8);
}

TEST(TreeOutline, ErrorsNameTheLine)
{
    const struct
    {
        const char *outline;
        const char *line;
    } cases[] = {
        {"a 1\nb\n", "سطر 2 "},                   // no tag
        {"a 1\n  b x\n", "سطر 2 "},               // tag not a number
        {"a 99999999999\n", "سطر 1 "},            // tag out of range
        {"  a 1\nb 2\n", "سطر 2 "},               // less indented than the top level
        {"a 1\n    b 2\n  c 3\n", "سطر 3 "},      // steps back to an unused level
        {"a 1\n\tb 2\n  c 3\n", "سطر 3 "},        // tab and blanks mixed on siblings
        {"5\n", "سطر 1 "},                        // tag without caption
    };
    // Levels 0 to 100 make 101 lines, each one deeper: one more than is accepted.
    QString deep;
    for (int level = 0; level <= 100; ++level)
        deep += QString(level, QLatin1Char(' ')) + QStringLiteral("n 1\n");
    for (const auto &c : cases) {
        try {
            parseTreeOutline(QString::fromUtf8(c.outline));
            ADD_FAILURE() << "accepted: " << c.outline;
        } catch (const RuvoError &error) {
            EXPECT_TRUE(error.text().startsWith(QString::fromUtf8(c.line))) << error.what();
        }
    }
    EXPECT_EQ(parseTreeOutline(deep.section(QLatin1Char('\n'), 0, 99)).size(), 1); // 100 levels
    EXPECT_THROW(parseTreeOutline(deep), RuvoError);
}
