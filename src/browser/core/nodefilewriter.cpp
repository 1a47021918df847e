/*
 * Turns a publication tree into the bytes of a node file and stores them. Records are appended to
 * one buffer depth first, each parent's fields before its children's records, and the file is
 * written only after the whole tree has been encoded.
 */
#include "browser/core/nodefilewriter.h"

#include "data/atomicfile.h"
#include "browser/core/nodefileformat.h"
#include "data/ruvoerror.h"

#include <QtEndian>

using namespace nodefile;

namespace {

class NodeRecordWriter
{
public:
    void record(const PublicationTreeNode &node, int depth)
    {
        if (depth > kMaxDepth)
            throw RuvoError(QStringLiteral("درخت منشورات بیش از اندازه تودرتو است و نوشته نشد."));
        int32(kWrittenVersion);
        text(node.caption);
        QByteArray state(kStateBlockSize, '\0');
        // The tag is the only part of the state block that is filled in; the other bytes stay
        // zero.
        qToLittleEndian<qint32>(node.tag, state.data() + kTagOffset);
        m_out.append(state);
        // An empty hint is stored as the marker 0 with no text after it, not as a text of length
        // zero.
        if (node.hint.isEmpty()) {
            int32(0);
        } else {
            int32(kHintFollows);
            text(node.hint);
        }
        int32(0);          // no cells
        m_out.append('\0'); // no style record
        int32(static_cast<qint32>(node.children.size()));
        for (const PublicationTreeNode &child : node.children)
            record(child, depth + 1);
    }

    QByteArray bytes() const { return m_out; }

private:
    void int32(qint32 value)
    {
        char buffer[4];
        qToLittleEndian(value, buffer);
        m_out.append(buffer, 4);
    }

    void text(const QString &value)
    {
        // The length counts UTF-16 units, not bytes: a two-letter text takes 4 + 2 * 2 = 8 bytes.
        int32(static_cast<qint32>(value.size()));
        for (QChar unit : value) {
            char buffer[2];
            qToLittleEndian<quint16>(unit.unicode(), buffer);
            m_out.append(buffer, 2);
        }
    }

    QByteArray m_out;
};

} // namespace

QByteArray encodeNodeFile(const PublicationTree &tree)
{
    // The root holds only the children and is written at depth 0, so top-level nodes are at depth
    // 1.
    PublicationTreeNode root;
    root.children = tree;
    NodeRecordWriter writer;
    writer.record(root, 0);
    return writer.bytes();
}

void writeNodeFileAt(const QString &path, const PublicationTree &tree)
{
    if (!writeFileAtomically(path, encodeNodeFile(tree)))
        throw RuvoError(QStringLiteral("پرونده درخت منشورات نوشته نشد."));
}
