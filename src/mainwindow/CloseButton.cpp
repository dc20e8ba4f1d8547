#include "mainwindow/CloseButton.h"

#include "localisation/modLanguages.h"
#include "platform/Window.h"

#include <QPushButton>

namespace modMainForm {

QPushButton* makeCloseButton(fw::Window* window, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setText(fw::escapeMnemonic(modLanguages::getCaption(QStringLiteral("MSG_CLOSE"))));
    button->setAutoDefault(false);
    button->setMinimumWidth(88);
    QObject::connect(button, &QPushButton::clicked, window, [window] { window->Close(); });
    return button;
}

} // namespace modMainForm
