/*
 * Checks the information dialog on its own and opened from rows of a temporary library. The
 * library tests insert a row, then call openAndRead with its key; that copies the dialog's texts
 * into fixture fields while the dialog is up, so the fields are compared only after it has
 * returned true.
 */
#include "reader/bookinfodialog.h"

#include "data/bookrecord.h"
#include "look/readerartwork.h"
#include "reader/core/bookinformation.h"
#include "support/buttonplaces.h"
#include "support/fixtures.h"
#include "widgets/statebutton.h"

#include <QApplication>
#include <QBuffer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QByteArray jpeg()
{
    QImage picture(60, 84, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return buffer.data();
}

BookRecord book(int kind, qint64 vol)
{
    BookRecord b;
    b.title = QStringLiteral("تاریخ");
    b.subtitle = QStringLiteral("دوره میانه");
    b.vol = vol;
    // The converted kind is dereferenced without a check, so callers must pass a number that
    // converts; the tests use 1 and 3 and set an odd kind later through SQL.
    b.kind = *publicationKindFromStored(kind);
    b.pages = 312;
    b.author = QStringLiteral("نویسنده");
    return b;
}

class BookInfoDialogTest : public testing::Test
{
protected:
    // Opens the dialog for `key` and reads it before closing it; answers whether it was shown.
    bool openAndRead(qint64 key)
    {
        m_seen = false;
        // The open call below does not return while the dialog is up, so the reading is queued
        // first and runs inside the dialog's event loop. If no such dialog is active, the cast
        // gives null and m_seen stays false.
        QTimer::singleShot(0, [this] {
            if (auto *dialog = qobject_cast<BookInfoDialog *>(QApplication::activeModalWidget())) {
                m_seen = true;
                caption = dialog->caption();
                title = dialog->shownTitle();
                pages = dialog->valueOf(QStringLiteral("تعداد صفحه :"));
                placeholder = dialog->showsPlaceholder();
                // This click ends the dialog; without it open would keep waiting and the test
                // would hang.
                Q_EMIT dialog->exitButton()->clicked();
            }
        });
        const bool shown = BookInfoDialog::open(*library.facade, key, nullptr);
        EXPECT_EQ(shown, m_seen);
        return shown;
    }

    fixtures::TempLibrary library;
    QString caption, title, pages;
    bool placeholder = false;

private:
    bool m_seen = false;
};

TEST(BookInfoDialog, EachButtonStandsOverItsPictureInTheBackground)
{
    BookInfoDialog dialog{BookInformation()};
    dialog.show();
    QList<QWidget *> buttons;
    for (StateButton *button : dialog.findChildren<StateButton *>())
        buttons << button;
    EXPECT_EQ(buttons.size(), 2);
    fixtures::expectButtonsOverTheirPictures(art::infoBox().background, buttons);
}

TEST_F(BookInfoDialogTest, PeriodicalVolumeTitles)
{
    const qint64 key = insertBook(*library.db, book(3, 12), QByteArray(), QByteArray());
    ASSERT_TRUE(openAndRead(key));
    EXPECT_EQ(caption, QStringLiteral("معرفی نشریه"));
    // Volume 12 brings both the volume number and the subtitle into the title. The dialog shows
    // the number in Persian digits, as it does the 312 pages.
    EXPECT_EQ(title, QStringLiteral("تاریخ (ج ۱۲) دوره میانه"));
    EXPECT_EQ(pages, QStringLiteral("۳۱۲"));
    EXPECT_TRUE(placeholder);
}

TEST_F(BookInfoDialogTest, CoverOrPlaceholder)
{
    // Bytes that do not decode give the placeholder rather than keeping the dialog from opening.
    // Volume 0 leaves the title without volume or subtitle.
    struct { QByteArray cover; bool placeholder; } cases[] = {
        {jpeg(), false},
        {QByteArray("GIF89a broken", 13), true},
        {jpeg().left(20), true}, // truncated within its header
    };
    for (const auto &c : cases) {
        const qint64 key = insertBook(*library.db, book(1, 0), QByteArray(), c.cover);
        ASSERT_TRUE(openAndRead(key));
        EXPECT_EQ(placeholder, c.placeholder) << c.cover.size();
        EXPECT_EQ(title, QStringLiteral("تاریخ"));
    }
}

TEST_F(BookInfoDialogTest, KindOutsideTheTableLeavesTheTitleEmpty)
{
    const qint64 key = insertBook(*library.db, book(1, 0), QByteArray(), QByteArray());
    // The kind is overwritten in the row itself because BookRecord holds a converted kind. The
    // dialog must still open, only with an empty caption.
    library.db->prepare(QStringLiteral("UPDATE books SET kind=7 WHERE idx=?")).bind(1, key).exec();
    ASSERT_TRUE(openAndRead(key));
    EXPECT_TRUE(caption.isEmpty());
}

TEST_F(BookInfoDialogTest, APublicationNoLongerThereShowsNothing)
{
    EXPECT_FALSE(openAndRead(99));
}

TEST(BookInfoDialog, BothButtonsCloseIt)
{
    BookInformation info;
    info.title = QStringLiteral("عنوان");
    for (int which = 0; which < 2; ++which) {
        BookInfoDialog dialog(info);
        // The dialog lives on the stack, so letting Qt delete it on close would destroy it twice.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        ASSERT_TRUE(dialog.isVisible());
        Q_EMIT (which ? dialog.exitButton() : dialog.closeButton())->clicked();
        EXPECT_FALSE(dialog.isVisible()) << which;
    }
}

} // namespace
