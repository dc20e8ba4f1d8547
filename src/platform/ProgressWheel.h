#pragma once
// A busy indicator: a wheel that spins while it is visible.

#include <QWidget>

class QTimer;

namespace fw {

class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWheel(QWidget* parent = nullptr);
    ~ProgressWheel() override;

    // True while the wheel is shown on screen and turning.
    bool isSpinning() const;
    QSize sizeHint() const override { return QSize(16, 16); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* m_timer;
    int m_step = 0;
};

} // namespace fw
