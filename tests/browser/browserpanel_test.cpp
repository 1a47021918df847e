/*
 * Drives a real BrowserPanel over a temporary library and checks how its lists, tree, find box and
 * view buttons respond. A test first inserts its books and writes its tree file, then reaches the
 * widgets through panel(), which builds and shows the panel on first use. That order matters
 * because the constructor itself fills the lists and reads the tree file. A spy attached right
 * after construction records the activation signals, and activations() turns them into pairs that
 * can be compared in order. The tests about unreadable trees and unfillable lists construct their
 * own panels, because the outcome of construction is what they examine.
 */
#include "browser/browserpanel.h"
#include "browser/core/nodefilewriter.h"
#include "browser/publicationlistview.h"
#include "browser/publicationtreeview.h"
#include "data/bookrecord.h"
#include "data/ruvoerror.h"
#include "support/fixtures.h"
#include "widgets/blendtransition.h"
#include "widgets/statebutton.h"

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Activation = std::pair<qint64, bool>;

// Each test gets a new fixture, so books, tree file and find history do not carry over from one
// test to the next.
class BrowserPanelTest : public ::testing::Test
{
protected:
    // Inserts one record and returns its id, which tests later compare with the id in the
    // activation signal. Kinds 1, 2 and 3 land in listbooks, listnotes and listmagazine. A test
    // that wants the book reachable from the tree passes the tag of a tree node as the node
    // argument.
    qint64 addBook(const QString &title, int kind, qint64 vol = 0, const QString &subtitle = {},
                   std::optional<qint64> node = std::nullopt)
    {
        BookRecord book;
        book.title = title;
        // The optional is dereferenced unchecked, so kind must be a number that
        // publicationKindFromStored accepts.
        book.kind = *publicationKindFromStored(kind);
        book.vol = vol;
        book.subtitle = subtitle;
        book.node = node;
        return insertBook(*library.db, book, QByteArray(), QByteArray());
    }

    // Built lazily so that a test can prepare the database and the tree file first. The first call
    // fixes what the panel sees, and later calls return the same object.
    BrowserPanel &panel()
    {
        if (!m_panel) {
            m_panel = std::make_unique<BrowserPanel>(*library.facade);
            m_panel->show();
            // Attached after construction and show(), so a signal sent during either of them would
            // not be counted.
            m_spy = std::make_unique<QSignalSpy>(m_panel.get(), &BrowserPanel::publicationActivated);
        }
        return *m_panel;
    }

    // Looks the widget up by object name at any depth and builds the panel if it does not exist
    // yet. A wrong name or type is reported with the name, but the expectation does not end the
    // test, so the caller still receives null.
    template <typename T> T *child(const char *name)
    {
        T *found = panel().findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // These shortcuts go through child() and therefore also create the panel; call them only after
    // the test data is in place.
    PublicationListView *books() { return child<PublicationListView>("listbooks"); }
    PublicationTreeView *tree() { return child<PublicationTreeView>("tree"); }

    // Returns the recorded signals oldest first, as the publication id and the flag that is true
    // for openings from a list and false for openings from the tree. It reads m_spy directly, so
    // panel() must have run before.
    QVector<Activation> activations() const
    {
        QVector<Activation> out;
        for (const QList<QVariant> &call : *m_spy)
            out.append({call.at(0).toLongLong(), call.at(1).toBool()});
        return out;
    }

    // The thumbs are the two small pictures beside the box.
    int thumbTop(Qt::Orientation orientation)
    {
        // The thumbs are recognised by size alone, 7 by 28 for the vertical one and 28 by 7 for
        // the horizontal one. Only direct children are searched, so a widget of the same size
        // deeper inside a list cannot match.
        for (QWidget *w : panel().findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (orientation == Qt::Vertical && w->size() == QSize(7, 28))
                return w->y();
            if (orientation == Qt::Horizontal && w->size() == QSize(28, 7))
                return w->x();
        }
        // Reached when no child has the expected size; -1 differs from every position the tests
        // expect.
        return -1;
    }

    // Declared before the panel, so it is destroyed after it: the panel is built on a reference to
    // this library's facade.
    fixtures::TempLibrary library;

private:
    // The spy is declared after the panel it watches and is therefore destroyed first.
    std::unique_ptr<BrowserPanel> m_panel;
    std::unique_ptr<QSignalSpy> m_spy;
};

} // namespace

TEST_F(BrowserPanelTest, ListsHoldTheirKindInTitleAndVolumeOrder)
{
    // Volume 3 is inserted before volume 1, and the title that sorts last goes in first, so
    // insertion order cannot pass for the expected order.
    const qint64 plain = addBook(QStringLiteral("باران"), 1);
    const qint64 third = addBook(QStringLiteral("آب"), 1, 3, QStringLiteral("دریاها"));
    const qint64 first = addBook(QStringLiteral("آب"), 1, 1, QStringLiteral("رودها"));
    const qint64 booklet = addBook(QStringLiteral("چای"), 2);

    EXPECT_EQ(books()->entryTexts(),
              QStringList({QStringLiteral("آب (ج 1) رودها"), QStringLiteral("آب (ج 3) دریاها"),
                           QStringLiteral("باران")}));
    EXPECT_EQ(child<PublicationListView>("listnotes")->entryTexts(),
              QStringList{QStringLiteral("چای")});
    EXPECT_EQ(child<PublicationListView>("listmagazine")->count(), 0);
    EXPECT_TRUE(books()->isVisible());
    EXPECT_FALSE(child<PublicationListView>("listnotes")->isVisible());

    // The first entry is selected: the page's first activation opens it, fitting the width.
    panel().openSelectedEntry();
    // Row 2 is the entry without a volume, so Return must open plain.
    books()->setCurrentRow(2);
    QTest::keyClick(books(), Qt::Key_Return);
    const QPoint second = books()->visualItemRect(books()->item(1)).center();
    // A single click only selects. If it also activated, the list below would hold more than three
    // entries.
    QTest::mouseClick(books()->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(books()->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(activations(), (QVector<Activation>{{first, true}, {plain, true}, {third, true}}));
    Q_UNUSED(booklet);
}

TEST_F(BrowserPanelTest, ListsAreAsTallAsTheirEntriesAndScrollInTheBox)
{
    // Ten entries of 23 pixels make 230, which fits the 527-pixel box; the thirty below make 690,
    // which leaves 163 pixels to scroll.
    for (int i = 0; i < 10; ++i)
        addBook(QStringLiteral("دفتر %1").arg(i, 2, 10, QLatin1Char('0')), 2);
    for (int i = 0; i < 30; ++i)
        addBook(QStringLiteral("کتاب %1").arg(i, 2, 10, QLatin1Char('0')), 1);
    addBook(QString(60, QChar(0x0645)), 3); // one title wider than the box

    EXPECT_EQ(child<PublicationListView>("listnotes")->geometry(), QRect(0, 0, 293, 230));
    EXPECT_EQ(books()->geometry(), QRect(0, 0, 293, 690));
    PublicationListView *wide = child<PublicationListView>("listmagazine");
    EXPECT_GT(wide->width(), 293);
    EXPECT_EQ(wide->x() + wide->width(), 293); // right edges line up

    // Each step starts from the row and position the previous one left, so their order matters. A
    // page is 22 entries: Page Down from row 1 reaches row 23, whose bottom edge is 24 * 23 = 552,
    // so the list moves up by 552 - 527 = 25. Page Up from row 28 reaches row 6, whose top edge is
    // 6 * 23 = 138.
    const struct
    {
        int key;
        int row;
        int top;
        int thumb;
    } steps[] = {
        {Qt::Key_Down, 1, 0, 68},
        {Qt::Key_PageDown, 23, -25, 141}, // 25 * 477 / 163 = 73
        {Qt::Key_End, 29, -163, 545},
        {Qt::Key_Up, 28, -163, 545},
        {Qt::Key_PageUp, 6, -138, 471},   // entry 6 brought to the top edge
        {Qt::Key_Home, 0, 0, 68},
    };
    books()->setFocus();
    for (const auto &step : steps) {
        QTest::keyClick(books(), Qt::Key(step.key));
        // The row, the list's position and the thumb are checked together, because a key press has
        // to keep all three in step.
        EXPECT_EQ(books()->currentRow(), step.row) << step.key;
        EXPECT_EQ(books()->y(), step.top) << step.key;
        EXPECT_EQ(thumbTop(Qt::Vertical), step.thumb) << step.key;
    }
    // The book list is exactly as wide as the box, so the horizontal thumb rests at its right end.
    EXPECT_EQ(thumbTop(Qt::Horizontal), 271);
}

TEST_F(BrowserPanelTest, FindNextMovesForwardWithoutWrapping)
{
    // These four titles sort before the numbered ones and take rows 0 to 3, so number n stands at
    // row n + 4, as in 25 at row 29.
    for (const char *title : {"الف", "باران", "بهار", "پاییز"})
        addBook(QString::fromUtf8(title), 1);
    for (int i = 0; i < 30; ++i)
        addBook(QStringLiteral("کتاب %1").arg(i, 2, 10, QLatin1Char('0')), 1);
    auto *box = child<QLineEdit>("tFind");

    const struct
    {
        const char *text;
        int row;
    } steps[] = {
        {"ب", 1}, {"ب", 2}, {"ب", 2},     // no later match: nothing changes
        {"الف", 2},                        // matches only before the selection
        {"", 2},                           // an empty text matches nothing
        {"کتاب 25", 29}, {"کتاب", 30},
    };
    // The selection carries over between steps, since each search starts after the row selected so
    // far. The first one starts from row 0, which is selected when the panel opens.
    for (const auto &step : steps) {
        box->setText(QString::fromUtf8(step.text));
        panel().findNext();
        EXPECT_EQ(books()->currentRow(), step.row) << step.text;
    }
    // The found entry is scrolled into view: entry 30's bottom meets the box's bottom.
    EXPECT_EQ(books()->y(), 527 - 31 * 23);

    // Enter in the find box stores the text in the find history, then finds.
    box->setText(QStringLiteral("کتاب 2"));
    // The search continues after row 30, which holds number 26, so the next title with this prefix
    // is number 27 at row 31.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(books()->currentRow(), 31);
    QFile history(library.home.findHistoryFile());
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    // A new history file begins with the UTF-16 little-endian byte order mark.
    EXPECT_TRUE(history.readAll().startsWith(QByteArray("\xff\xfe", 2)));
}

TEST_F(BrowserPanelTest, ViewButtonsSwitchViewsOnce)
{
    addBook(QStringLiteral("کتاب"), 1);
    // The tree file has to exist before the panel does, and the findChild call below is what
    // creates the panel.
    writeNodeFileAt(library.home.treeFile(), {{QStringLiteral("عمومی"), 1, {}, {}}});
    auto *blend = panel().findChild<BlendTransition *>();
    ASSERT_NE(blend, nullptr);

    // Only the books and the tree are offered.
    EXPECT_FALSE(child<StateButton>("btnNotebook")->isEnabled());
    EXPECT_FALSE(child<StateButton>("btnMagazine")->isEnabled());
    EXPECT_FALSE(child<StateButton>("btnBoro")->isEnabled());

    // The books are shown at the start, so this click asks for the view that is already active.
    QTest::mouseClick(child<StateButton>("btnBook"), Qt::LeftButton);
    EXPECT_FALSE(blend->isRunning()); // the view already shown: not even the blend

    QTest::mouseClick(child<StateButton>("btnTree"), Qt::LeftButton);
    EXPECT_EQ(panel().activeView(), BrowserPanel::Tree);
    EXPECT_TRUE(blend->isRunning());
    EXPECT_TRUE(tree()->isVisible());
    EXPECT_FALSE(books()->isVisible());
    EXPECT_EQ(tree()->geometry(), QRect(0, 0, 293, 527));

    // A click on a disabled button must leave the tree in place.
    QTest::mouseClick(child<StateButton>("btnMagazine"), Qt::LeftButton);
    EXPECT_EQ(panel().activeView(), BrowserPanel::Tree);
    panel().showView(BrowserPanel::Books);
    EXPECT_TRUE(books()->isVisible());
    EXPECT_FALSE(tree()->isVisible());
}

TEST_F(BrowserPanelTest, TreeNodesOpenTheirFirstPublicationInKindOrder)
{
    // Node 11 is shared by a kind 3 and a kind 1 record, with kind 3 inserted first. The tree must
    // open the kind 1 record, which shows that kind decides and not insertion order.
    const qint64 periodical = addBook(QStringLiteral("فصلنامه"), 3, 0, {}, 11);
    const qint64 book = addBook(QStringLiteral("قانون"), 1, 0, {}, 11);
    const qint64 booklet = addBook(QStringLiteral("اقتصاد خرد"), 2, 0, {}, 12);
    const qint64 unplaced = addBook(QStringLiteral("بی‌جا"), 1);
    library.db->exec(QStringLiteral("update books set node='' where idx=%1").arg(unplaced));
    // A heading without publications, a shared node, and a node 0 that an empty `node` must
    // not reach.
    writeNodeFileAt(library.home.treeFile(),
                    {{QStringLiteral("عمومی"), 1, {},
                      {{QStringLiteral("حقوق"), 11, {}, {}}, {QStringLiteral("اقتصاد"), 12, {}, {}}}},
                     {QStringLiteral("دیگر"), 0, {}, {}}});
    EXPECT_TRUE(panel().treeError().isEmpty());
    panel().showView(BrowserPanel::Tree);
    PublicationTreeView *view = tree();

    QTest::keyClick(view, Qt::Key_Return); // nothing selected
    // The first two paths are the heading with tag 1 and the node with tag 0, and neither may open
    // anything. The last two lead to tags 11 and 12, which gives exactly two activations.
    for (const TreePath &path : {TreePath{0}, TreePath{1}, TreePath{0, 0}, TreePath{0, 1}}) {
        view->showFound(path);
        QTest::keyClick(view, Qt::Key_Return);
    }
    EXPECT_EQ(activations(), (QVector<Activation>{{book, false}, {booklet, false}}));
    Q_UNUSED(periodical);
}

TEST_F(BrowserPanelTest, FindInTheTreeShowsTheNextMatchingNode)
{
    writeNodeFileAt(library.home.treeFile(),
                    {{QStringLiteral("حقوق"), 1, {},
                      {{QStringLiteral("حقوق مدنی"), 11, {}, {}}, {QStringLiteral("حقوق جزا"), 12, {}, {}}}},
                     {QStringLiteral("اقتصاد"), 2, {}, {{QStringLiteral("اقتصاد و حقوق"), 21, {}, {}}}}});
    panel().showView(BrowserPanel::Tree);
    PublicationTreeView *view = tree();
    // Everything is expanded first, so that the collapsed branch checked at the end must be the
    // work of the search.
    view->expandAll();
    child<QLineEdit>("tFind")->setText(QStringLiteral("حقوق"));

    // The walk is depth first and skips node 1, whose caption lacks the word. Its child contains
    // the word further in, which is enough for a match. The fifth search finds nothing later and
    // leaves the selection where it was.
    const TreePath expected[] = {{0}, {0, 0}, {0, 1}, {1, 0}, {1, 0}};
    for (const TreePath &path : expected) {
        panel().findNext();
        EXPECT_EQ(view->selectedPath(), path);
    }
    // Shown alone: the rest of the tree is collapsed, the found node's parent expanded.
    EXPECT_FALSE(view->isExpanded(view->model()->index(0, 0)));
    EXPECT_TRUE(view->isExpanded(view->model()->index(1, 0)));
    // Focus goes to the tree, so a following Return reaches the node just found.
    EXPECT_EQ(panel().focusWidget(), view);
}

TEST_F(BrowserPanelTest, AnUnreadableTreeFileLeavesTheTreeEmptyAndTheListsWorking)
{
    const qint64 book = addBook(QStringLiteral("کتاب"), 1);
    const QByteArray good = encodeNodeFile({{QStringLiteral("حقوق"), 1, {}, {}}});
    const struct
    {
        const char *name;
        std::optional<QByteArray> bytes; // none: no file
    } cases[] = {
        {"missing", std::nullopt},
        {"truncated", good.left(good.size() / 2)},
        {"negative caption length", QByteArray::fromHex("f1ffffff" "feffffff")},
        {"empty", QByteArray()},
    };
    for (const auto &c : cases) {
        // Removed before each case, so "missing" really has no file and the others do not inherit
        // the previous bytes.
        QFile::remove(library.home.treeFile());
        if (c.bytes) {
            // The file object goes out of scope at the end of this block, which flushes and closes
            // it before the panel reads it.
            QFile file(library.home.treeFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.bytes);
        }
        // A separate panel for each case, since the fixture's panel is built just once and would
        // keep its first tree.
        BrowserPanel browser(*library.facade);
        QSignalSpy opened(&browser, &BrowserPanel::publicationActivated);
        EXPECT_FALSE(browser.treeError().isEmpty()) << c.name;
        auto *view = browser.findChild<PublicationTreeView *>(QStringLiteral("tree"));
        EXPECT_EQ(view->model()->rowCount(), 0) << c.name;
        browser.showView(BrowserPanel::Tree);
        // This panel is never shown, so isVisible() would be false; isVisibleTo() asks whether the
        // tree would appear if its panel did.
        EXPECT_TRUE(view->isVisibleTo(&browser));
        // The list's selected book still opens, even though the empty tree is the view in front.
        browser.openSelectedEntry();
        ASSERT_EQ(opened.count(), 1) << c.name;
        EXPECT_EQ(opened.at(0).at(0).toLongLong(), book);
    }
}

TEST_F(BrowserPanelTest, AListThatCannotBeFilledStopsTheProgramWithItsMessage)
{
    // Without the table the query for the lists fails, and the constructor must throw instead of
    // leaving a panel with empty lists.
    library.db->exec(QStringLiteral("drop table books"));
    try {
        BrowserPanel browser(*library.facade);
        FAIL() << "the panel was made without its lists";
    } catch (const RuvoError &error) {
        EXPECT_EQ(error.text(), BrowserPanel::listQueryFailedText());
    }
}

TEST_F(BrowserPanelTest, ANodeLookupThatFailsIsToldAndTriedAgainAtTheNextOpening)
{
    const qint64 book = addBook(QStringLiteral("قانون"), 1, 0, {}, 11);
    writeNodeFileAt(library.home.treeFile(), {{QStringLiteral("حقوق"), 11, {}, {}}});
    panel().showView(BrowserPanel::Tree);
    QSignalSpy failed(&panel(), &BrowserPanel::nodeLookupFailed);
    tree()->showFound(TreePath{0});

    // Renaming the table makes the lookup fail without losing its rows. The panel already exists
    // by now, so its lists were filled normally.
    library.db->exec(QStringLiteral("alter table books rename to shelved"));
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(activations().isEmpty());

    library.db->exec(QStringLiteral("alter table shelved rename to books"));
    // The same node succeeds once the table is back, so a failed lookup must not be remembered as
    // "no publication". The failure count stays at 1.
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(activations(), (QVector<Activation>{{book, false}}));
}
