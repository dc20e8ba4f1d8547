#pragma once
// The preference store: every setting as a name/value pair of texts in the SQLite file
// "prefs.rsd" of the program's folder, table `prefs`. Nothing is kept in memory but
// the file's place: every read and write opens its own connection and closes it.

#include <QString>

namespace modPrefs {

// The path of "prefs.rsd" (whether or not the file exists); empty until setDBPaths.
// Cleared by the finalisation pass.
inline QString DBPrefs;

// Places the store: the program's folder (the child named modMarquel::mqProgName of
// the preferences folder) is created when missing, errors ignored; DBPrefs names
// "prefs.rsd" in it.
void setDBPaths();

// Creates "prefs.rsd" with its empty table; called at start-up when the file is
// missing. Up to two attempts, each only while the file does not exist; an attempt
// that cannot create the file shows the message PREFS04.
void createDatabase();

// The stored value of `name` (keys match exactly, letter case included); `defaultValue`
// when no row holds it or the store is not placed yet; the empty text when the file is
// missing or cannot be opened.
QString getPrefsData(const QString& name, const QString& defaultValue);

// Stores `value` under `name`, replacing an earlier value. Dropped silently when the
// file is missing or cannot be opened.
void savePrefsData(const QString& name, const QString& value);

} // namespace modPrefs
