/*
 * Checks the binary tree file in both directions, along with the outline tool that produces it.
 * NodeFileBuilder assembles records by hand, so reader and writer are each held against a layout
 * that neither of them produced. A record is followed directly by its children, and the file
 * starts with a root record that is not part of the resulting tree. The later tests feed in
 * damaged or overly deep data, which must end in a RuvoError and not in a partial tree.
 */
#include "browser/core/nodefilereader.h"
#include "browser/core/nodefilewriter.h"
#include "browser/core/treeoutline.h"
#include "data/ruvoerror.h"
#include "nodefilebuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Leaves the hint empty; tests that need one set it on the returned node.
PublicationTreeNode node(const QString &caption, qint32 tag, PublicationTree children = {})
{
    return PublicationTreeNode{caption, tag, QString(), std::move(children)};
}

// The root record with one top-level node "a" (tag 5), written by hand.
NodeFileBuilder rootWithOneNode()
{
    // The number given to tail() is the child count, so the 1 here makes the next record the
    // root's child and the 0 after it ends the tree.
    NodeFileBuilder file;
    file.head(-17, QString(), 0).tail(1);
    file.head(-17, QStringLiteral("a"), 5).tail(0);
    return file;
}

} // namespace

// Each record carries its own layout version, so -17, -16, -15 and -20 can be mixed in one file.
// The root's caption and tag and the texts of the cells are read past and do not show up in the
// result.
TEST(NodeFile, ReadsEveryFieldOfTheLayoutAcrossVersions)
{
    NodeFileBuilder file;
    file.head(-17, QStringLiteral("root"), 999).tail(2);
    // Top-level node with a hint, two cells and one child of an older layout.
    file.int32(-16).text(QStringLiteral("حقوق")).stateBlock(-7).int32(-1).text(QStringLiteral("راهنما"));
    file.int32(2).cell(-16, QStringLiteral("ستون")).cell(-16, QString()).tail(1);
    file.head(-15, QStringLiteral("حقوق مدنی"), 11, 1).cell(-15, QStringLiteral("x")).tail(0);
    file.head(-20, QStringLiteral("اقتصاد"), 2147483647, 1).cell(-20, QStringLiteral("y")).tail(0);

    PublicationTreeNode law = node(QStringLiteral("حقوق"), -7, {node(QStringLiteral("حقوق مدنی"), 11)});
    law.hint = QStringLiteral("راهنما");
    const PublicationTree expected{law, node(QStringLiteral("اقتصاد"), 2147483647)};
    EXPECT_EQ(readNodeFile(file.bytes), expected);
}

TEST(NodeFile, WriterUsesTheLayoutOfTheTreeControl)
{
    // Between them the nodes cover a child, a hint, an empty caption and a negative tag. The
    // child's record is spelled out field by field below because of its hint.
    PublicationTreeNode child = node(QStringLiteral("ب"), 12);
    child.hint = QStringLiteral("h");
    const PublicationTree tree{node(QStringLiteral("الف"), 10, {child}), node(QString(), -3)};

    NodeFileBuilder expected;
    expected.head(-17, QString(), 0).tail(2);
    expected.head(-17, QStringLiteral("الف"), 10).tail(1);
    expected.int32(-17).text(QStringLiteral("ب")).stateBlock(12).int32(-1).text(QStringLiteral("h"));
    expected.int32(0).tail(0);
    expected.head(-17, QString(), -3).tail(0);

    const QByteArray written = encodeNodeFile(tree);
    // Fatal on purpose: the loop below indexes both arrays by the same position and relies on
    // equal sizes.
    ASSERT_EQ(written.size(), expected.bytes.size());
    // The builder fills reserved state bytes with a pattern; the writer leaves them zero.
    for (int i = 0; i < written.size(); ++i) {
        if (expected.bytes.at(i) != '\x5a') {
            EXPECT_EQ(written.at(i), expected.bytes.at(i)) << "byte " << i;
        }
    }
    EXPECT_EQ(readNodeFile(written), tree);
}

TEST(NodeFile, OutlineWrittenByTheToolReadsBack)
{
    QTemporaryDir home;
    const QString outlinePath = home.filePath(QStringLiteral("outline.txt"));
    QFile outline(outlinePath);
    ASSERT_TRUE(outline.open(QIODevice::WriteOnly));
    outline.write(QStringLiteral("حقوق 1\n  حقوق مدنی 11\n    ارث ۱۱۱\n  حقوق جزا 12\nاقتصاد 2\n").toUtf8());
    // Closing flushes the text, so the tool finds the complete outline when it opens the file by
    // path.
    outline.close();

    const QString treePath = home.filePath(QStringLiteral("data/tree.dll"));
    // Two spaces of indentation make one level, and the last word of a line is the tag, in Latin
    // or Persian digits, so ۱۱۱ becomes 111. The data folder does not exist beforehand and has to
    // be created.
    writeNodeFileFromOutline(outlinePath, treePath);

    const PublicationTree expected{
        node(QStringLiteral("حقوق"), 1,
             {node(QStringLiteral("حقوق مدنی"), 11, {node(QStringLiteral("ارث"), 111)}),
              node(QStringLiteral("حقوق جزا"), 12)}),
        node(QStringLiteral("اقتصاد"), 2)};
    EXPECT_EQ(readNodeFileAt(treePath), expected);
}

// Cuts the file at each length from 0 to one byte short of the whole. Even a cut that falls
// between two records must fail, because the child count already read promises another one.
TEST(NodeFile, EveryTruncationIsAnError)
{
    const QByteArray whole = encodeNodeFile(
        {node(QStringLiteral("الف"), 1, {node(QStringLiteral("ب"), 2)}), node(QStringLiteral("ج"), 3)});
    for (int size = 0; size < whole.size(); ++size)
        EXPECT_THROW(readNodeFile(whole.left(size)), RuvoError) << "size " << size;
}

// Covers counts that are negative or larger than the data, unsupported layout versions, and style
// or picture records. The two version cases are otherwise complete records, so the version alone
// must cause the error; -15 is accepted in an earlier test, while -14 is not.
TEST(NodeFile, BrokenFilesAreErrors)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"negative caption count", NodeFileBuilder().int32(-17).int32(-1).bytes},
        {"caption longer than the file", NodeFileBuilder().int32(-17).int32(0x7fffffff).bytes},
        {"negative child count", NodeFileBuilder().head(-17, QString(), 0).tail(-1).bytes},
        {"child count larger than the file",
         rootWithOneNode().bytes.replace(4 + 4 + 128 + 4 + 4 + 1, 4, QByteArray("\xff\xff\xff\x00", 4))},
        {"negative cell count", NodeFileBuilder().head(-17, QString(), 0, -5).tail(0).bytes},
        {"cell count larger than the file", NodeFileBuilder().head(-17, QString(), 0, 1000000).tail(0).bytes},
        {"negative hint length", NodeFileBuilder().int32(-17).text(QString()).stateBlock(0).int32(-1).int32(-2).bytes},
        {"layout version -14", NodeFileBuilder().head(-14, QString(), 0).tail(0).bytes},
        {"positive layout version", NodeFileBuilder().head(3, QString(), 0).tail(0).bytes},
        {"own style record", NodeFileBuilder().head(-17, QString(), 0).byte(1).int32(0).bytes},
        {"cell with a style record",
         NodeFileBuilder().head(-17, QString(), 0, 1).text(QString()).int32(0).int32(0)
             .byte(0).byte(0).byte(0).byte(1).byte(0).tail(0).bytes},
        {"cell with a picture",
         NodeFileBuilder().head(-17, QString(), 0, 1).text(QString()).int32(0).int32(0)
             .byte(0).byte(0).byte(0).byte(0).byte(1).int32(0).tail(0).bytes},
    };
    for (const auto &broken : cases)
        EXPECT_THROW(readNodeFile(broken.bytes), RuvoError) << broken.name;
}

TEST(NodeFile, NestingIsLimited)
{
    // Level 0 is the root record, so chain(100) writes 101 records and yields 100 levels of nodes.
    // Every record except the last announces one child.
    const auto chain = [](int depth) {
        NodeFileBuilder file;
        for (int level = 0; level <= depth; ++level)
            file.head(-17, QStringLiteral("n"), level).tail(level < depth ? 1 : 0);
        return file.bytes;
    };
    PublicationTree deepest = readNodeFile(chain(100));
    int depth = 0;
    // Follows the first child down until a level is empty, which counts the nesting that was
    // really read.
    for (const PublicationTree *level = &deepest; !level->isEmpty(); level = &level->first().children)
        ++depth;
    EXPECT_EQ(depth, 100);
    EXPECT_THROW(readNodeFile(chain(101)), RuvoError);
    EXPECT_THROW(readNodeFile(chain(1000)), RuvoError);

    PublicationTree tooDeep{node(QStringLiteral("n"), 0)};
    // One level exists already and the loop wraps it 100 times, giving 101 levels. The writer must
    // refuse this too, or it would produce a file the reader rejects.
    for (int level = 1; level < 101; ++level)
        tooDeep = PublicationTree{node(QStringLiteral("n"), level, tooDeep)};
    EXPECT_THROW(encodeNodeFile(tooDeep), RuvoError);
}

TEST(NodeFile, MissingFileIsAnErrorWithText)
{
    QTemporaryDir home;
    try {
        readNodeFileAt(home.filePath(QStringLiteral("data/tree.dll")));
        FAIL() << "no error";
    } catch (const RuvoError &error) {
        // The error has to carry a text of its own, since a missing file gives the reader no
        // content to complain about.
        EXPECT_FALSE(error.text().isEmpty());
    }
}
