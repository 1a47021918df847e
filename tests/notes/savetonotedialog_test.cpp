/*
 * Tests the box that saves a captured passage, with its source, into a note. The fixture hands the
 * dialog a passage, a page number and a book, and collects its messages in a list. A second store
 * on the same database puts in the names the dialog offers and reads back what it saved. Names are
 * added before the dialog is shown, since its list is checked after that.
 */
#include "data/ruvoerror.h"
#include "notes/core/notestore.h"
#include "notes/core/notestoredform.h"
#include "notes/savetonoteart.h"
#include "notes/savetonotedialog.h"
#include "support/buttonplaces.h"
#include "support/fixtures.h"
#include "widgets/dragpicture.h"
#include "widgets/statebutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The edition and year are plain digits here; the citation adds the words and the year sign around
// them.
OpenBookInfo garden()
{
    OpenBookInfo b;
    b.author = QStringLiteral("مریم کاشانی");
    b.title = QStringLiteral("راهنمای باغبانی");
    b.publisher = QStringLiteral("نشر تاوو");
    b.pubplace = QStringLiteral("اصفهان");
    b.period = QStringLiteral("1");
    b.pubyear = QStringLiteral("1401");
    return b;
}

// The library comes first because both the store and the dialog are built on it.
struct DialogTest : ::testing::Test
{
    fixtures::TempLibrary library;
    NoteStore store{*library.db};
    SaveToNoteDialog dialog{*library.facade};
    std::vector<std::pair<QMessageBox::Icon, QString>> messages;

    DialogTest()
    {
        // Messages go to this list instead of a modal box, so a failed save does not stop the test
        // and the number of messages can be checked.
        dialog.setMessageSink([this](QMessageBox::Icon icon, const QString &text) {
            messages.emplace_back(icon, text);
        });
        // The passage has a Windows line end on purpose of the later check: it must come back as a
        // single newline. The 7 is the page that ends the citation.
        dialog.setCapture(QStringLiteral("سطر یکم.\r\nسطر دوم"), 7, garden());
    }
    void show()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Focus and key handling need an active window, so the helper waits for that before a test
        // goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    void click(StateButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4)); }
};

TEST_F(DialogTest, EachButtonStandsOverItsPictureInTheBackground)
{
    show();
    QList<QWidget *> buttons;
    for (StateButton *button : dialog.findChildren<StateButton *>())
        buttons << button;
    // The search also goes into nested children, so a further button anywhere in the dialog breaks
    // this count.
    EXPECT_EQ(buttons.size(), 4);
    fixtures::expectButtonsOverTheirPictures(savenoteart::art().picture, buttons);
}

TEST_F(DialogTest, ABorderlessBoxPlacedAboveTheMiddleWithTheNamesInPersianOrder)
{
    // The names go in out of order, so a list in order of creation would fail.
    for (const char *title : {"گل‌ها", "باغ", "پنجره", "آب", "Zeta"})
        store.create(QString::fromUtf8(title), QByteArray());
    show();
    EXPECT_EQ(dialog.size(), QSize(350, 150));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ذخیره در یادداشت"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The extra 30 puts the box 15 pixels above the middle. On a screen 1080 high the top is at
    // (1080 - 180) / 2 = 450, where exact centring would give 465.
    EXPECT_EQ(dialog.pos(), QPoint((screen.width() - 350) / 2, (screen.height() - 150 - 30) / 2));

    QStringList listed;
    for (int i = 0; i < dialog.nameList()->count(); ++i)
        listed << dialog.nameList()->item(i)->text();
    // Persian letters in the order of the alphabet: پ between ب and گ.
    EXPECT_EQ(listed.mid(0, 4), (QStringList{QStringLiteral("آب"), QStringLiteral("باغ"),
                                             QStringLiteral("پنجره"), QStringLiteral("گل‌ها")}));
    // The first name in the list is filled in beforehand, with appending chosen.
    EXPECT_EQ(dialog.nameEdit()->text(), listed.front());
    EXPECT_TRUE(dialog.appendButton()->isChecked());
    EXPECT_FALSE(dialog.newPageBox()->isChecked());
    EXPECT_FALSE(dialog.nameList()->isVisible());
    EXPECT_EQ(dialog.citation(),
              QStringLiteral("مریم کاشانی، راهنمای باغبانی، نشر تاوو، اصفهان، چاپ 1، 1401ش، ص7"));
}

TEST_F(DialogTest, TheListButtonShowsAtMostThreeRowsAndEnterOrAClickTakesAName)
{
    // A row takes 14 pixels and the frame 2, so one row gives 16 and three give 44. Seven rows
    // stay at 44, and the rest have to be scrolled to.
    EXPECT_EQ(SaveToNoteDialog::listHeight(1), 16);
    EXPECT_EQ(SaveToNoteDialog::listHeight(3), 44);
    EXPECT_EQ(SaveToNoteDialog::listHeight(7), 44);

    show();
    click(dialog.listButton()); // no names: no list
    EXPECT_FALSE(dialog.nameList()->isVisible());
    // The dialog is hidden while names are added, so that showing it again brings them into the
    // list.
    dialog.hide();

    store.create(QStringLiteral("الف"), QByteArray());
    store.create(QStringLiteral("ب"), QByteArray());
    show();
    click(dialog.listButton());
    ASSERT_TRUE(dialog.nameList()->isVisible());
    EXPECT_EQ(dialog.nameList()->height(), SaveToNoteDialog::listHeight(2));
    EXPECT_TRUE(dialog.nameList()->hasFocus());
    // The list opens on its first name, so one step down reaches the second.
    QTest::keyClick(dialog.nameList(), Qt::Key_Down);
    QTest::keyClick(dialog.nameList(), Qt::Key_Return);
    EXPECT_FALSE(dialog.nameList()->isVisible());
    EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("ب"));

    click(dialog.listButton());
    const QRect first = dialog.nameList()->visualItemRect(dialog.nameList()->item(0));
    // Item views take mouse events on their viewport, and the item's rectangle is given in the
    // viewport's coordinates.
    QTest::mouseClick(dialog.nameList()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_FALSE(dialog.nameList()->isVisible());
    EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("الف"));
    click(dialog.listButton());
    click(dialog.listButton()); // a second press closes it
    EXPECT_FALSE(dialog.nameList()->isVisible());
}

TEST_F(DialogTest, SavingANewNoteClosesTheBoxAndNamesTheRow)
{
    show();
    QSignalSpy saved(&dialog, &SaveToNoteDialog::noteSaved);
    dialog.nameEdit()->setText(QString());
    click(dialog.saveButton()); // an empty name does nothing
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(store.count(), 0);

    dialog.nameEdit()->setText(QStringLiteral("باغ"));
    // Return in the name box saves just as the button does.
    QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(saved.count(), 1);
    // The signal carries the row id, which must be the same one the dialog reports afterwards.
    const qint64 row = saved.at(0).at(0).toLongLong();
    EXPECT_EQ(dialog.savedRowId(), row);
    const NoteReadResult read = readStoredNote(store.read(row)->note);
    ASSERT_TRUE(read.ok());
    // The line end is reduced to one newline, and the [1] at the end is the mark of the footnote
    // added to the passage.
    EXPECT_EQ(read.document.plainText(), QStringLiteral("سطر یکم.\nسطر دوم[1]"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DialogTest, CancelAndCloseStoreNothing)
{
    // Pointers to the two getters run the same steps for both buttons, on one dialog that is shown
    // again the second time.
    for (StateButton *(SaveToNoteDialog::*button)() const :
         {&SaveToNoteDialog::cancelButton, &SaveToNoteDialog::closeButton}) {
        show();
        dialog.nameEdit()->setText(QStringLiteral("باغ"));
        click((dialog.*button)());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.savedRowId().has_value());
    }
    EXPECT_EQ(store.count(), 0);
}

TEST_F(DialogTest, AFailedSaveIsToldOnceAndTheBoxStaysOpen)
{
    const QByteArray foreign("not a note of this program");
    const qint64 old = store.create(QStringLiteral("کهنه"), foreign);
    show();
    // The name belongs to a note whose bytes cannot be read. Appending would mean rewriting them,
    // so the save is refused, with the note's name in the message.
    dialog.nameEdit()->setText(QStringLiteral("کهنه"));
    click(dialog.saveButton());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, SaveToNoteDialog::unreadableNoteText(QStringLiteral("کهنه")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(store.read(old)->note, foreign);

    // The trigger makes SQLite abort every insert into the notes table, which stands in for a full
    // disk. Saving under a new name needs an insert and so fails.
    library.db->exec(QStringLiteral(
        "create trigger refuse before insert on tblnotes begin select raise(abort, 'disk full'); end"));
    dialog.nameEdit()->setText(QStringLiteral("تازه"));
    click(dialog.saveButton());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], std::pair(QMessageBox::Critical, SaveToNoteDialog::saveFailedText()));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.savedRowId().has_value());
    // Only the old note is left, so the failed save added no row.
    EXPECT_EQ(store.count(), 1);
}

TEST_F(DialogTest, DraggedByItsPicture)
{
    show();
    // The picture starts at the box's own corner and has the full art size. The test checks its
    // place and name and makes no drag.
    EXPECT_EQ(dialog.picture()->geometry(), QRect(QPoint(), savenoteart::size));
    EXPECT_EQ(dialog.picture()->objectName(), QStringLiteral("Image1"));
}

} // namespace
