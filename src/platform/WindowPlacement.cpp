#include "platform/WindowPlacement.h"

#include <algorithm>

namespace fw {

QRect placeWindow(const PlacementRequest& request) {
    const QRect& area = request.area;
    const QMargins& frame = request.frame;
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    QSize size = request.size;
    size.setWidth(std::max(std::min(size.width(), area.width() - frameWidth), request.least.width()));
    size.setHeight(std::max(std::min(size.height(), area.height() - frameHeight), request.least.height()));

    QRect outer(QPoint(0, 0), size.grownBy(frame));
    if (request.at) outer.moveTopLeft(*request.at);
    else outer.moveCenter(request.centre);
    // Inside the area; where it cannot be, its top left stays on it.
    if (outer.right() > area.right()) outer.moveRight(area.right());
    if (outer.bottom() > area.bottom()) outer.moveBottom(area.bottom());
    if (outer.left() < area.left()) outer.moveLeft(area.left());
    if (outer.top() < area.top()) outer.moveTop(area.top());
    return outer.marginsRemoved(frame);
}

} // namespace fw
