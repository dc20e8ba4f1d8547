#pragma once
// Which feeds a channel list shows in the user's region, and the two region
// preferences turned into what the loads need.

#include <QString>

namespace channels {

// Whether a feed whose region field is `locale` ("All", one region code, or codes
// separated by ",") is shown to a user of region `code`. With filtering off, for "All",
// and for a user whose code is "None" (show all), "All" (no country stored) or empty,
// every feed is shown; otherwise one of the codes must equal the user's. Codes are
// compared as they stand (a blank after a "," stays part of the code) and ignoring
// letter case.
bool isFeedShown(const QString& locale, bool regional, const QString& code);

// The value of "chkHideContent" as the switch: "True" in any letter case is on.
bool regionalFromPreference(const QString& value);
// The region code in a value of "cmbCountry": the text before its first "-", or the
// whole value when it holds none. Not trimmed.
QString regionCodeFromPreference(const QString& value);

} // namespace channels
