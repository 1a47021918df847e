#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

// Writes node records field by field as the tree control lays them out, independently of the
// program's writer, so that tests can make exact and deliberately broken node files.
class NodeFileBuilder
{
public:
    NodeFileBuilder &int32(qint32 value)
    {
        char buffer[4];
        qToLittleEndian(value, buffer);
        bytes.append(buffer, 4);
        return *this;
    }
    NodeFileBuilder &byte(quint8 value)
    {
        bytes.append(char(value));
        return *this;
    }
    NodeFileBuilder &text(const QString &value)
    {
        int32(qint32(value.size()));
        for (QChar unit : value) {
            char buffer[2];
            qToLittleEndian<quint16>(unit.unicode(), buffer);
            bytes.append(buffer, 2);
        }
        return *this;
    }
    NodeFileBuilder &stateBlock(qint32 tag)
    {
        QByteArray block(128, '\x5a'); // reserved bytes need not be zero
        qToLittleEndian(tag, block.data() + 60);
        bytes.append(block);
        return *this;
    }
    // Everything of a record up to and including its cell count.
    NodeFileBuilder &head(qint32 version, const QString &caption, qint32 tag, int cellCount = 0)
    {
        return int32(version).text(caption).stateBlock(tag).int32(0).int32(cellCount);
    }
    // A cell of a record with the given version, without style or picture.
    NodeFileBuilder &cell(qint32 version, const QString &cellText)
    {
        text(cellText).int32(1).int32(2).byte(0).byte(1).byte(0).byte(0);
        if (version < -16)
            byte(0);
        else
            int32(0);
        if (version < -15)
            int32(77);
        return *this;
    }
    // The end of a record: no own style, then the child count.
    NodeFileBuilder &tail(qint32 childCount) { return byte(0).int32(childCount); }

    QByteArray bytes;
};
