/*
 * Tests a combo put together from a separate line edit, arrow button and list, backed by a history
 * file in a temporary folder. The fixture writes three entries and shows the panel, and the tests
 * then send keys and clicks to the single widgets. They follow an entry from the file into
 * completion and the list, and from the box back into the file. The last test goes through the
 * ways an open list closes and those that leave it open.
 */
#include "widgets/historycombo.h"
#include "widgets/statebutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The events go straight to the widget, so it needs no focus. The text carries the typed
// character, which lets a Persian letter be sent with Key_unknown.
void press(QWidget *target, int key, const QString &text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

class HistoryComboTest : public ::testing::Test
{
protected:
    // The entry added last comes first in the list, so the order there is the reverse of the one
    // here. Each add uses a new HistoryFile on the same path, so the entries pass through the
    // file.
    void SetUp() override
    {
        HistoryFile(historyPath).add(QStringLiteral("کتاب"));
        HistoryFile(historyPath).add(QStringLiteral("قانون کار"));
        HistoryFile(historyPath).add(QStringLiteral("قانون مدنی"));
        panel.resize(300, 300);
        page->resize(300, 300);
        view->setGeometry(0, 200, 100, 100);
        drop->move(250, 0); // clear of the other controls, so that a click lands on it
        list->resize(249, 121);
        panel.show();
    }

    QTemporaryDir home;
    const QString historyPath = home.filePath(QStringLiteral("Data/cmbxf.dll"));
    QWidget panel;
    QWidget *page = new QWidget(&panel); // the page that holds the combo
    QLineEdit *box = new QLineEdit(page);
    StateButton *drop = new StateButton(page);
    QListWidget *list = new QListWidget(page);
    QWidget *view = new QWidget(page);         // a page view that takes no focus
    QLineEdit *other = new QLineEdit(page);    // another control
    // Declared last so that it is destroyed first, while the widgets it works on still exist.
    HistoryCombo combo{box, drop, list, historyPath, page};
};

} // namespace

TEST_F(HistoryComboTest, TypingCompletesAndBackspaceShortens)
{
    // The combo was constructed before SetUp() wrote the entries, so they have to be loaded before
    // completion can find them.
    combo.reloadList();
    press(box, Qt::Key_unknown, QStringLiteral("ق"));
    EXPECT_EQ(box->text(), QStringLiteral("قانون مدنی"));
    // Two entries begin with the typed letter and the newer one wins. Only the added part is
    // selected, so one backspace removes it and leaves the letter.
    EXPECT_EQ(box->selectedText(), QStringLiteral("انون مدنی"));

    press(box, Qt::Key_Backspace); // removes the completed rest, completes nothing
    EXPECT_EQ(box->text(), QStringLiteral("ق"));
    press(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QString());
}

TEST_F(HistoryComboTest, DropDownChoiceFillsTheBox)
{
    QTest::mouseClick(drop, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);
    // The list fits its height to the entries: 3 * 23 + 2 is 71, not the 121 set in SetUp().
    EXPECT_EQ(list->height(), 3 * 23 + 2);

    list->setCurrentRow(1);
    press(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("قانون کار"));

    // The same arrow opens the list with the first click and closes it with the second.
    QTest::mouseClick(drop, Qt::LeftButton);
    QTest::mouseClick(drop, Qt::LeftButton);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(HistoryComboTest, EnterStoresTheTextFirstThenReportsIt)
{
    QStringList submitted;
    QStringList historyWhenSubmitted;
    // Reading the file inside the handler shows that the text was stored before the signal was
    // sent.
    QObject::connect(&combo, &HistoryCombo::submitted, [&](const QString &text) {
        submitted.append(text);
        historyWhenSubmitted = HistoryFile(historyPath).load();
    });
    box->setText(QStringLiteral("کتاب"));
    press(box, Qt::Key_Return);
    EXPECT_EQ(submitted, QStringList{QStringLiteral("کتاب")});
    // The text was already the oldest entry, so it moves to the front and the count stays at
    // three.
    EXPECT_EQ(historyWhenSubmitted,
              (QStringList{QStringLiteral("کتاب"), QStringLiteral("قانون مدنی"), QStringLiteral("قانون کار")}));
}

// The list closes as a drop-down closes, not only by its arrow.
TEST_F(HistoryComboTest, TheListClosesAsADropDownCloses)
{
    // Without an active window setFocus() would not deliver focus changes, and the closer that
    // relies on them would prove nothing.
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    const std::function<void()> closers[] = {
        [&] { press(list, Qt::Key_Escape); },
        [&] {
            box->setFocus();
            press(box, Qt::Key_Escape);
        },
        [&] {
            // This widget takes no focus, so the list cannot learn of the press through a focus
            // change.
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &click);
        },
        [&] { other->setFocus(); },
        [&] {
            // The page is shown again before the check, so a list that merely vanished with its
            // page would be caught.
            page->hide();
            QApplication::processEvents();
            page->show();
        },
    };
    int which = 0;
    for (const auto &close : closers) {
        // The arrow toggles, so a list left open by one closer would be shut here and stop the
        // test at the assertion. The printed number counts the closers from 0.
        QTest::mouseClick(drop, Qt::LeftButton);
        ASSERT_TRUE(list->isVisible()) << which;
        close();
        EXPECT_FALSE(list->isVisible()) << which;
        ++which;
    }

    // A press inside the list or on the box leaves it open; so does going between them.
    QTest::mouseClick(drop, Qt::LeftButton);
    QMouseEvent inside(QEvent::MouseButtonPress, QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &inside);
    box->setFocus();
    EXPECT_TRUE(list->isVisible());
}
