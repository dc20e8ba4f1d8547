#include "platform/SegmentedControl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace fw {

SegmentedControl::SegmentedControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

SegmentedControl::~SegmentedControl() { Action = nullptr; }

void SegmentedControl::addSegment(const QString& caption, int width) {
    m_segments.append({caption, width});
    updateGeometry();
    update();
}

QString SegmentedControl::caption(int index) const {
    return index >= 0 && index < segmentCount() ? m_segments.at(index).caption : QString();
}

void SegmentedControl::setCaption(int index, const QString& caption) {
    if (index < 0 || index >= segmentCount()) return;
    m_segments[index].caption = caption;
    updateGeometry();
    update();
}

void SegmentedControl::setSelectedIndex(int index) {
    const int selected = index >= 0 && index < segmentCount() ? index : -1;
    if (selected == m_selected) return;
    m_selected = selected;
    update();
}

int SegmentedControl::segmentWidth(int index) const {
    const Segment& s = m_segments.at(index);
    const int fit = fontMetrics().horizontalAdvance(s.caption) + 16;
    // A given width is the least: a longer (translated) caption widens its segment.
    if (s.width > 0) return qMax(s.width, fit - 8);
    return fit;
}

QRect SegmentedControl::segmentRect(int index) const {
    if (index < 0 || index >= segmentCount()) return {};
    int x = 0;
    for (int i = 0; i < index; ++i) x += segmentWidth(i);
    return QRect(x, 0, segmentWidth(index), height());
}

int SegmentedControl::segmentAt(const QPoint& point) const {
    if (point.y() < 0 || point.y() >= height() || point.x() < 0) return -1;
    int x = 0;
    for (int i = 0; i < segmentCount(); ++i) {
        x += segmentWidth(i);
        if (point.x() < x) return i;
    }
    return -1;
}

QSize SegmentedControl::sizeHint() const {
    int w = 0;
    for (int i = 0; i < segmentCount(); ++i) w += segmentWidth(i);
    return QSize(qMax(w, 1), fontMetrics().height() + 8);
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPalette& pal = palette();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    int total = 0;
    for (int i = 0; i < segmentCount(); ++i) total += segmentWidth(i);
    const QRectF frame = QRectF(0.5, 0.5, qMin(total, width()) - 1.0, height() - 1.0);
    if (frame.width() <= 0) return;

    QPainterPath outline;
    outline.addRoundedRect(frame, 4, 4);
    p.fillPath(outline, pal.brush(group, QPalette::Button));
    p.save();
    p.setClipPath(outline);
    for (int i = 0; i < segmentCount(); ++i) {
        const QRect r = segmentRect(i);
        const bool on = i == m_selected;
        const bool down = i == m_pressed;
        if (on || down) p.fillRect(r, pal.brush(group, on ? QPalette::Highlight : QPalette::Midlight));
        if (i > 0) {
            p.setPen(pal.color(group, QPalette::Mid));
            p.drawLine(QPointF(r.left() + 0.5, 0), QPointF(r.left() + 0.5, height()));
        }
        p.setPen(pal.color(group, on ? QPalette::HighlightedText : QPalette::ButtonText));
        const QString text = fontMetrics().elidedText(m_segments.at(i).caption, Qt::ElideRight, r.width() - 4);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    p.restore();
    p.setPen(pal.color(group, QPalette::Mid));
    p.drawPath(outline);
}

void SegmentedControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    m_pressed = segmentAt(event->position().toPoint());
    update();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    const int pressed = m_pressed;
    m_pressed = -1;
    update();
    if (pressed < 0 || segmentAt(event->position().toPoint()) != pressed) return;
    setSelectedIndex(pressed);
    if (Action) {
        auto action = Action; // the handler may replace the event or destroy the control
        action(pressed);
    }
}

void SegmentedControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace fw
