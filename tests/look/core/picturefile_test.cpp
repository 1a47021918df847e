/*
 * Encodes pictures with a label into one block of bytes and decodes them again, checking what
 * survives the round trip. The second test takes one good block, damages it in one place per case
 * and expects decode to return nothing. Its offsets follow the written layout, so a change of
 * layout means changing them too.
 */
#include "look/core/picturefile.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QImage picture(int width, int height, QImage::Format format, QRgb colour)
{
    QImage image(width, height, format);
    image.fill(colour);
    // One corner pixel differs from the fill, so a flipped or shifted picture does not compare
    // equal.
    image.setPixel(0, 0, qRgba(1, 2, 3, 255));
    return image;
}

} // namespace

TEST(PictureFile, KeepsLabelPicturesFormatsAndNullsInOrder)
{
    const picturefile::Contents contents{
        QStringLiteral("كتابخانه الكترونيكي"),
        {picture(1024, 30, QImage::Format_RGB32, 0xff336699),
         QImage(),
         picture(17, 17, QImage::Format_ARGB32_Premultiplied, 0x80402010),
         picture(3, 5, QImage::Format_RGB888, 0xffabcdef)}}; // stored converted
    const QByteArray bytes = picturefile::encode(contents);
    const auto back = picturefile::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->label, contents.label);
    ASSERT_EQ(back->pictures.size(), 4);
    EXPECT_EQ(back->pictures[0], contents.pictures[0]);
    EXPECT_TRUE(back->pictures[1].isNull());
    EXPECT_EQ(back->pictures[2], contents.pictures[2]);
    // RGB888 is not kept as a format. The picture is opaque, so converting it back gives the same
    // pixels.
    EXPECT_EQ(back->pictures[3].format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(back->pictures[3].convertToFormat(QImage::Format_RGB888), contents.pictures[3]);
    // The null picture passes as well: it has no bits, and 0 % 16 is 0.
    for (const QImage &image : back->pictures)
        EXPECT_EQ(quintptr(image.constBits()) % 16, 0u) << "pixels start aligned";
}

TEST(PictureFile, RefusesWhatItDidNotWrite)
{
    const QByteArray good = picturefile::encode(
        {QStringLiteral("t"), {picture(8, 4, QImage::Format_RGB32, 0xff000000)}});
    // Overwrites four bytes in a copy of the good block. For example, 8 pixels of 4 bytes need 32
    // bytes per line, so writing 16 at offset 40 makes the line too short.
    const auto withNumber = [&](qsizetype at, quint32 value) {
        QByteArray bytes = good;
        qToLittleEndian(value, bytes.data() + at);
        return bytes;
    };
    // Layout: magic 0-7, version 8, label length 12, label 16, count 17, (pad to 32) width 32,
    // height 36, bytes per line 40, format 44, pixels from 48.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"other magic", QByteArray("RUVOPICX") + good.mid(8)},
        {"other version", withNumber(8, 2)},
        {"label past the end", withNumber(12, 1u << 30)},
        {"more pictures than bytes", withNumber(17, 2)},
        {"huge width", withNumber(32, 1u << 20)},
        {"line shorter than the width", withNumber(40, 16)},
        {"unknown format", withNumber(44, 999)},
        {"number outside the formats", withNumber(44, 393301)},
        {"cut pixels", good.left(good.size() - 1)},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(picturefile::decode(c.bytes)) << c.name;
    // The unchanged block still decodes, so each refusal above is due to its own change.
    EXPECT_TRUE(picturefile::decode(good));
}
