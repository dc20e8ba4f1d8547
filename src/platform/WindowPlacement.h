#pragma once
// Where a window goes on screen: one rule for every window of the program, kept apart
// from the windows so that it can be read and tested as plain geometry.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace fw {

struct PlacementRequest {
    QSize size;     // the window's size, its frame not counted
    QSize least;    // the least size it may shrink to (its size, for a window of fixed size)
    QMargins frame; // what the system's frame adds on each side
    QRect area;     // the available area of the screen it goes on
    QPoint centre;  // where its middle goes: the area's, or a window's it is centred on
    std::optional<QPoint> at; // where its frame's top left goes, when the design says
};

// The window's geometry, its frame not counted: its size shrunk toward its least size
// to fit the area, placed as asked, then moved inside the area. A window larger than
// the area even at its least size keeps its top left corner (title, menus) on it.
QRect placeWindow(const PlacementRequest& request);

} // namespace fw
