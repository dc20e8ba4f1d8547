#pragma once
// Labels of the location chooser and the settings window: their texts are shown as
// plain text, never as markup, whatever a translation holds.

#include <QLabel>

namespace settings {

inline QLabel* plainLabel(const QString& text, QWidget* parent, Qt::Alignment alignment = {}) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (alignment) label->setAlignment(alignment);
    return label;
}

} // namespace settings
