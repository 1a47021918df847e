#include "browser/core/treeoutline.h"
#include "support/fixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QByteArray readSource(const QString &relative)
{
    QFile file(fixtures::sourcePath(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

void collectTags(const PublicationTree &nodes, QSet<qint32> &tags)
{
    for (const PublicationTreeNode &node : nodes) {
        tags.insert(node.tag);
        collectTags(node.children, tags);
    }
}

} // namespace

// The sample library shows every way a reader meets the subject tree: nodes that open
// publications, one of them shared by several, headings that open none, and a publication that
// no node reaches.
TEST(SampleSubjectTree, CoversItsPublications)
{
    const PublicationTree tree =
        parseTreeOutline(QString::fromUtf8(readSource(QStringLiteral("sample/subjects.txt"))));
    QSet<qint32> tags;
    collectTags(tree, tags);

    const QJsonArray publications =
        QJsonDocument::fromJson(readSource(QStringLiteral("sample/library.json")))
            .object()
            .value(QStringLiteral("publications"))
            .toArray();
    QMap<qint32, int> publicationsAtTag;
    int unreached = 0;
    for (const QJsonValue &publication : publications) {
        const qint32 node = publication.toObject().value(QStringLiteral("node")).toInt();
        if (tags.contains(node))
            ++publicationsAtTag[node];
        else
            ++unreached;
    }

    EXPECT_EQ(unreached, 1);
    EXPECT_LT(publicationsAtTag.size(), tags.size()) << "a heading without publications";
    EXPECT_GE(*std::max_element(publicationsAtTag.cbegin(), publicationsAtTag.cend()), 2);
}
