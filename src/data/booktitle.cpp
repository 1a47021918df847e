/*
 * Builds titles by plain joining, so volume 2 with an empty subtitle ends in a space after the
 * bracket.
 */
#include "data/booktitle.h"

QString volumeTitle(const QString &title, qint64 volume, const QString &subtitle)
{
    return title + QStringLiteral(" (ج ") + QString::number(volume) + QStringLiteral(") ") + subtitle;
}

QString displayTitle(const QString &title, qint64 volume, const QString &subtitle)
{
    return volume >= 1 ? volumeTitle(title, volume, subtitle) : title;
}
