#pragma once
// The translators' tools: the English translation file (the texts of five windows and
// the built-in messages) and the empty multi-language template, both written into the
// folder "Files" two levels above the program's default folder and then opened; and the
// web translation service's page.

#include <QString>
#include <QStringList>

namespace modProgramSpecific {
// Writes "Translation" + mqProgNumber + ".txt" and opens it. Does nothing when the
// output folder cannot be had or the file cannot be written.
void makeLanguageFile();
} // namespace modProgramSpecific

namespace modLanguages {
// Writes "Localization.txt" with one empty group per template language and opens it.
void makeTransTemplate();
// The nine template languages, in order.
QStringList ListLangsShort();
// The language code ("de") of the first group of the program's "Localization.xml" with
// that name (letter case ignored); "" when the file or the group is missing or the group
// carries no quoted code.
QString getLangShort(const QString& name);
// Opens a public web translation service in the browser; the text is not read.
void LaunchTransWindows(const QString& text);
// The folder the two files go to ("Files", made when missing); "" when the default
// folder lies fewer than two levels below the root or "Files" cannot be made.
QString translationOutputFolder();
} // namespace modLanguages
