#pragma once
// Cutting HTML, RSS and other tag-structured text by literal markers, without parsing it,
// and the small text, list and address helpers that go with it. The feed extraction
// scripts of the channel directory depend on exactly these cuts, odd corners included.
//
// Every function is pure: no state, no files, and it never fails. Every search, split,
// replacement and comparison ignores letter case. Markers a function writes into its result
// are built from the names in the caller's letter case; the text between them is the source's.
//
// The functions taking a `lineEnd` first replace every line ending of the text (CR LF, LF or
// CR) by it; callers pass the empty text, so lines are joined with nothing between them.
//
// Time is linear in the text for any tag, attribute or marker (see platform/Text.h). A text
// that several calls cut (an extraction script's steps over one page) can be prepared once
// as a PreparedText: the overloads that take one give the same results as the text and line
// end it was made from, without repeating the line-end step and the case folding per call.

#include <QString>
#include <QStringList>
#include <functional>

namespace modUsefulFunctions {

// A text with the line-end step applied and its letter case folded, made once for many
// calls. Immutable, so it may be shared by callers on any thread.
class PreparedText {
public:
    PreparedText(const QString& text, const QString& lineEnd);
    // The text after the line-end step; what results are cut from.
    const QString& text() const { return m_text; }
    // The same text with letter case folded (fw::foldCase), position for position.
    const QString& folded() const { return m_folded; }

private:
    QString m_text;
    QString m_folded;
};

// ---- Tag helpers -------------------------------------------------------------------------
// The opening marker of a tag name T is "<" + T (it also matches "<" + T + anything, so "b"
// finds "<br"); its closing marker is "</" + T + ">".

// Index -1: every element of the tag, each running from its opening marker to the last
// closing marker of the first piece after it that holds one. Any other index: a list of one
// text, the index-th piece holding a closing marker cut at its first one ("" when there is
// no such piece). An empty text gives the empty list for every index.
QStringList extractHTMLTag(const QString& text, const QString& tagName, qint32 index,
                           const QString& lineEnd);
QStringList extractHTMLTag(const PreparedText& text, const QString& tagName, qint32 index);

// Every opening tag of the tag name, up to and including its first ">".
QStringList extractHTMLTagSingle(const QString& text, const QString& tagName,
                                 const QString& lineEnd);
QStringList extractHTMLTagSingle(const PreparedText& text, const QString& tagName);

// The first value of `attribute` + "=" (double-quoted, single-quoted, or up to the next
// blank), trimmed; "" when absent.
QString extractHTMLTagValue(const QString& text, const QString& attribute, const QString& lineEnd);
QString extractHTMLTagValue(const PreparedText& text, const QString& attribute);

// The text between the tags of an element, joined and trimmed.
QString extractHTMLTagText(const QString& element, const QString& lineEnd);
QString extractHTMLTagText(const PreparedText& element);

// The text without the tag's elements (line endings are kept).
QString removeHTMLTag(const QString& text, const QString& tagName);

// Every occurrence of the attribute carrying its first value, in the same quoting, given
// `newValue` (line endings are kept, nothing is trimmed).
QString replaceHTMLTagValue(const QString& text, const QString& attribute, const QString& newValue);

// &lt; &gt; &quot; &amp; \" and \/ turned back into characters, in that order.
QString fixHTML(const QString& text);

// ---- Text, list and address helpers ------------------------------------------------------
// `markers` is "A,B": the opening marker before the first comma, the closing marker after
// it (up to a second comma, if any). A markers text lacking either marker finds nothing.

// Every text between an A and the first B after it, when that B comes before the next A.
QStringList extractHTMLBetween(const QString& text, const QString& markers, const QString& lineEnd);
QStringList extractHTMLBetween(const PreparedText& text, const QString& markers);

// The last text extractHTMLBetween finds, or "".
QString extractHTMLSourceBetween(const QString& text, const QString& markers,
                                 const QString& lineEnd);
QString extractHTMLSourceBetween(const PreparedText& text, const QString& markers);

// The list without repeated entries (ignoring letter case); the first occurrence stays.
// `walked`, when given, hears of each entry's length as it is read.
QStringList removeArrayDupes(const QStringList& list,
                             const std::function<void(qsizetype)>& walked = {});

// Scheme, "://" and host of an address (the host alone when it has no scheme).
QString getBaseURL(const QString& address);

// The complete address of a link found in a page, against `base` (normally getBaseURL of
// the page's address, so relative links are completed against the site's root).
QString makeFullURL(const QString& link, const QString& base);

// One directory up from `address`, never above its host; the result always ends with "/".
QString backDir(const QString& address);

} // namespace modUsefulFunctions
