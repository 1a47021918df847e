/*
 * Checks how a stored book row becomes the texts and cover of the information dialog. Most tests
 * insert the same periodical, overwrite one column with a raw value and read the row back, so a
 * changed result can be traced to that column. The last test uses no database and checks how
 * finished values are paired with their captions.
 */
#include "reader/core/bookinformation.h"

#include "data/bookrecord.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// The common starting row: the columns that later tests overwrite hold ordinary values here, so an
// empty or zero label comes from the overwritten value and not from the row.
BookRecord periodical()
{
    BookRecord book;
    book.title = QStringLiteral("پیام");
    book.subtitle = QStringLiteral("شماره بهار");
    book.vol = 12;
    book.kind = PublicationKind::Periodical;
    book.size = QStringLiteral("رقعی");
    book.pages = 240;
    book.period = 2;
    book.pyear = QStringLiteral("1402");
    book.tiraj = 3000;
    book.publisher = QStringLiteral("نشر نمونه");
    book.pubplace = QStringLiteral("Tehran");
    book.author = QStringLiteral("نویسنده");
    return book;
}

// Encodes one fixed picture in the named format, so the JPEG and PNG covers differ only in their
// encoding. The 12 by 16 size is checked again after decoding.
QByteArray encoded(const char *format)
{
    QImage picture(12, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return buffer.data();
}

class BookInformationTest : public testing::Test
{
protected:
    // Overwrites columns of the row with raw values, as a hand-made library might hold them.
    void setColumn(qint64 key, const char *column, const QVariant &value)
    {
        // SQL cannot bind a column name, so it is put into the statement text, while value and key
        // are bound. Writing past BookRecord allows NULL, text in number columns and kinds outside
        // the enumeration.
        library.db
            ->prepare(QStringLiteral("UPDATE books SET %1=? WHERE idx=?")
                          .arg(QLatin1String(column)))
            .bind(1, value)
            .bind(2, key)
            .exec();
    }

    fixtures::TempLibrary library;
};

TEST_F(BookInformationTest, PeriodicalVolumeShowsItsKindTitleAndVolumeTitle)
{
    const qint64 key = insertBook(*library.db, periodical(), QByteArray(), QByteArray());
    const auto info = readBookInformation(*library.db, key);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dialogTitle(), QStringLiteral("معرفی نشریه"));
    EXPECT_EQ(info->displayTitle(), QStringLiteral("پیام (ج 12) شماره بهار"));
    EXPECT_EQ(info->pages, QStringLiteral("240"));
    EXPECT_EQ(info->pyear, QStringLiteral("1402"));
    EXPECT_EQ(info->tiraj, QStringLiteral("3000"));
    // A null QByteArray given as the cover reads back as no cover, and decodeCover accepts that
    // and answers with a null image.
    EXPECT_FALSE(info->cover);
    EXPECT_TRUE(decodeCover(info->cover).isNull());
}

TEST_F(BookInformationTest, NoRowShowsNothing)
{
    EXPECT_FALSE(readBookInformation(*library.db, 4711));
}

TEST_F(BookInformationTest, NullAndOddNumericColumns)
{
    // For pages, NULL gives an empty label, but empty or non-numeric text gives "0", so the two
    // must stay distinct. A fraction is cut off, not rounded: "3000.7" shows 3000. A year in
    // Persian digits counts as non-numeric and shows 0, while period is passed on as the text it
    // holds.
    struct Case
    {
        const char *column;
        QVariant stored;
        QString BookInformation::*label; // null: check title and kind instead
        QString shown;
    } cases[] = {
        {"pages", QStringLiteral("abc"), &BookInformation::pages, QStringLiteral("0")},
        {"pages", QString(), &BookInformation::pages, QStringLiteral("0")},
        {"pages", QVariant(), &BookInformation::pages, QString()},
        {"tiraj", QStringLiteral("3000.7"), &BookInformation::tiraj, QStringLiteral("3000")},
        {"pyear", QStringLiteral("۱۴۰۲"), &BookInformation::pyear, QStringLiteral("0")},
        {"period", QStringLiteral("دوم"), &BookInformation::period, QStringLiteral("دوم")},
        {"size", QVariant(), &BookInformation::size, QString()},
        {"author", QVariant(), &BookInformation::author, QString()},
    };
    for (const Case &c : cases) {
        // A fresh row for each case keeps an earlier overwritten column from affecting the next
        // one.
        const qint64 key = insertBook(*library.db, periodical(), QByteArray(), QByteArray());
        setColumn(key, c.column, c.stored);
        const auto info = readBookInformation(*library.db, key);
        ASSERT_TRUE(info) << c.column;
        // The pointer to member picks the one field this case is about.
        EXPECT_EQ((*info).*c.label, c.shown) << c.column << " " << c.stored.toString().toStdString();
    }
}

TEST_F(BookInformationTest, VolumeThatIsNotAWholeNumberShowsTheTitleAlone)
{
    // Missing, empty, non-numeric, zero and negative volumes are treated alike: the volume number
    // is left out, and the subtitle goes with it.
    for (const QVariant &vol : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("x")),
                                QVariant(0), QVariant(-3)}) {
        const qint64 key = insertBook(*library.db, periodical(), QByteArray(), QByteArray());
        setColumn(key, "vol", vol);
        EXPECT_EQ(readBookInformation(*library.db, key)->displayTitle(), QStringLiteral("پیام"))
            << vol.toString().toStdString();
    }
}

TEST_F(BookInformationTest, KindDecidesTheDialogTitle)
{
    // Kinds 1 to 4 have titles, and the text "3" counts as the number 3. The values just outside,
    // 0 and 5, as well as words and NULL, still give a record, but with an empty dialog title.
    struct { QVariant kind; QString title; } cases[] = {
        {1, QStringLiteral("معرفی کتاب")},
        {2, QStringLiteral("معرفی کتابچه")},
        {QStringLiteral("3"), QStringLiteral("معرفی نشریه")},
        {4, QStringLiteral("معرفی بروشور")},
        {0, QString()},
        {5, QString()},
        {QStringLiteral("کتاب"), QString()},
        {QVariant(), QString()},
    };
    for (const auto &c : cases) {
        const qint64 key = insertBook(*library.db, periodical(), QByteArray(), QByteArray());
        setColumn(key, "kind", c.kind);
        EXPECT_EQ(readBookInformation(*library.db, key)->dialogTitle(), c.title)
            << c.kind.toString().toStdString();
    }
}

TEST_F(BookInformationTest, CoverIsDecodedOnlyWhenItIsAJpegPicture)
{
    // A PNG is refused although it is a valid picture, and leading JPEG bytes alone are not enough
    // when no picture follows them.
    struct { QByteArray stored; bool decodes; } cases[] = {
        {encoded("JPEG"), true},
        {encoded("PNG"), false},
        {QByteArray("\xff\xd8\xff\xe0 not really", 16), false},
        {QByteArray("", 0), false},
    };
    for (const auto &c : cases) {
        const qint64 key = insertBook(*library.db, periodical(), QByteArray(), c.stored);
        const auto info = readBookInformation(*library.db, key);
        // A cover is present even for the bytes that do not decode. That includes the empty but
        // non-null array in the last case, unlike the null array in the other tests. Whether it is
        // a picture is decided only by decodeCover.
        ASSERT_TRUE(info->cover);
        const QImage cover = decodeCover(info->cover);
        EXPECT_EQ(!cover.isNull(), c.decodes) << c.stored.left(8).toHex().toStdString();
        if (c.decodes) {
            EXPECT_EQ(cover.size(), QSize(12, 16));
        }
    }
}

TEST(InformationLines, EachValueStandsBesideItsCaption)
{
    BookInformation info;
    info.title = QStringLiteral("عنوان کتاب");
    info.author = QStringLiteral("a");
    info.size = QStringLiteral("b");
    info.pages = QStringLiteral("c");
    info.period = QStringLiteral("2");
    info.pyear = QStringLiteral("e");
    info.tiraj = QStringLiteral("f");
    info.pubplace = QStringLiteral("g 1");
    info.publisher = QStringLiteral("h");
    const auto lines = informationLines(info);
    EXPECT_EQ(lines.size(), informationLineCount); // one value place each in the dialog
    QStringList pairs;
    for (const auto &line : lines)
        pairs << line.caption + line.value;
    EXPECT_EQ(pairs, (QStringList{QStringLiteral("عنوان :عنوان کتاب"), QStringLiteral("مؤلف :a"),
                                  QStringLiteral("قطع :b"), QStringLiteral("تعداد صفحه :c"),
                                  QStringLiteral("نوبت چاپ :۲"), QStringLiteral("سال انتشار :e"),
                                  QStringLiteral("تیراژ :f"), QStringLiteral("محل نشر :g 1"),
                                  QStringLiteral("ناشر :h")}));
    EXPECT_TRUE(lines[0].wordWrap);
    EXPECT_TRUE(lines[7].leftToRight);
}

} // namespace
