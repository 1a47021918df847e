/*
 * Drives a real SearchPanel with mouse and key events over a small library and checks its grid,
 * tree, labels, context and signals. The library is built once and shared, while each test gets a
 * new panel and starts without a history file. Queries go through search(), which types the text,
 * starts it and runs the event loop until the panel reports results or a failure. The context is
 * filled later than the grid, so tests wait with contextShows() before they compare or keep its
 * text.
 */
#include "browser/core/historyfile.h"
#include "browser/core/publicationtreemodel.h"
#include "data/bookrecord.h"
#include "search/searchpanel.h"
#include "look/searchartwork.h"
#include "support/buttonplaces.h"
#include "support/fixtures.h"
#include "updates/core/pageindexer.h"
#include "widgets/statebutton.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Three publications typeset by Qt and indexed as an installation indexes them.
class SearchPanelTest : public ::testing::Test
{
protected:
    // The page texts decide the expected rows of every test below: changing a word here can add or
    // remove hits. Words such as "اشخاص" and "قرارداد" stand on one page only, which lets a test
    // tell whose context is shown.
    static void SetUpTestSuite()
    {
        lib = new fixtures::TempLibrary;
        civil = addBook(text("قانون مدنی"), {text("ماده ۱۰ قانون مدنی درباره اشخاص"), text("اموال و مالکیت")});
        labour = addBook(text("قانون کار"), {text("حقوق کارگر و کارفرما"), text("قانون کار و قرارداد مدنی")});
        trade = addBook(text("حقوق تجارت"), {text("شرکت تجاری"), text("اسناد تجاری و چک")});
    }

    static void TearDownTestSuite()
    {
        delete lib;
    }

    // Stores the PDF and indexes its pages in one transaction, then returns the key under which
    // the hits will report the book. A failed ASSERT leaves only the lambda, so the function still
    // returns the key, with the failure recorded.
    static qint64 addBook(const QString &title, const QStringList &pages)
    {
        BookRecord book;
        book.title = title;
        qint64 key = 0;
        lib->db->transaction([&] {
            key = insertBook(*lib->db, book, fixtures::makePdf(pages), QByteArray());
            PageIndexer indexer(*lib->db);
            ASSERT_EQ(indexer.indexBook(key, 0, QString(), title), PageIndexer::Indexed)
                << indexer.lastError().toStdString();
        });
        return key;
    }

    void SetUp() override
    {
        // Must come before the panel is made, so that no query kept by an earlier test can reach
        // it.
        QFile::remove(lib->home.searchHistoryFile());
        panel = std::make_unique<SearchPanel>(*lib->facade);
        panel->show();
        // The tests send mouse and key events and check the focus, which needs a window that is
        // really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        // The panel goes first, so the cursor check also covers what its destruction leaves
        // behind.
        panel.reset();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the busy cursor is gone
    }

    // Looks a widget up by type and object name; both must match, so renaming a widget in the
    // panel breaks the tests that use it.
    template <typename T> T *child(const char *name) const
    {
        T *found = panel->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit *box() const { return child<QLineEdit>("tSearch"); }
    QTableView *grid() const { return child<QTableView>("SGrid"); }
    QTreeView *tree() const { return child<QTreeView>("xtree"); }
    QString count() const { return child<QLabel>("lblcount")->text(); }
    QString time() const { return child<QLabel>("lbltime")->text(); }
    QTextEdit *context() const { return child<QTextEdit>("rv"); }
    // The context is made once the event loop comes round after the cursor moved.
    bool contextShows(const QString &word) const
    {
        // Returns at once if the word is already there. To prove that the context has changed,
        // pass a word that the page shown before does not contain.
        return QTest::qWaitFor([&] { return context()->toPlainText().contains(word); }, 2000);
    }

    void click(const char *name) const
    {
        QWidget *button = child<QWidget>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // Both ways run the query, but only Enter also records it in the history.
    enum class Way { Enter, Button };
    // Types the query and runs it; answers whether the search ended (shown or failed).
    bool search(const QString &typed, Way way = Way::Button)
    {
        // The spies stand before the input, so no signal of this search can be missed.
        QSignalSpy shown(panel.get(), &SearchPanel::resultsShown);
        QSignalSpy failed(panel.get(), &SearchPanel::searchFailed);
        box()->setText(typed);
        if (way == Way::Enter)
            QTest::keyClick(box(), Qt::Key_Return);
        else
            click("btnDBSearch");
        // Relies on a started search still being under way right after the input, since its answer
        // comes through the event loop. An idle panel here means that the query was not accepted.
        if (!panel->isSearching())
            return false;
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.count() + failed.count() > 0; }, 10000))
            << typed.left(40).toStdString();
        // The sum must be exactly 1: a search that reported both results and a failure, or one of
        // them twice, gives false. A failed search gives true, because it did end.
        return shown.count() + failed.count() == 1 && !panel->isSearching();
    }

    // What the platform sends for a double click: a click, then the second press.
    static void doubleClick(QAbstractItemView *view, const QModelIndex &index)
    {
        // visualRect is empty for an item that is not laid out, so a tree node needs its parent
        // expanded before it can be clicked.
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    QVector<QPair<qint64, int>> rows() const
    {
        QVector<QPair<qint64, int>> result;
        const QAbstractItemModel *model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // The cast holds only while the grid shows the SearchResultModel itself; with a proxy
            // model in between, both the cast and the row numbers would be wrong.
            const auto &hit = static_cast<const SearchResultModel *>(model)->hit(row);
            result.append({hit.bookId, hit.pageNo});
        }
        return result;
    }

    static fixtures::TempLibrary *lib;
    // Keys given by the database when the suite is set up; tests compare against these and assume
    // no particular numbers.
    static qint64 civil, labour, trade;
    std::unique_ptr<SearchPanel> panel;
};

fixtures::TempLibrary *SearchPanelTest::lib = nullptr;
qint64 SearchPanelTest::civil = 0;
qint64 SearchPanelTest::labour = 0;
qint64 SearchPanelTest::trade = 0;

using Rows = QVector<QPair<qint64, int>>;

} // namespace

TEST_F(SearchPanelTest, FindsPagesShowsTheirContextAndOpensAHit)
{
    ASSERT_TRUE(search(text("مدنی")));
    EXPECT_EQ(rows(), (Rows{{civil, 1}, {labour, 2}})); // by title
    EXPECT_EQ(count(), QStringLiteral("۲"));
    EXPECT_EQ(time(), text("کسری از ثانیه"));
    EXPECT_EQ(panel->matchExpression(), text("مدنی"));
    EXPECT_EQ(panel->hitWords().words(), QStringList{text("مدنی")});

    // The first hit is current; its matched term stands in the heading style.
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    // Both hits contain the searched word, so the wait is for "اشخاص", which only the first hit's
    // page has.
    ASSERT_TRUE(contextShows(text("اشخاص")));
    const QTextCursor found = context()->document()->find(text("مدنی"));
    ASSERT_FALSE(found.isNull()) << context()->toPlainText().toStdString();
    EXPECT_EQ(found.charFormat().fontWeight(), QFont::Bold);

    QSignalSpy opened(panel.get(), &SearchPanel::hitActivated);
    const QModelIndex second = grid()->model()->index(1, 1);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(second).center());
    EXPECT_TRUE(contextShows(text("قرارداد")));
    doubleClick(grid(), second);
    // The helper sends a single click before the double click, and the row was clicked once
    // already; only the double click may open the hit.
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toLongLong(), labour);
    EXPECT_EQ(opened.at(0).at(1).toInt(), 2);
}

TEST_F(SearchPanelTest, DigitsTypedInPersianFindTheirPage)
{
    // The page and the query both have Persian digits, yet the hit word is "10": digits are folded
    // to one form before they are compared.
    ASSERT_TRUE(search(text("ماده ۱۰")));
    EXPECT_EQ(rows(), (Rows{{civil, 1}}));
    EXPECT_EQ(panel->hitWords().words(), QStringList({text("ماده"), QStringLiteral("10")}));
}

TEST_F(SearchPanelTest, EnterKeepsTheQueryInTheHistoryTheButtonDoesNot)
{
    const HistoryFile history(lib->home.searchHistoryFile());
    ASSERT_TRUE(search(text("قانون"), Way::Enter));
    EXPECT_EQ(rows(), (Rows{{civil, 1}, {labour, 2}}));
    ASSERT_TRUE(search(text("تجاری"), Way::Button));
    EXPECT_EQ(rows(), (Rows{{trade, 1}, {trade, 2}}));
    // The file is read only now, after both searches, so a query wrongly kept by the button would
    // show up as a second entry.
    EXPECT_EQ(history.load(), QStringList{text("قانون")});
}

TEST_F(SearchPanelTest, AnEmptyBoxOrALoneStarChangesNothing)
{
    ASSERT_TRUE(search(text("کارگر")));
    ASSERT_TRUE(contextShows(text("کارگر")));
    // Taken only after the context has arrived; otherwise its late filling would look like a
    // change made by the refused queries.
    const QString shownCount = count(), shownContext = context()->toPlainText();
    // None of these starts a search, so search() returns false for each. The empty box leaves the
    // last expression alone, while the others replace it with an empty one, which is what the
    // check after the loop sees.
    for (const char *typed : {"", "*", "( )", " & "}) {
        EXPECT_FALSE(search(text(typed))) << typed;
        EXPECT_EQ(rows(), (Rows{{labour, 1}})) << typed;
        EXPECT_EQ(count(), shownCount) << typed;
        EXPECT_EQ(context()->toPlainText(), shownContext) << typed;
    }
    EXPECT_EQ(panel->matchExpression(), QString()); // of the last attempt that had text
}

TEST_F(SearchPanelTest, ASearchWithoutHitsEmptiesTheLabelsContextAndTree)
{
    // The tree is filled only while it is shown, so it has to be visible first for the second
    // search to have something to empty.
    child<QRadioButton>("rdoTree")->click();
    ASSERT_TRUE(search(text("مدنی")));
    EXPECT_GT(tree()->model()->rowCount(), 0);
    ASSERT_TRUE(search(text("ناموجود")));
    // Without hits the count still reads zero, but the time is blank.
    EXPECT_EQ(count(), QStringLiteral("۰"));
    EXPECT_EQ(time(), QString());
    EXPECT_EQ(context()->toPlainText(), QString());
    EXPECT_EQ(tree()->model()->rowCount(), 0);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(SearchPanelTest, AFailedSearchIsReportedOnceAndTheLabelsKeepWhatTheyShowed)
{
    ASSERT_TRUE(search(text("کارگر")));
    ASSERT_TRUE(contextShows(text("کارگر")));
    const QString shownContext = context()->toPlainText();
    // Made after the first search, so it counts the reports of the failing one alone.
    QSignalSpy failed(panel.get(), &SearchPanel::searchFailed);

    // Eleven alternatives of two words each: in the engine's standard syntax (Debian's
    // SQLCipher has no other) that is 2^11 groups, more than the search takes on.
    QStringList alternatives;
    for (int i = 0; i < 11; ++i)
        alternatives.append(QStringLiteral("(a%1 & b%1)").arg(i));
    // True although the search fails: search() answers whether it ended, not whether it found
    // anything.
    ASSERT_TRUE(search(alternatives.join(QStringLiteral(" | "))));
    // Gives a second report or message box the chance to appear before they are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(failed.count(), 1);
    const auto boxes = panel->findChildren<QMessageBox *>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_FALSE(boxes.at(0)->text().isEmpty());
    // The grid is emptied while the labels and the context still describe the earlier search with
    // its one hit.
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(count(), QStringLiteral("۱"));
    EXPECT_EQ(time(), text("کسری از ثانیه"));
    EXPECT_EQ(context()->toPlainText(), shownContext);
    boxes.at(0)->close();
}

TEST_F(SearchPanelTest, OddQueriesNeverCrashThePanel)
{
    const QString queries[] = {
        text("قانون ").repeated(1700),                  // about 10,000 characters
        QStringLiteral("(a | b) & ").repeated(1000),
        QStringLiteral("((((((((( & | ))))"),
        text("' OR 1=1; DROP TABLE tblbooks; --"),
        QStringLiteral("\"\"\"\" * \" ' \""),
    };
    for (const QString &typed : queries) {
        // The result is ignored on purpose: a query may be refused, fail or find pages, as long as
        // the panel survives it.
        search(typed);
        for (QMessageBox *box : panel->findChildren<QMessageBox *>())
            box->close();
        // Runs the pending deleteLater calls, so that closed boxes waiting for deletion are not
        // found again in the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_TRUE(search(text("کارگر"))); // the library is as it was
    EXPECT_EQ(rows(), (Rows{{labour, 1}}));
}

TEST_F(SearchPanelTest, OperatorButtonsTypeAtTheCaretOrAfterTheSelection)
{
    box()->setFocus();
    box()->setText(text("قانون مدنی"));
    // Position 5 is just after the first word, so "&" lands before the space and the caret moves
    // on to 6.
    box()->setCursorPosition(5);
    click("btnAnd");
    EXPECT_EQ(box()->text(), text("قانون& مدنی"));
    EXPECT_EQ(box()->cursorPosition(), 6);
    // With "&" added, the second word starts at 7 and ends at 11. The bracket goes in at 11 and
    // the selected word stays; the next two buttons then type on from there.
    box()->setSelection(7, 4); // "مدنی"
    click("btnPright");
    EXPECT_EQ(box()->text(), text("قانون& مدنی)"));
    click("btnOr");
    click("btnPleft");
    EXPECT_EQ(box()->text(), text("قانون& مدنی)|("));
    EXPECT_EQ(panel->focusWidget(), box()); // the buttons never take the focus
}

TEST_F(SearchPanelTest, HeaderClicksSortTheGrid)
{
    ASSERT_TRUE(search(text("قانون | حقوق | تجاری")));
    // The search itself puts "قانون مدنی" before "قانون کار", which agrees with the code values of
    // "م" (U+0645) and "ک" (U+06A9). The title sort at the end has to reverse these two.
    ASSERT_EQ(rows(), (Rows{{trade, 1}, {trade, 2}, {civil, 1}, {labour, 1}, {labour, 2}}));
    QHeaderView *header = grid()->horizontalHeader();
    const auto clickHeader = [&](int section) {
        // The middle of the section is used because a press near its edge would start resizing the
        // column instead of sorting.
        const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 8));
    };
    // Each sort keeps the order of equal rows as they stood.
    clickHeader(SearchResultModel::PageColumn);
    EXPECT_EQ(rows(), (Rows{{trade, 1}, {civil, 1}, {labour, 1}, {trade, 2}, {labour, 2}}));
    clickHeader(SearchResultModel::PageColumn);
    // A second click on the same header turns the order round, but the three rows of page 1 stay
    // as they stood.
    EXPECT_EQ(rows(), (Rows{{trade, 2}, {labour, 2}, {trade, 1}, {civil, 1}, {labour, 1}}));
    clickHeader(SearchResultModel::TitleColumn); // Persian order: "قانون کار" before "قانون مدنی"
    // Changing column starts again with ascending order. Page 2 comes before page 1 within each
    // title because the previous sort left them that way.
    EXPECT_EQ(rows(), (Rows{{trade, 2}, {trade, 1}, {labour, 2}, {labour, 1}, {civil, 1}}));
}

TEST_F(SearchPanelTest, TheTreeIsBuiltWhenShownAndOpensItsPages)
{
    ASSERT_TRUE(search(text("قانون | حقوق | تجاری")));
    EXPECT_EQ(tree()->model()->rowCount(), 0); // not built while hidden
    child<QRadioButton>("rdoTree")->click();
    ASSERT_TRUE(tree()->isVisible());
    EXPECT_FALSE(grid()->isVisible());
    const QAbstractItemModel *model = tree()->model();
    ASSERT_EQ(model->rowCount(), 3); // by title: one node per publication
    // Rows follow the order of the hits: trade is 0, civil 1 and labour 2.
    const QModelIndex labourNode = model->index(2, 0);
    EXPECT_EQ(labourNode.data().toString(), text("قانون کار"));
    ASSERT_EQ(model->rowCount(labourNode), 2);
    const QModelIndex page2 = model->index(1, 0, labourNode);
    EXPECT_EQ(page2.data().toString(), text("صفحه شماره ۲"));

    // Selecting a page node moves to its hit, so the context follows.
    tree()->setCurrentIndex(page2);
    EXPECT_TRUE(contextShows(text("قرارداد")));

    QSignalSpy opened(panel.get(), &SearchPanel::hitActivated);
    // Needed for the double click: a page under a collapsed node has no place on screen.
    tree()->expand(labourNode);
    doubleClick(tree(), page2);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toLongLong(), labour);
    EXPECT_EQ(opened.at(0).at(1).toInt(), 2);
    doubleClick(tree(), labourNode);
    EXPECT_EQ(opened.count(), 1); // a publication node opens nothing

    child<QRadioButton>("rdoGrid")->click();
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_FALSE(tree()->isVisible());
}

TEST_F(SearchPanelTest, TheLibraryButtonAsksForTheListPanel)
{
    QSignalSpy asked(panel.get(), &SearchPanel::libraryPanelRequested);
    click("imgViewLib");
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(SearchPanelTest, EachButtonStandsOverItsPictureInTheBackground)
{
    QList<QWidget *> buttons;
    for (StateButton *button : panel->findChildren<StateButton *>())
        buttons << button;
    // The picture check gets only the buttons found here, so the count is what reveals a missing
    // one.
    EXPECT_EQ(buttons.size(), 7);
    fixtures::expectButtonsOverTheirPictures(art::searchPanel().background, buttons);
}
