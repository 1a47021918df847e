#pragma once

#include <QString>

// The title a publication is shown by: the title alone, or for a volume of a set (volume 1 or
// more) the title, " (ج ", the volume, ") " and the subtitle.
QString displayTitle(const QString &title, qint64 volume, const QString &subtitle);

// The stored `title2` of a publication always carries the volume part, also for volume 0.
QString volumeTitle(const QString &title, qint64 volume, const QString &subtitle);
