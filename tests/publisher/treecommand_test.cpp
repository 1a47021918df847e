/*
 * Runs the publisher program as a separate process on a temporary home folder and checks what it
 * leaves on disk. Each outline is written to a text file, its path is handed to the tree command,
 * and the resulting node file is read back for comparison.
 */
#include "browser/core/nodefilereader.h"
#include "support/fixtures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int runTreeCommand(const QString &home, const QString &outlinePath, QString *errors)
{
    QProcess process;
    process.start(fixtures::binaryPath(QStringLiteral("src/publisher/ruvo-publisher")),
                  {QStringLiteral("tree"), home, outlinePath});
    process.waitForFinished(60000);
    *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitCode();
}

// Both calls in the test use the same file name, so the second outline replaces the first. The
// local QFile closes on return, which puts the text on disk before the program is started.
QString writeOutline(const QTemporaryDir &dir, const QString &text)
{
    QFile file(dir.filePath(QStringLiteral("outline.txt")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return file.fileName();
}

} // namespace

TEST(PublisherTreeCommand, WritesTheTreeFileOfTheHome)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("library"));
    QString errors;
    ASSERT_EQ(runTreeCommand(home, writeOutline(dir, QStringLiteral("حقوق 1\n  مدنی 11\n")), &errors), 0)
        << errors.toStdString();
    const PublicationTree tree = readNodeFileAt(home + QStringLiteral("/data/tree.dll"));
    ASSERT_EQ(tree.size(), 1);
    EXPECT_EQ(tree[0].children.value(0).caption, QStringLiteral("مدنی"));
    EXPECT_EQ(tree[0].children.value(0).tag, 11);

    // A broken outline names its line and leaves the written file as it was.
    EXPECT_EQ(runTreeCommand(home, writeOutline(dir, QStringLiteral("الف 1\nب\n")), &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("سطر 2"))) << errors.toStdString();
    // The second run failed, so reading the file again must still give the tree of the first run.
    EXPECT_EQ(readNodeFileAt(home + QStringLiteral("/data/tree.dll")), tree);
}
