#pragma once
// Up-down arrows: two small arrow buttons, one above the other, that raise Up and Down
// (repeating while held). They take no keyboard focus.

#include <QWidget>
#include <functional>

class QToolButton;

namespace fw {

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);
    ~UpDownArrows() override;

    std::function<void()> Up;
    std::function<void()> Down;

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    QSize sizeHint() const override { return QSize(13, 23); }

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace fw
