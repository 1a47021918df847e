#pragma once

#include <QPoint>
#include <QSize>

// Places of the full-screen view that depend on the screen and on where the tool bar stands.
namespace fullviewlayout {

constexpr QSize toolbarSize{1024, 30};

// The tool bar at the bottom centre of a screen.
QPoint toolbarPlace(const QSize &screen, const QSize &bar = toolbarSize);

// The zoom list opens under its button (bar left + 141, bar top + 25) unless the bar sits so
// low that it would not fit (bar top + 200 not above the window's bottom); then it opens above
// the bar, at bar top - 168.
QPoint zoomListPlace(const QPoint &barTopLeft, int clientHeight);

} // namespace fullviewlayout
