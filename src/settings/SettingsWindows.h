#pragma once
// What the location chooser and the settings window share: a fixed-size document
// window with close and minimise buttons, and labels whose texts are shown as plain
// text, never as markup, whatever a translation holds.

#include "platform/Window.h"

#include <QLabel>

namespace settings {

inline QLabel* plainLabel(const QString& text, QWidget* parent, Qt::Alignment alignment = {}) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (alignment) label->setAlignment(alignment);
    return label;
}

// Centred on the main screen, not resizable, without a maximise button.
inline fw::WindowDesign fixedWindowDesign(const QString& title, int width, int height) {
    fw::WindowDesign d;
    d.title = title;
    d.width = width;
    d.height = height;
    d.resizable = false;
    d.frame = fw::WindowFrame::Document;
    d.placement = fw::WindowPlacement::MainScreenCentered;
    d.closeButton = true;
    d.minimizeButton = true;
    d.maximizeButton = false;
    return d;
}

} // namespace settings
