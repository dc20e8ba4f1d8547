#pragma once
// The rows of the administration panel's region box: its own list, fixed in the panel's
// design and refilled by nothing. "All-All countries", then a row for each of the 246
// region codes the panel can send (code, "-", the country's English name) in ascending
// order of the code, last "Other-Not listed".

#include <QStringList>

namespace updates {

const QStringList& adminRegionRows();

} // namespace updates
