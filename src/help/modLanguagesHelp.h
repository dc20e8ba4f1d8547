#pragma once
// The help page of a language, built from a help text into modLanguages::strHelpFile;
// the version of the source read goes into modLanguages::helpVersion. No builder
// reports a failure.

#include <QString>

namespace modLanguages {
// From "Help.xml" in the program's folder, for the named language (its first "*"
// ignored). Without the file nothing changes; with a file that is empty, unreadable
// or lacks the language the page becomes empty.
void LoadHelp(const QString& language);
// The English page, from "HelpEN.xml" in the program's default folder when it is
// there, else from the shipped English help text. An empty source changes nothing.
void LoadHelpLocal();
// From the help item of the named language in the shipped language file; a language
// shipped without a help item gets the English page. An empty source changes nothing.
void LoadHelpLocalNew(const QString& language);
} // namespace modLanguages
