#include "platform/ProgressWheel.h"

#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace fw {

namespace {
constexpr int Spokes = 12;
}

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this)) {
    setFocusPolicy(Qt::NoFocus);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % Spokes;
        update();
    });
}

ProgressWheel::~ProgressWheel() = default;

bool ProgressWheel::isSpinning() const { return m_timer->isActive(); }

void ProgressWheel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer->start();
}

void ProgressWheel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer->stop();
}

void ProgressWheel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal side = qMin(width(), height());
    if (side <= 0) return;
    p.translate(width() / 2.0, height() / 2.0);
    const qreal outer = side / 2.0 - 0.5;
    const qreal inner = outer * 0.45;
    QColor colour = palette().color(QPalette::WindowText);
    QPen pen(colour, qMax<qreal>(1.5, side / 10.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < Spokes; ++i) {
        // The spoke at the current step is darkest; those behind it fade out.
        const int age = (m_step - i + Spokes) % Spokes;
        colour.setAlphaF(1.0 - 0.75 * age / (Spokes - 1));
        pen.setColor(colour);
        p.setPen(pen);
        const qreal a = 2 * M_PI * i / Spokes;
        p.drawLine(QPointF(inner * qSin(a), -inner * qCos(a)), QPointF(outer * qSin(a), -outer * qCos(a)));
    }
}

} // namespace fw
