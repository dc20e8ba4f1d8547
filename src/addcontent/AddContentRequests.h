#pragma once
// The two contributions the add-content window sends to the channel-directory
// service: a suggested address ("/asp/sendSuggestion.asp") and an own channel with
// one feed ("/asp/sendChannelsUser.asp"), their value escape, and how their replies
// are judged. Plain functions: the window reads its controls and calls them.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace addcontent {

// The service's own escape of a query value: a double quote becomes a single quote,
// then blank -> "%20", "?" -> "[Q]", "&" -> "[A]", ":" -> "[C]", "/" -> "[S]",
// "=" -> "[E]", single quote -> "[AP]", "#" -> "[LB]", each on the result of the one
// before. Every other character passes.
QString escapeTable(const QString& value);

// What goes on the wire for a value: the escape table, then every byte that a request
// line cannot carry (control characters, line ends included, and the UTF-8 bytes of
// non-ASCII letters) as %XX. The service decodes %XX as it decodes "%20".
QString wireValue(const QString& value);

// The suggestion's line-end step: every CR LF, CR and LF becomes "<BR>".
QString lineEndsAsBreaks(const QString& text);

// The suggestion request: the service's base address, "/asp/sendSuggestion.asp?url=",
// the address and "&descr=" with the description (line ends as "<BR>").
QString suggestionAddress(const QString& base, const QString& url, const QString& description);

// The channel being submitted, as the window's fields and its test play give it.
struct Submission {
    QString name;
    QString type; // "Video", "Stream", "Radio" or ""
    QString language;
    bool video = false;
    bool web = false;
    bool embed = false;
    QString category;
    QString description;
    QString image;
    QString url; // as typed, blanks kept
};

// The submission request: every pair, in the service's order, with the address last.
QString submissionAddress(const QString& base, const Submission& s);

// The playback flags as the service reads them: "-1" for true, "0" for false.
QString flagText(bool flag);

// A suggestion is accepted when the reply's text before its first "|" is "success"
// (letter case ignored, nothing trimmed); a reply without "|" is no success.
bool suggestionAccepted(const QString& reply);

// The ids the service gave a submitted channel and its feed.
struct SubmissionIds {
    qint32 channelId = 0;
    qint32 feedId = 0;
};
// The ids of an accepted submission: field 0 is "success" as for a suggestion, and
// fields 1 and 2 are the channel's and the feed's id as positive decimal numbers.
// Anything else (fewer fields, an id that is no number) is no success.
std::optional<SubmissionIds> submissionAccepted(const QString& reply);

// The failure message of both requests: the text of MSG_TY02, an empty line, then
// MSG_TY03, ": " and the reply as it came. A long reply (an error page) is shown by
// its first kReplyShown characters and "…": the message is read by a person.
inline constexpr qsizetype kReplyShown = 300;
QString failureMessage(const QString& reply);

} // namespace addcontent
