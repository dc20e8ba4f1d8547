#include "platform/UpDownArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace fw {

namespace {
QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setMinimumSize(1, 1);
    return b;
}
} // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(arrowButton(this, Qt::UpArrow)), m_down(arrowButton(this, Qt::DownArrow)) {
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] {
        if (auto up = Up) up();
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        if (auto down = Down) down();
    });
}

UpDownArrows::~UpDownArrows() {
    Up = nullptr;
    Down = nullptr;
}

} // namespace fw
