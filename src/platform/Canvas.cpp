#include "platform/Canvas.h"

#include <QPainter>

namespace fw {

Canvas::Canvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

Canvas::~Canvas() { Paint = nullptr; }

void Canvas::setBackdrop(const QImage& picture) {
    m_backdrop = picture;
    m_drawn = QImage();
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_backdrop.isNull() && !size().isEmpty()) {
        if (m_backdrop.width() <= width() && m_backdrop.height() <= height()) {
            p.drawImage(QPoint(0, 0), m_backdrop);
        } else {
            QSize fitted = m_backdrop.size().scaled(size(), Qt::KeepAspectRatio);
            fitted = fitted.expandedTo(QSize(1, 1));
            if (m_drawn.size() != fitted)
                m_drawn = m_backdrop.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            p.drawImage(QPoint(0, 0), m_drawn);
        }
    }
    if (Paint) {
        auto paint = Paint;
        paint(p);
    }
}

} // namespace fw
