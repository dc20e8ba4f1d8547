#pragma once
// What a list box shows, read back as text: one column's cells, or the row tags.

#include <QStringList>

namespace fw {
class ListBox;
}

namespace testsupport {

QStringList columnTexts(const fw::ListBox* list, int column);
QStringList rowTags(const fw::ListBox* list);

} // namespace testsupport
