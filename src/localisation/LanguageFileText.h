#pragma once
// The tag-structured text of language and help files, searched for fixed tag strings
// (letter case ignored) rather than parsed as XML:
//   <LOCALIZATION_FILE_VERSION>1.00</LOCALIZATION_FILE_VERSION>
//   <LANGUAGE_GROUP xml:lang="de">
//     <LANGUAGE_NAME>German - Deutsch</LANGUAGE_NAME>
//     <TRANSLATION_SOURCE>Human</TRANSLATION_SOURCE>
//     <TRANSLATION_ITEMS>
//       <KEY>text</KEY>            one item a line
//     </TRANSLATION_ITEMS>
//   </LANGUAGE_GROUP>

#include <QString>
#include <functional>
#include <optional>

namespace langfile {

// The text between the first `open` and the first `close` after it; none when either
// is missing.
std::optional<QString> between(const QString& text, const QString& open, const QString& close);

// A group's LANGUAGE_NAME and TRANSLATION_ITEMS; "" when missing.
QString groupName(const QString& groupText);
QString groupItems(const QString& groupText);

// Walks the language groups of a text in order; `handle` gets each group's text and name
// and returns false to stop. A group without its closing tag runs to the end of the text
// and is the last one: the walk never goes back to an earlier position. Each group is a
// switch point of the cooperative threads.
void scanGroups(const QString& text,
                const std::function<bool(const QString& groupText, const QString& name)>& handle);

// Whether a text reads whole as a language file: nothing but white space follows its last
// closing tag, its version element is there with its closing tag, its translators'
// header closes when it opens, it holds a language group, and every group is closed
// before the next one opens. A file cut short fails it, but for a cut right after a
// group that stands at the top of the file: that is a whole file of fewer languages, and
// only the transfer (a length met, a last chunk) can tell it from the file sent.
bool readsWhole(const QString& text);

} // namespace langfile
