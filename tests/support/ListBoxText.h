#pragma once
// What a list box shows, read back as text: one column's cells, the row tags, or the
// texts a row's cells show when the list is painted.

#include <QStringList>

namespace fw {
class ListBox;
}

namespace testsupport {

QStringList columnTexts(const fw::ListBox* list, int column);
QStringList rowTags(const fw::ListBox* list);
// The text each column of the row is painted with, in column order ("" for a column
// that paints none, or that is hidden); the row must be within the visible rows.
QStringList paintedCells(fw::ListBox* list, int row);

} // namespace testsupport
