#include "platform/Timer.h"

#include <QTimer>

namespace fw {

Timer::Timer(QObject* parent, const QString& name) : QObject(parent), m_timer(new QTimer(this)) {
    setObjectName(name);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] { fire(); });
}

Timer::~Timer() = default;

void Timer::setPeriod(int milliseconds) {
    m_period = qMax(0, milliseconds);
    if (m_timer->isActive()) update();
    else m_timer->setInterval(m_period);
}

void Timer::setMode(Mode mode) {
    m_mode = mode;
    update();
}

void Timer::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    update();
}

void Timer::reset() {
    if (m_timer->isActive()) update();
}

bool Timer::isActive() const { return m_timer->isActive(); }

void Timer::fire() {
    // A single timer is off before its Action runs, so the Action may arm it again.
    if (m_mode == Single) {
        m_mode = Off;
        m_timer->stop();
    }
    if (Action) {
        // The Action may destroy the timer's owner, and with it the Action itself.
        auto action = Action;
        action();
    }
}

void Timer::update() {
    m_timer->stop();
    if (!m_enabled || m_mode == Off) return;
    m_timer->setSingleShot(m_mode == Single);
    m_timer->start(m_period);
}

} // namespace fw
