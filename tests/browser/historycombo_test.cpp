/*
 * Drives a HistoryCombo through key events and button clicks, as a user would, on top of a history
 * file in a temporary folder. The fixture stores three entries before each test, and the tests
 * then look at the text box, the list and the file. They rely on the order of the history, with
 * the entry used last in front.
 */
#include "browser/historycombo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text goes with the key event because a line edit inserts the event's text, not its key code.
// sendEvent delivers at once, so the effect can be checked on return.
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
    void SetUp() override
    {
        HistoryFile(historyPath).add(QStringLiteral("کتاب"));
        HistoryFile(historyPath).add(QStringLiteral("قانون کار"));
        HistoryFile(historyPath).add(QStringLiteral("قانون مدنی"));
        panel.resize(300, 300);
        list->resize(249, 121);
        panel.show();
    }

    // The order of the members matters: the path is built from the folder, the widgets need the
    // panel as parent, and the combo, declared last, is destroyed before the widgets it was given.
    QTemporaryDir home;
    const QString historyPath = home.filePath(QStringLiteral("Data/cmbxf.dll"));
    QWidget panel;
    QLineEdit *box = new QLineEdit(&panel);
    QPushButton *drop = new QPushButton(&panel);
    QListWidget *list = new QListWidget(&panel);
    HistoryCombo combo{box, drop, list, historyPath};
};

} // namespace

TEST_F(HistoryComboTest, TypingCompletesAndBackspaceShortens)
{
    combo.reloadList();
    // Two entries begin with this letter; the one added last is offered.
    press(box, Qt::Key_unknown, QStringLiteral("ق"));
    EXPECT_EQ(box->text(), QStringLiteral("قانون مدنی"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("انون مدنی"));

    press(box, Qt::Key_Backspace); // removes the completed rest, completes nothing
    EXPECT_EQ(box->text(), QStringLiteral("ق"));
    press(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QString());
}

TEST_F(HistoryComboTest, DropDownChoiceFillsTheBox)
{
    drop->click();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);
    // Three entries give 3 * 23 + 2 = 71, so the list has left the height of 121 set by the
    // fixture.
    EXPECT_EQ(list->height(), 3 * 23 + 2);

    list->setCurrentRow(1);
    press(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("قانون کار"));

    drop->click();
    drop->click();
    EXPECT_FALSE(list->isVisible());
}

TEST_F(HistoryComboTest, EnterStoresTheTextFirstThenReportsIt)
{
    QStringList submitted;
    QStringList historyWhenSubmitted;
    QObject::connect(&combo, &HistoryCombo::submitted, [&](const QString &text) {
        submitted.append(text);
        // Reading the file inside the handler shows what was already stored when the signal came.
        historyWhenSubmitted = HistoryFile(historyPath).load();
    });
    box->setText(QStringLiteral("کتاب"));
    press(box, Qt::Key_Return);
    EXPECT_EQ(submitted, QStringList{QStringLiteral("کتاب")});
    // The entry was the oldest; using it again moves it to the front without a duplicate.
    EXPECT_EQ(historyWhenSubmitted,
              (QStringList{QStringLiteral("کتاب"), QStringLiteral("قانون مدنی"), QStringLiteral("قانون کار")}));
}
