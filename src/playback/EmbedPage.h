#pragma once
// The embed page: a piece of embed code, or a media address wrapped in a player object,
// centred on a black page. These are the page's pure steps; modTV::CreateAndLoadPage
// puts them together with the web player.

#include <QString>

namespace playback {

// The size placeholders, replaced by the viewer's size.
inline const QString kCurrHeight = QStringLiteral("CURRHEIGHT");
inline const QString kCurrWidth = QStringLiteral("CURRWIDTH");

// The text with ' " < > & written as character references, for an address that goes
// into a quoted attribute of a template.
QString escapeAttribute(const QString& text);

// The text wrapped in the Flash template / the Windows Media template, filling the
// template's two address attributes as it is (callers escape a media address).
QString flashTemplate(const QString& address);
QString windowsMediaTemplate(const QString& address);

// The content's first height and width values (in their own quoting) turned into the
// placeholders, with the attribute names in lower case.
QString sizeToPlaceholders(const QString& content);

// Whether the content holds a placeholder (any letter case).
bool hasPlaceholders(const QString& content);

// The placeholders replaced by a size for a viewer `viewerHeight` pixels high: the
// height is 50 less (at least 1), the width four thirds of it.
QString fillPlaceholders(const QString& content, int viewerHeight);

// The twelve lines of the page with the content as line 9, joined by "\n".
QString embedPageText(const QString& content);

// The web origin that the page gets: scheme, "://", host (and port) and "/" of the
// first http or https address in the content; "" when it holds none.
QString embedPageBase(const QString& content);

} // namespace playback
