#pragma once
// The localisation module: the language files and their loading, the lookup of texts by
// key, and the built-in English message table.
//
// Language texts come from files the user may have downloaded: they are outside text,
// to be shown as plain text by whoever displays them.

#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/Window.h"

namespace modLanguages {

// ---- Module state ---------------------------------------------------------------------

// The loaded item lines of the chosen language: program file's first, then the shared
// file's. Only ever replaced whole, never edited in place.
inline QStringList aLangData;
// The language names offered by the chooser.
inline QStringList aLangList;
// The chosen language's display name ("English - English").
inline QString strLang;
// The window that opened the chooser, and its form key ("FRMMAIN"; "Startup" while the
// start-up shows the chooser).
inline QPointer<fw::Window> frmCalling;
inline QString frmCallingName;
// The built-in English table: one "KEY|text" entry per row, plus a last empty entry.
inline QStringList aMessages;
// Versions of the program and of the shared language file, as last loaded.
inline QString langVersion = QStringLiteral("0");
inline QString langVersionGlobal = QStringLiteral("0");
// The help page built for the chosen language, and the help file's version.
inline QString strHelpFile;
inline QString helpVersion = QStringLiteral("1");
// Translation source of the loaded language ("Human" or "Computer").
inline QString langTransSource = QStringLiteral("Human");
// Short code of the program language file ("en").
inline QString strLangShort = QStringLiteral("en");

// ---- Language files -------------------------------------------------------------------

// The language every text falls back to, and the language files of the program's folder.
inline const QString kDefaultLanguage = QStringLiteral("English - English");
inline const QString kProgramLanguageFile = QStringLiteral("Localization.xml");
inline const QString kSharedLanguageFile = QStringLiteral("LocalizationGlobal.xml");
inline const QString kHelpFile = QStringLiteral("Help.xml");
// The path of the named file in the program's folder (made when missing).
QString programFile(const QString& name);

// The display names of the languages that can be chosen: those of the program language
// file "Localization.xml" (rewritten first from the shipped text when there is one), in
// file order, or the 56 built-in names when that file is absent.
QStringList ListLangs();
// Loads the group of that display name (a leading "*" ignored, letter case ignored) from
// the program and shared language files into aLangData, and records the files' versions,
// the group's translation source and the program file's language code.
void LoadLang(const QString& name);

// ---- Lookup ---------------------------------------------------------------------------

// The key's text in the loaded language, else the built-in English text, with the
// branding placeholders filled, trimmed and with an upper-case first letter; "" when
// neither holds it.
QString getCaption(const QString& key);
// The built-in English text of the key, exactly as the table holds it; "" when none.
QString getMessage(const QString& key);
// Shows the text of "MSG_" + key in a message box with one OK button.
void myMsgBox(const QString& key);
// The address fragment that asks the maker's website to translate itself into the
// loaded language, or "".
QString googleLangString();

// ---- Window translation ---------------------------------------------------------------

// Gives the window the texts of the chosen language: its title, the captions of its
// registered controls, tabs, toolbar buttons and menus, each looked up by the form key,
// "_" and the control's name (and its control-array index above 0). A key without text
// leaves the control as designed.
void translateForm(fw::Window* window, const QString& formKey);

// ---- Built-in English table -----------------------------------------------------------

// Builds aMessages from the general rows followed by the program rows.
void setMessages();

} // namespace modLanguages

namespace modProgramSpecific {
// The built lines of the program rows of the English table ("<KEY>text</KEY>"), in
// table order, each followed by a line end.
QString setMessagesLocal();
} // namespace modProgramSpecific

// ---- Installation and download of language files ---------------------------------------
// The shared ("LocalizationGlobal.xml"), program ("Localization.xml") and help
// ("Help.xml") language files of the program's folder, installed from the shipped texts
// or fetched from the translation-file service. A file is only ever replaced whole (a
// temporary file renamed over it), and only once its replacement is at hand.

#include <functional>

namespace modLanguages {

// Makes sure the language files are there for a language other than English: the
// shipped texts are installed when the package carries them, else the three files are
// downloaded after asking the user. Files installed for an older program version count
// as missing. A failed download sets strLang to "English - English" and makes the
// result false (its file stays as it was); offline or declined, nothing is fetched and
// the result is true.
bool createLanguageFiles();
// The language chooser's install of a picked language: createLanguageFiles, and then
// the program and shared files must hold the language picked (a file cut right after a
// group reads whole, with fewer languages). When either fails, the three files are put
// back as they were before the pick and the result is false.
bool installLanguage(const QString& name);
// Each fetches its file from the translation-file service and returns true when it was
// written; a failed transfer or a reply that is no language file leaves the old file.
bool downloadLanguageShared();
bool DownloadLanguageLocal();
bool DownloadLanguageHelp();

// Fetches the language files again for the maintenance command: the help file only
// when it is missing, the program and shared files always. True when every download
// that was made succeeded; asks nothing and leaves the chosen language alone.
bool downloadLanguageFiles();
// A version text read from a language file, as it goes into a service query: percent-
// encoded, so that "1.05" stays as it is and nothing else can add to the query.
QString queryValue(const QString& text);

// Tests: when set, asked instead of the system's network status.
inline std::function<bool()> isConnectedForTesting;

} // namespace modLanguages
