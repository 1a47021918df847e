#include "app/frontpage.h"
#include "app/pagecontainer.h"
#include "app/shellwindow.h"
#include "support/fixtures.h"
#include "widgets/statebutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// A damaged subject tree is told once, in a box over the front page, as soon as the program is
// up; once the box is closed, the first press of «ورود» opens the reader page.
TEST(ShellWithDamagedTree, TheFirstPressOfTheLibraryButtonOpensTheReader)
{
    fixtures::TempLibrary library;
    QFile tree(library.home.treeFile());
    ASSERT_TRUE(tree.open(QIODevice::WriteOnly));
    tree.write(QByteArray(300, '\x7f'));
    tree.close();

    ShellWindow window(ShellContent{QString(), QStringLiteral("<p>راهنما</p>")}, *library.facade);
    QStringList told;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&told] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&told] { return !told.isEmpty(); }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(told.size(), 1) << "the damaged tree is told once";
    EXPECT_EQ(window.pages()->currentPage()->pageId(), PageId::Front);

    QTest::mouseClick(window.frontPage()->libraryButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window.pages()->currentPage()->pageId(), PageId::Reader);
    QTest::qWait(50);
    EXPECT_EQ(told.size(), 1) << "nothing more is told on the way to the reader";
}
