#pragma once
// A timer control: a period, a mode (off, fire once, fire repeatedly) and an Action.

#include <QObject>
#include <QString>
#include <functional>

class QTimer;

namespace fw {

class Timer : public QObject {
    Q_OBJECT
public:
    enum Mode { Off = 0, Single = 1, Multiple = 2 };

    explicit Timer(QObject* parent = nullptr, const QString& name = {});
    ~Timer() override;

    std::function<void()> Action;

    int period() const { return m_period; }
    // A new period restarts a running timer with it.
    void setPeriod(int milliseconds);
    Mode mode() const { return m_mode; }
    // Setting Single or Multiple (re)starts the countdown; Off stops it. A single
    // timer goes Off after it has fired.
    void setMode(Mode mode);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Restarts the countdown of a running timer.
    void reset();
    bool isActive() const;

    // For tests: fires the Action now as the timer would (honouring Single).
    void fire();

private:
    void update();
    QTimer* m_timer;
    int m_period = 1000;
    Mode m_mode = Off;
    bool m_enabled = true;
};

} // namespace fw
