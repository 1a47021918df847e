#include "publisher/commands.h"

#include "browser/core/treeoutline.h"
#include "data/libraryhome.h"

namespace publisher {

namespace {

int countNodes(const PublicationTree &nodes)
{
    int count = 0;
    for (const PublicationTreeNode &node : nodes)
        count += 1 + countNodes(node.children);
    return count;
}

} // namespace

// tree HOME OUTLINE.txt: the subject tree (data/tree.dll) from the publisher's outline, one node
// per line with its caption and node number, nested by indentation.
void writeTree(const QStringList &args)
{
    const LibraryHome home(requireArgument(args, 0, "پوشه‌ی کتابخانه"));
    const QString outline = requireArgument(args, 1, "پرونده‌ی طرح درخت");
    const PublicationTree tree = writeNodeFileFromOutline(outline, home.treeFile());
    print(QStringLiteral("%1: %2 nodes").arg(home.treeFile()).arg(countNodes(tree)));
}

} // namespace publisher
