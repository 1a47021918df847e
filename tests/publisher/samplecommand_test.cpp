#include "data/libraryhome.h"
#include "support/fixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString publisherTool() { return fixtures::binaryPath(QStringLiteral("src/publisher/ruvo-publisher")); }

// The publications that the tool's `list` shows (one a line after the header).
int publicationCount(const QString &home)
{
    QProcess list;
    list.start(publisherTool(), {QStringLiteral("list"), home});
    list.waitForFinished(60000);
    return list.exitCode() == 0 ? int(list.readAllStandardOutput().count('\n')) - 1 : -1;
}

// The sample is made beside its home and moved in whole: a run stopped while it adds the
// publications leaves no library at the home, and the next run makes it completely.
TEST(SampleLibrary, AnInterruptedRunLeavesNothingAndTheNextMakesItWhole)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("library"));
    QProcess interrupted;
    interrupted.start(publisherTool(), {QStringLiteral("sample"), home});
    QByteArray out;
    const QByteArray created = QStringLiteral("کتابخانه ساخته شد").toUtf8();
    while (!out.contains(created) && interrupted.waitForReadyRead(120000))
        out += interrupted.readAllStandardOutput();
    ASSERT_TRUE(out.contains(created)) << out.constData();
    interrupted.kill(); // the library exists, its publications are being added
    interrupted.waitForFinished();
    EXPECT_FALSE(QFileInfo::exists(home));

    QProcess whole;
    whole.start(publisherTool(), {QStringLiteral("sample"), home});
    ASSERT_TRUE(whole.waitForFinished(300000));
    ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().constData();
    EXPECT_EQ(publicationCount(home), 11);
    EXPECT_TRUE(QFileInfo(LibraryHome(home).treeFile()).size() > 0);
    EXPECT_TRUE(QFileInfo(LibraryHome(home).aboutDocument()).size() > 0);

    // A home that holds anything is refused and left as it was.
    QProcess again;
    again.start(publisherTool(), {QStringLiteral("sample"), home});
    ASSERT_TRUE(again.waitForFinished(60000));
    EXPECT_EQ(again.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(again.readAllStandardError()).contains(QStringLiteral("خالی نیست")));
    EXPECT_EQ(publicationCount(home), 11);
}

} // namespace
