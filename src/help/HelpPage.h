#pragma once
// The help page builder: turns one language's help text, taken from a tag-structured
// help or language file, into a single HTML page with a linked table of contents in
// front of its chapters.
//
// The help text is HTML in which every chapter begins with "<h1>heading</h1>"; text
// before the first heading is an introduction. The page is HTML by design and is shown
// in a viewer that runs no script.

#include <QString>
#include <optional>

namespace helppage {

// The program's default folder, where a file named without a folder lies: the
// working folder.
QString defaultFolder();
// Tests: when set, the default folder instead.
inline QString defaultFolderForTesting;

// The name a language is sought by: the given name without its first "*".
QString soughtName(const QString& name);

// The file's version: the text after its first "<LOCALIZATION_FILE_VERSION>" up to the
// next angle bracket. None unless the file holds both the opening and the closing tag.
std::optional<QString> fileVersion(const QString& text);

// What is taken of a language group's items.
enum class HelpItem {
    WholeItems, // the whole items text (a help file holds nothing else in them)
    HelpOnly,   // only the APP_HELP_HTML item; a group without one is passed over
};

// The help HTML of the first group named `name` (letter case ignored), or none when no
// group qualifies. Groups are walked from left to right and never revisited; a group
// without its closing tag runs to the end of the text and is the last one.
std::optional<QString> findGroupHelp(const QString& text, const QString& name, HelpItem take);

// Every "[ProgramName]", "[CompanyName]", "[Website]" and "[WebsiteURL]" (letter case
// ignored), in that order, replaced by the branding settings.
QString fillPlaceholders(const QString& html);

// Every "<APP_HELP_HTML>" and "</APP_HELP_HTML>" removed.
QString removeItemTags(const QString& html);

// The whole page for the help HTML: head, table of contents (wrapped in a Helvetica
// <h3> when `wrapContents`), the chapters each behind an anchor named by its heading,
// tail; placeholders filled over the whole page.
QString buildPage(const QString& helpHtml, bool wrapContents);

} // namespace helppage
