#pragma once
// How a feed record's five episode lists are made: from its downloaded page by its four
// extraction scripts (a list feed), or from the record itself (any other feed). Shared by
// the episode thread and its synchronous twin; no window, no network.

#include "store/clsFeed.h"

#include <QString>
#include <functional>

namespace feeds {

// The feed's address without "?vs=Full%20Episodes" and "?vs=Full Episodes": the prefix
// the address script puts before every episode address.
QString addressPrefix(const QString& feedAddress);

// Names, URLs, Descriptions and ImageURLs from the page by the feed's scripts, then all
// five lists sized to URLs (the addresses decide how many episodes there are). A
// thumbnail already held is kept only while its picture address is unchanged, so a page
// whose items moved shows no other item's picture. `switchPoint` as for the interpreter.
// True when a script met one of the interpreter's bounds: its lists are then not all
// the page holds, and empty ones say nothing of the feed.
bool fillFromPage(clsFeed& feed, const QString& page, const QString& prefix,
                  const std::function<bool()>& switchPoint = {});

// The record as its own single episode: its Name, URL, Description and imageURL.
void fillSingleEpisode(clsFeed& feed);

} // namespace feeds
