#pragma once
// The help page of the chosen language.

#include <QString>

namespace modLanguages {
// Reads "Help.xml" of the program's folder when it is there: its version becomes
// helpVersion and the help page of the named language becomes strHelpFile.
void LoadHelp(const QString& language);
} // namespace modLanguages
