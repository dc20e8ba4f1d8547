#pragma once
// The country list from which the user picks the country they are in, and the region
// code that the channel list compares with each feed's region list.
//
// A row is "CC-Name" (the two-letter code, "-", the English name). The stored
// preference "cmbCountry" is the picked row's text; its region code is the part before
// the first "-".

#include <QString>
#include <QStringList>

class QComboBox;

namespace modProgramSpecific {
// Replaces every row of the combo box by the country list: the show-all row (the
// chosen language's MSG_SHOWALL, looked up at each call), the five favourites, the
// countries by code, "Other-Not listed". Leaves no row selected. Callers raise their
// loading flag around the call so that their change handlers store nothing.
void SetupCountryCombobox(QComboBox* combo);
} // namespace modProgramSpecific

namespace countries {

// The value stored for the show-all row in every language.
inline const QString kShowAllValue = QStringLiteral("None-Show All");

// The 252 fixed rows after the show-all row, in list order.
const QStringList& fixedRows();

// The value to store under "cmbCountry" for a combo box whose selected row is `index`
// (-1: none) and whose text is `text`: the text for a row after the first, else
// kShowAllValue.
QString storedValue(int index, const QString& text);

// The row a country combo box's text chooses: the one whose text equals it (letter case
// ignored), or -1. An editable combo box keeps its old row while the user edits its
// text, so its own selection tells nothing.
int choiceRow(const QComboBox* combo);

// The value to store for what a country combo box shows: the text of the row it
// chooses when that is a row after the first, else kShowAllValue. A typed "Germany"
// therefore never becomes a region code.
QString storedChoice(const QComboBox* combo);

// The region code of a stored value: the text before its first "-", or the whole text
// when it holds none.
QString regionCode(const QString& stored);

} // namespace countries
