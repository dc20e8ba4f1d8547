#pragma once
// Playing one feed record: the choice of player, the embed page, the search for a
// playable object inside a page, and the embed filter of that search.

#include "store/clsFeed.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace modTV {

// Plays the record's URL in the player its Video, Web, Embed and NoEmbed flags choose,
// then reports the view and stores the seen mark. Does nothing without a record.
// A record without an address, or never stored (id 0), is played but not reported.
// The view is recorded once the player is on screen. When no player plays the record
// (it has no player, its player refused its address, an object search waits for its
// page render, or the player closed before it came on screen) nothing is reported or
// marked, and the main window's status line says that it cannot be played.
void launchFeed(const std::shared_ptr<clsFeed>& feed);
// The same for the main window's thread thrFeed, whose web-player hand-off always loads
// the address before it sets the title.
void launchFeedOnThread(const std::shared_ptr<clsFeed>& feed);

// The feed that thrFeed plays; whoever starts the thread puts it here first.
inline std::shared_ptr<clsFeed> tempFeedThread;

// Shows `content` (embed code, or with a flag a media address wrapped in the Flash or
// the Windows Media template) on the embed page in the web player, titled `title`, and
// keeps the page in "temp.html" of the program's folder. The page's web origin is the
// site of `baseAddress`, or else of the first web address in the content; the page
// belongs to the directory's network (playback::directoryPagesArePublic).
void CreateAndLoadPage(const QString& content, bool isFlash, const QString& title,
                       bool isWindowsMedia, const QString& baseAddress = {});

// Looks in the page at `address` for a player element (object, embed or video), first
// in the page as downloaded, then as the hidden renderer's engine fetches it, and
// shows the one found on the embed page. True when an embed page was loaded.
bool TryToLoadObject(const QString& address, const QString& title);

// The embed filter with the BADFLASH value of the channel database, read at every call.
bool valFlashVideo(const QString& snippet);
void guessFlashVideo(QStringList& snippets);
QString correctFlashVideo(const QString& snippet, const QString& baseAddress);

// The site whose video pages play through their embed address (matched anywhere in a
// page address, letter case ignored).
inline const QString kEmbedSiteToken = QStringLiteral("clipvault");

// Where the "View" report goes: frmMain::SendData unless a test puts its own here.
inline std::function<void(const QString& channelId, const QString& feedId, const QString& action,
                          const QString& value)>
    sendDataHook;

} // namespace modTV
