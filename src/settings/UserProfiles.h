#pragma once
// The user profiles of the settings window, without the window: the stored list of
// named users ("Users": each name followed by "|", the default user left out), which
// new names are taken, and the value stored as the current user ("currUser").

#include <QString>
#include <QStringList>

namespace userprofiles {

// The current-user value of the default user, whatever its shown text.
inline const QString kDefaultUser = QStringLiteral("Default");

// The rows of the users list: the default user's shown text first, then each stored
// name (unchanged, blanks included) whose trimmed text is not empty. A stored value
// without "|" holds no names.
QStringList rowsFromStored(const QString& stored, const QString& defaultText);
// The "Users" value for these rows: every row but the default user's, each followed
// by "|".
QString storedFromRows(const QStringList& rows, const QString& defaultText);

// The row whose text equals `text` (letter case ignored), or -1.
int rowOf(const QStringList& rows, const QString& text);

// The longest name a profile may have, so that its database file name ("USER", the
// name and ".DAT", in UTF-8) stays within what a file system holds.
inline constexpr qsizetype kMaxNameLength = 64;

// Whether a trimmed, non-empty name may become a profile: it names its own database
// file, so path characters, control characters, a leading "." and names longer than
// kMaxNameLength are refused, and "|" (the list's separator) would split it into two
// names.
bool isAcceptableName(const QString& name);

// What Add does with a typed text.
enum class AddCheck {
    Add,      // a new name: added as its trimmed text
    Ignore,   // empty, or already listed: nothing happens, nothing is said
    Refuse,   // a name no profile can have: the user is told
};
AddCheck checkNameToAdd(const QStringList& rows, const QString& typed);

// The name to add for the typed text (trimmed), or "" when nothing is to be added: an
// empty or refused name, or one already listed.
QString nameToAdd(const QStringList& rows, const QString& typed);

// The value stored as the current user for the combo box's text: "Default" for the
// default user's shown text, else the text unchanged.
QString currentUserValue(const QString& comboText, const QString& defaultText);

} // namespace userprofiles
