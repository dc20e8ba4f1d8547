#include "platform/Canvas.h"

#include <QPainter>

namespace fw {

Canvas::Canvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

Canvas::~Canvas() { Paint = nullptr; }

void Canvas::setBackdrop(const QImage& picture) {
    m_backdrop = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_backdrop.isNull()) p.drawImage(QPoint(0, 0), m_backdrop);
    if (Paint) {
        auto paint = Paint;
        paint(p);
    }
}

} // namespace fw
