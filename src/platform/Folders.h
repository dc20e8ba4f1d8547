#pragma once
// Where the program's files live.

#include <QString>

namespace fw {

// The user's application-data folder (XDG_DATA_HOME, usually ~/.local/share).
QString userDataFolder();
// The shared application-data folder. Linux has no writable machine-wide data folder,
// so it is the user's.
QString sharedDataFolder();
// The application package's Resources folder: the child "Resources" of the parent of
// the executable's folder.
QString resourcesFolder();
// The program's default folder, where a file named without a folder lies: the folder of
// the program's executable, so that what is read and written there does not depend on
// the folder the program was started from.
QString defaultFolder();
// Tests: puts the default folder elsewhere; an empty path restores it.
void setDefaultFolderForTesting(const QString& folder);
// Creates a folder (and its parents) when missing; false when it cannot be made.
bool ensureFolder(const QString& path);
// Writes data to a temporary file beside `path` and renames it over `path`, so a
// failure leaves the old file as it was.
bool writeFileAtomically(const QString& path, const QByteArray& data);

} // namespace fw
