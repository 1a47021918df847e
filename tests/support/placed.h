#pragma once

#include <QRect>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Pages are driven through what stands at the places of their placement tables, as the
// reader's mouse finds it, rather than through accessors of their widgets: a test then also
// fails when a control has left its place.

// The widget of type W that stands at the middle of `place` on `page` (the topmost child
// there or the nearest of its parents below the page); null when there is none.
template <class W>
W *placed(QWidget *page, const QRect &place)
{
    for (QWidget *w = page->childAt(place.center()); w && w != page; w = w->parentWidget()) {
        if (auto *found = qobject_cast<W *>(w))
            return found;
    }
    return nullptr;
}

// Clicks with the left button whatever stands at the middle of `place` on `page`.
inline void clickPlace(QWidget *page, const QRect &place)
{
    QWidget *target = page->childAt(place.center());
    ASSERT_NE(target, nullptr) << "nothing at " << place.x() << "," << place.y();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(page, place.center()));
}
