/*
 * Drives the update dialog and the Ctrl+Delete filter with simulated clicks, key events and show
 * or close calls, without downloading anything. The dialog tests build a small list model, hand it
 * to a dialog and then read the result from the dialog's accessors, from its child widgets or from
 * the model's rows. The model and the dialog share the tick state, so a click in the grid is
 * checked in the model. The filter test needs no dialog: it puts the filter on a plain widget and
 * counts which key presses get through.
 */
#include "updates/core/updatelistmodel.h"
#include "updates/ctrldeleteguard.h"
#include "updates/updatedialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Row i gets title "t<i>" and kind i + 1, so row 2 is "t2" with kind 3. The tick is left at its
// default, which the tick test counts on when it expects no ticked rows at the end. The parent
// owns the model.
UpdateListModel *listOf(int rows, QObject *parent)
{
    auto *model = new UpdateListModel(parent);
    std::vector<UpdateRecord> records(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        records[size_t(i)].bookTitle = QStringLiteral("t%1").arg(i);
        records[size_t(i)].kind = quint16(i + 1);
        records[size_t(i)].pages = 120;
    }
    model->setRows(records);
    return model;
}

// findChildren searches recursively, so texts nested inside group boxes are found too. Asking for
// QAbstractButton picks up push buttons and check boxes in one pass.
QStringList texts(const QWidget &dialog)
{
    QStringList all;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        all << label->text();
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        all << button->text();
    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
        all << box->title();
    return all;
}

TEST(UpdateDialog, CaptionSizeAndTexts)
{
    // Declared before the dialog, and therefore destroyed after it, so the model stays alive as
    // long as the dialog that uses it.
    QObject owner;
    UpdateDialog dialog(listOf(4, &owner));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("سامانه بروزرسانی نرم افزار کتابخانه الکترونیکی"));
    EXPECT_EQ(dialog.size(), QSize(774, 450));
    EXPECT_EQ(dialog.layoutDirection(), Qt::RightToLeft);
    const QStringList shown = texts(dialog);
    for (const char *text : {"لیست بروزرسانی این نسخه از نرم افزار کتابخانه الکترونیکی:", "دانلود و نصب",
                             "خروج", "به طور خودکار نمایش بده", "گزارش پیشرفت بروزرسانی", "دانلود فایل :",
                             "نصب فایل :", "بروزرسانی :"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(dialog.autoShowBox()->isChecked());
    EXPECT_EQ(dialog.grid()->columnWidth(UpdateListModel::Title), 185);
    EXPECT_EQ(dialog.grid()->columnWidth(UpdateListModel::FileSize), 70);
    EXPECT_EQ(dialog.grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(dialog.grid()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(dialog.grid()->horizontalHeader()->sectionsMovable());
}

TEST(UpdateDialog, EveryOpeningStartsWithEmptyBarsAndHiddenTexts)
{
    QObject owner;
    UpdateDialog dialog(listOf(2, &owner));
    // The bars are filled before the first show so that the reset has something to undo. 1536 of
    // 3072 reads 50%, and 2 of 3 is 66.7, rounded to 67%.
    UpdateDialog::setBar(dialog.downloadBar(), 1536, 3072);
    UpdateDialog::setBar(dialog.updateBar(), 2, 3);
    UpdateDialog::setBar(dialog.installBar(), 7, 7);
    EXPECT_EQ(dialog.downloadBar()->text(), QString::fromUtf8("۵۰%"));
    EXPECT_EQ(dialog.updateBar()->text(), QString::fromUtf8("۶۷%"));
    // Labels, button and grid are put in the opposite of their opening state; otherwise the checks
    // after show() could pass without any reset.
    dialog.sizeLabel()->show();
    dialog.pagesLabel()->show();
    dialog.downloadButton()->setEnabled(false);
    dialog.grid()->setEnabled(false);

    dialog.show();
    for (QProgressBar *bar : {dialog.downloadBar(), dialog.installBar(), dialog.updateBar()}) {
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->text(), QString::fromUtf8("۰%"));
    }
    // isHidden() looks at the label's own hidden flag, so the check does not depend on whether the
    // parent is on screen.
    EXPECT_TRUE(dialog.sizeLabel()->isHidden());
    EXPECT_TRUE(dialog.pagesLabel()->isHidden());
    EXPECT_TRUE(dialog.downloadButton()->isEnabled());
    EXPECT_TRUE(dialog.exitButton()->isEnabled());
    EXPECT_TRUE(dialog.grid()->isEnabled());
    dialog.hide();
}

TEST(UpdateDialog, AClickOnTheTickColumnTogglesItAndNothingElseChanges)
{
    QObject owner;
    UpdateListModel *list = listOf(3, &owner);
    UpdateDialog dialog(list);
    dialog.show();
    QTableView *grid = dialog.grid();
    // visualRect() answers in viewport coordinates, so the click has to go to the viewport and not
    // to the table itself. The dialog must be shown first for the cells to be laid out.
    const auto click = [grid](int row, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    click(1, UpdateListModel::Install);
    EXPECT_TRUE(list->rows()[1].ok);
    click(1, UpdateListModel::Install);
    EXPECT_FALSE(list->rows()[1].ok);
    // Neither a click nor a double click on the title may tick the row or change its text. Row 1
    // was ticked and unticked above, so the list of ticked rows must be empty again.
    click(2, UpdateListModel::Title);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(list->index(2, UpdateListModel::Title)).center());
    EXPECT_EQ(list->rows()[2].bookTitle, QStringLiteral("t2"));
    EXPECT_TRUE(list->tickedRows().empty());
    // The kind column carries the names and the digits are written the Persian way.
    EXPECT_EQ(list->index(0, UpdateListModel::Kind).data().toString(), QString::fromUtf8("کتاب"));
    // The delegate is asked directly with a made-up text: the digits and the decimal point change,
    // while the "x" and the spaces stay. The assertion guards the dereference that follows.
    const auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->displayText(QStringLiteral("1.5 x 120"), QLocale()), QString::fromUtf8("۱٫۵ x ۱۲۰"));
    dialog.hide();
}

// A widget that counts the key presses reaching it.
struct KeyCounter : QWidget
{
    int presses = 0;
    void keyPressEvent(QKeyEvent *) override { ++presses; }
};

TEST(UpdateDialog, CtrlDeleteIsSwallowedButNotCtrlShiftDelete)
{
    KeyCounter target;
    CtrlDeleteGuard guard;
    // An event filter runs before the widget's own handler, so a swallowed press leaves the
    // counter at 0.
    target.installEventFilter(&guard);
    // The last field is the number of presses expected to reach the widget. The keypad flag must
    // not hide a Ctrl+Delete, while an added Shift, a missing Ctrl or another key lets the press
    // through.
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        int key;
        int reaches;
    } cases[] = {
        {Qt::ControlModifier, Qt::Key_Delete, 0},
        {Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Delete, 0},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Delete, 1},
        {Qt::NoModifier, Qt::Key_Delete, 1},
        {Qt::ControlModifier, Qt::Key_D, 1},
    };
    for (const auto &c : cases) {
        // One widget serves all cases, so the count must start from zero each time.
        target.presses = 0;
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(&target, &press);
        EXPECT_EQ(target.presses, c.reaches) << c.key << " " << int(c.modifiers);
    }
}

TEST(UpdateDialog, ClosingInAnyWayReportsTheCheckBox)
{
    QObject owner;
    UpdateDialog dialog(listOf(1, &owner));
    QList<bool> reported;
    // The exact list comparison below also catches a closing that is reported twice or not at all:
    // the exit button gives false, the close box gives true.
    QObject::connect(&dialog, &UpdateDialog::closing, [&](bool on) { reported << on; });
    dialog.show();
    dialog.autoShowBox()->setChecked(false);
    dialog.exitButton()->click();
    dialog.setAutoShow(true);
    dialog.show();
    dialog.close(); // the window's close box
    EXPECT_EQ(reported, (QList<bool>{false, true}));
}

} // namespace
