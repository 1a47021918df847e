/*
 * Shows a real tree view, moves the hover or the selection from one row to another and compares
 * the repainted region with the full width of both rows. An event filter on the viewport gathers
 * the region, and Stage sets up the view and holds the steps the test is made of.
 */
#include "browser/publicationtreeview.h"

#include <QHoverEvent>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects what the view's viewport repaints.
struct PaintLog : QObject
{
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the event go on to the viewport, which still paints itself.
        return false;
    }
};

bool covers(const QRegion &painted, const QRect &rect)
{
    // What is left after the subtraction is the part not repainted, so several paint events may
    // cover the rectangle together.
    return (QRegion(rect) - painted).isEmpty();
}

struct Stage
{
    PublicationTreeView view;
    PaintLog log;

    Stage()
    {
        PublicationTreeNode heading{QStringLiteral("نشریات"), 0, {}, {}};
        heading.children = {{QStringLiteral("فصلنامه خوانش"), 510, {}, {}},
                            {QStringLiteral("گاهنامه"), 511, {}, {}}};
        view.setTree({heading, {QStringLiteral("فرهنگ و آداب"), 400, {}, {}}});
        view.expandAll();
        view.resize(300, 200);
        view.show();
        // Waiting before the filter is installed keeps the paint events handled until then out of
        // the log.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.viewport()->installEventFilter(&log);
    }
    QModelIndex child(int row) { return view.model()->index(row, 0, view.model()->index(0, 0)); }
    QRect wholeRow(const QModelIndex &index)
    {
        const QRect entry = view.visualRect(index);
        return QRect(0, entry.top(), view.viewport()->width(), entry.height());
    }
    void hover(const QModelIndex &index)
    {
        // visualRect is in viewport coordinates, which is why the event goes to the viewport and
        // not to the view.
        const QPointF at = view.visualRect(index).center();
        QHoverEvent move(QEvent::HoverMove, at, at, at);
        QCoreApplication::sendEvent(view.viewport(), &move);
    }
    QRegion paintedAfter()
    {
        // A repaint is queued, not done at once, so the event loop has to run for a moment.
        // Clearing first drops older regions; call this directly after the action to be measured.
        log.painted = QRegion();
        QTest::qWait(20);
        return log.painted;
    }
};

// The highlight is drawn across the whole row, branch area included; the view by itself would
// repaint only the entry's rectangle and leave the rest of the old highlight behind.
TEST(PublicationTreeView, HoverAndSelectionRepaintWholeRows)
{
    Stage s;
    const QModelIndex first = s.child(0), second = s.child(1);
    // If the entry filled the row, repainting the entry alone would pass the checks below.
    ASSERT_LT(s.view.visualRect(first).width(), s.view.viewport()->width());

    s.hover(first);
    // This result is dropped: the move from the first row to the second is what counts, since it
    // must clean the old row and draw the new one.
    s.paintedAfter();
    s.hover(second);
    const QRegion afterHover = s.paintedAfter();
    EXPECT_TRUE(covers(afterHover, s.wholeRow(first)));
    EXPECT_TRUE(covers(afterHover, s.wholeRow(second)));

    s.view.setCurrentIndex(first);
    s.paintedAfter();
    s.view.setCurrentIndex(second);
    const QRegion afterSelection = s.paintedAfter();
    EXPECT_TRUE(covers(afterSelection, s.wholeRow(first)));
    EXPECT_TRUE(covers(afterSelection, s.wholeRow(second)));
}

} // namespace
