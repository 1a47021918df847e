#pragma once

#include "widgets/core/statebuttonmodel.h"

#include <QPixmap>

// The five pictures of a picture button; an empty (null) picture is not set.
struct ButtonPictures
{
    QPixmap normal;
    QPixmap over;
    QPixmap down;
    QPixmap up;
    QPixmap disabled;
};
