#include "support/ListBoxText.h"

#include "platform/ListBox.h"

namespace testsupport {

QStringList columnTexts(const fw::ListBox* list, int column) {
    QStringList texts;
    for (int r = 0; r < list->ListCount(); ++r) texts << list->Cell(r, column);
    return texts;
}

QStringList rowTags(const fw::ListBox* list) {
    QStringList texts;
    for (int r = 0; r < list->ListCount(); ++r) texts << list->RowTag(r).toString();
    return texts;
}

} // namespace testsupport
