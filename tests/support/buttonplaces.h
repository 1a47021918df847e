#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace fixtures {

// A picture button is cut from its page's background and its normal picture stamped back in at
// the place the page's table gives it. Shown in its normal state over that background, it must
// match the piece of the background under it pixel for pixel: a button placed by a number of
// its own, apart from the table the drawing reads, shows there as a seam or a doubled caption.
inline void expectButtonsOverTheirPictures(const QPixmap &background, const QList<QWidget *> &buttons)
{
    ASSERT_FALSE(buttons.isEmpty());
    for (QWidget *button : buttons) {
        const QRect place = button->geometry();
        SCOPED_TRACE(QStringLiteral("%1 at %2,%3").arg(button->objectName()).arg(place.x()).arg(place.y())
                         .toStdString());
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage under = background.copy(place).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == under);
    }
}

} // namespace fixtures
