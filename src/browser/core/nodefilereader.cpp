#include "browser/core/nodefilereader.h"

#include "browser/core/littleendianreader.h"
#include "browser/core/nodefileformat.h"
#include "data/ruvoerror.h"

#include <QFile>
#include <QtEndian>

using namespace nodefile;

namespace {

// A subject tree is a few kilobytes; anything near this size is not a node file.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// A cell with an empty text, no picture and no style: text count, two joined counts, four flag
// bytes and at least one more byte (picture flag or reserved bytes).
constexpr int kSmallestCellSize = 4 + 8 + 4 + 1;

QString truncatedText()
{
    return QStringLiteral("پرونده درخت منشورات ناقص است و خوانده نشد.");
}

QString corruptText()
{
    return QStringLiteral("پرونده درخت منشورات خراب است و خوانده نشد.");
}

QString unsupportedText()
{
    return QStringLiteral("پرونده درخت منشورات قالبی دارد که این برنامه نمی‌شناسد.");
}

QString tooDeepText()
{
    return QStringLiteral("درخت منشورات بیش از اندازه تودرتو است و خوانده نشد.");
}

class NodeRecordReader
{
public:
    explicit NodeRecordReader(const QByteArray &bytes) : m_in(bytes, truncatedText()) {}

    PublicationTreeNode record(int depth)
    {
        if (depth > kMaxDepth)
            throw RuvoError(tooDeepText());
        const qint32 version = m_in.int32();
        if (version > kOldestReadVersion)
            throw RuvoError(unsupportedText());

        PublicationTreeNode node;
        node.caption = text();
        const QByteArray state = m_in.bytes(kStateBlockSize);
        node.tag = qFromLittleEndian<qint32>(state.constData() + kTagOffset);
        if (m_in.int32() == kHintFollows)
            node.hint = text();

        const qint32 cellCount = count(kSmallestCellSize);
        for (qint32 i = 0; i < cellCount; ++i)
            skipCell(version);
        if (m_in.byte() != 0)
            throw RuvoError(unsupportedText()); // a style record of unknown layout follows

        const qint32 childCount = count(kSmallestRecordSize);
        for (qint32 i = 0; i < childCount; ++i)
            node.children.append(record(depth + 1));
        return node;
    }

private:
    // A count of items that each take at least itemSize bytes of what is left. Nothing is
    // reserved by it: every level of a forged file could claim the whole rest of the file.
    qint32 count(int itemSize)
    {
        const qint32 value = m_in.int32();
        if (value < 0)
            throw RuvoError(corruptText());
        if (value > m_in.remaining() / itemSize)
            throw RuvoError(truncatedText());
        return value;
    }

    QString text()
    {
        const qint32 length = m_in.int32();
        if (length < 0)
            throw RuvoError(corruptText());
        return m_in.utf16(length);
    }

    void skipCell(qint32 version)
    {
        text();
        m_in.skip(8);     // joined rows and columns
        m_in.skip(3);     // joined-cell role, user-text flag, check-box flag
        if (m_in.byte() != 0)
            throw RuvoError(unsupportedText()); // own style record
        if (version < kCellPictureBelow) {
            if (m_in.byte() != 0)
                throw RuvoError(unsupportedText()); // picture
        } else {
            m_in.skip(4);
        }
        if (version < kCellTagBelow)
            m_in.skip(4);
    }

    LittleEndianReader m_in;
};

} // namespace

PublicationTree readNodeFile(const QByteArray &bytes)
{
    NodeRecordReader reader(bytes);
    return reader.record(0).children;
}

PublicationTree readNodeFileAt(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw RuvoError(QStringLiteral("پرونده درخت منشورات پیدا نشد."));
    if (!file.open(QIODevice::ReadOnly))
        throw RuvoError(QStringLiteral("پرونده درخت منشورات باز نشد."));
    if (file.size() > kMaxFileSize)
        throw RuvoError(corruptText());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RuvoError(QStringLiteral("پرونده درخت منشورات باز نشد."));
    return readNodeFile(bytes);
}
