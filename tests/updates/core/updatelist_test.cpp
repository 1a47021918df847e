/*
 * Checks the table model that presents offered update records, the set of update numbers already
 * stored in a library, and the stored auto-update choice. The model tests fill it through
 * setRows() and look at it through the roles, flags and setData() that a view would use, then read
 * the choice back with tickedRows(). The other two work on a temporary library and a temporary
 * settings file, so neither depends on data left by another run.
 */
#include "support/fixtures.h"
#include "updates/core/autoupdatesetting.h"
#include "updates/core/installedupdates.h"
#include "updates/core/updatelistmodel.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

UpdateRecord row(const char *title, std::optional<quint16> kind, std::optional<qint16> pages = 10,
                 std::optional<qint64> size = 2048)
{
    UpdateRecord r;
    r.bookTitle = QString::fromUtf8(title);
    r.kind = kind;
    r.pages = pages;
    r.fileSize = size;
    return r;
}

TEST(UpdateList, TheGridsColumnsAndKindNames)
{
    UpdateListModel model;
    // The kinds 1 to 4 and an unset one match the names tested below: 1 to 3 have a word, 4 is
    // shown as its number and an unset kind as empty text.
    model.setRows({row("a", 1), row("b", 2), row("c", 3), row("d", 4), row("e", std::nullopt)});
    ASSERT_EQ(model.columnCount(), 9);
    const char *titles[] = {"عنوان اصلی کتاب", "عنوان فرعی کتاب", "جلد", "سال نشر", "نوبت چاپ",
                            "صفحه", "نوع اثر", "اندازه فایل", "نصب"};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(titles[c]));
        EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        // Titles keep the default alignment; every other column is centred.
        EXPECT_EQ(model.index(0, c).data(Qt::TextAlignmentRole).isValid(), c >= UpdateListModel::Vol);
        // Only the install tick can be changed.
        EXPECT_EQ(bool(model.flags(model.index(0, c)) & Qt::ItemIsUserCheckable), c == UpdateListModel::Install);
        EXPECT_FALSE(model.flags(model.index(0, c)) & Qt::ItemIsEditable);
    }
    EXPECT_EQ(UpdateListModel::columnWidth(UpdateListModel::Title), 185);
    EXPECT_EQ(UpdateListModel::columnWidth(UpdateListModel::Subtitle), 150);
    EXPECT_EQ(UpdateListModel::columnWidth(UpdateListModel::FileSize), 70);

    const char *kinds[] = {"کتاب", "کتابچه", "نشریه", "4", ""};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(model.index(r, UpdateListModel::Kind).data().toString(), QString::fromUtf8(kinds[r]));
    // 1048576 * 3 / 2 is 1572864 bytes, exactly 1.5 units of 1048576; 2048 is 2 units of 1024.
    EXPECT_EQ(UpdateListModel::sizeText(1048576 * 3 / 2), QString::fromUtf8("1.5 مگابایت"));
    EXPECT_EQ(UpdateListModel::sizeText(2048), QString::fromUtf8("2 کیلوبایت"));
}

TEST(UpdateList, TicksSelectTheRowsToInstall)
{
    UpdateListModel model;
    model.setRows({row("a", 1), row("b", 1), row("c", 1)});
    const QModelIndex tick = model.index(1, UpdateListModel::Install);
    EXPECT_EQ(tick.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // setData() must refuse both a text edit and a tick outside the install column; Install
    // together with CheckStateRole is accepted.
    EXPECT_FALSE(model.setData(model.index(1, UpdateListModel::Title), QStringLiteral("x"), Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(1, UpdateListModel::Title), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(tick, Qt::Checked, Qt::CheckStateRole));
    const auto ticked = model.tickedRows();
    ASSERT_EQ(ticked.size(), 1u);
    EXPECT_EQ(ticked[0].bookTitle, QStringLiteral("b"));
    EXPECT_EQ(model.rows()[1].bookTitle, QStringLiteral("b")); // nothing else changed
}

TEST(UpdateList, InstalledUpdatesAreReadFromTheLibrary)
{
    fixtures::TempLibrary library;
    // The numbers go in once quoted, once bare and once as null. Both values come back as text,
    // and the null row adds nothing to the set, not even an empty string.
    library.db->exec(QStringLiteral("insert into updates (updateno, bookid, booktitle, kind) values ('101', 57, 'x', 1)"));
    library.db->exec(QStringLiteral("insert into updates (updateno, bookid, booktitle, kind) values (102, 58, 'y', 1)"));
    library.db->exec(QStringLiteral("insert into updates (updateno, bookid, booktitle, kind) values (null, 59, 'z', 1)"));
    EXPECT_EQ(installedUpdateNumbers(*library.db), (QSet<QString>{QStringLiteral("101"), QStringLiteral("102")}));
}

TEST(AutoUpdateSetting, ReadsTheStoredChoiceOrStoresTheCurrentOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ruvo.conf"));
    const AutoUpdateSetting setting(file);
    const QString key = QStringLiteral("SOFTWARE/Ruvo 1.0/AutoUpdate");

    EXPECT_TRUE(setting.read(true)); // nothing stored: the current value is written
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(key).toInt(), 1);
    setting.write(false);
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(key).toString(), QStringLiteral("0"));
    // The stored 0 wins over the true passed in, which served above only because nothing was
    // stored yet.
    EXPECT_FALSE(setting.read(true));

    // The temporary QSettings writes its change out when it is destroyed at the end of the
    // statement, before read() runs.
    QSettings(file, QSettings::IniFormat).setValue(key, QStringLiteral("yes")); // another type
    EXPECT_FALSE(setting.read(false));
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(key).toInt(), 0);
}

} // namespace
