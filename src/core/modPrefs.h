#pragma once
// The preference store: every setting as a name/value pair of texts in the SQLite file
// "prefs.rsd" of the program's folder, table `prefs`. Nothing is kept in memory but
// the file's place: every read and write opens its own connection and closes it.
// Only a value that could not be stored is kept in memory, for this run of the program,
// so that what the user chose still holds where the file cannot be written.

#include <QString>

namespace modPrefs {

// The path of "prefs.rsd" (whether or not the file exists); empty until setDBPaths.
// Cleared by the finalisation pass.
inline QString DBPrefs;

// Places the store: the program's folder (the child named modMarquel::mqProgName of
// the preferences folder) is created when missing, errors ignored; DBPrefs names
// "prefs.rsd" in it. Forgets the values kept for an earlier run.
void setDBPaths();

// Called at start-up before createDatabase: a "prefs.rsd" that is no SQLite database
// (empty, or other bytes) is renamed out of the way with its bytes kept, and a new store
// is made in its place; the message PREFS05 tells the user, with the kept file's path.
// When it cannot be moved, the message PREFS04 says that preferences will not be saved.
// True when a damaged file was found.
bool replaceDamagedStore();

// Creates "prefs.rsd" with its empty table; called at start-up when the file is
// missing. Up to two attempts, each only while the file does not exist; an attempt
// that cannot create the file shows the message PREFS04.
void createDatabase();

// The stored value of `name` (keys match exactly, letter case included); `defaultValue`
// when no row holds it or the store is not placed yet; the empty text when the file is
// missing or cannot be opened. A value that this run could not store is returned as it
// was given.
QString getPrefsData(const QString& name, const QString& defaultValue);

// Stores `value` under `name`, replacing an earlier value. When the file is missing or
// cannot be written, the value is kept for this run only, silently. True when stored.
bool savePrefsData(const QString& name, const QString& value);

// Forgets the store's place and the values kept for this run (finalisation pass).
void release();

} // namespace modPrefs
