#pragma once
// The advertisement banner of the main window: the banner list read from the banner
// list service, the picture of the current banner drawn on a canvas, a rotation timer
// that moves to the next banner every 1000 ms, and a click that opens the current
// banner's link in the web browser.
//
// The list is text, one banner a line (CR, LF or CRLF line ends): the picture's
// address, "|", the link's address; further "|" fields are ignored, lines without a
// "|" or without a picture address are skipped.
//
// Wiring (main window set-up): after initMainForm's getBannerData(), when mqBanner is
// still true call startBanner(<banner canvas>, <banner timer>); the finalisation pass
// calls releaseBanner().

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

namespace fw {
class Canvas;
class Timer;
} // namespace fw

namespace modBanner {

struct Banner {
    QString pictureURL;
    QString linkURL;
    QImage picture;            // the fetched picture, once fetched
    bool pictureTried = false; // a fetch was made (a failed one is not repeated)
};

// Module properties.
inline QList<Banner> bannerArray;  // the banners of the list, in order
inline qint32 iTimBanner = 0;      // index in bannerArray of the banner shown
inline bool bannerShuffle = false; // when true, getBannerData puts the list in random order

// Period of the rotation timer.
inline constexpr int bannerPeriodMs = 1000;

// Fetches the banner list from modMarquel::mqBannerURL (no request when it is empty or
// when mqBanner is false) and fills bannerArray from it (replacing what it held;
// iTimBanner back to 0). A reply that, with its line ends removed, holds no "|" sets
// modMarquel::mqBanner to false and leaves bannerArray empty.
void getBannerData();

// Draws the picture of bannerArray[iTimBanner] as the canvas's backdrop, fetching it on
// its first use (picture road, 5 s). No banner, or no picture: the backdrop is removed.
void loadBanner(fw::Canvas& canvas);

// One step of the rotation: the next banner (after the last, the first), then
// loadBanner. Does nothing without banners.
void timBanner_Action(fw::Canvas& canvas);

// Opens the link of the banner shown in the web browser; only http and https links
// are opened. Returns whether a link was handed to the browser.
bool bannerClick();

// Starts the banner when mqBanner and mqBannerFull are both true and the list holds
// banners: shows the first banner, sets the timer to bannerPeriodMs, repeating, with
// timBanner_Action as its Action, and makes a left click on the canvas run
// bannerClick. Returns whether it started.
bool startBanner(fw::Canvas& canvas, fw::Timer& timer);

// Releases bannerArray (finalisation pass).
void releaseBanner();

// Opens an address in the web browser; null means QDesktopServices::openUrl. Tests
// set it to record the address instead.
inline std::function<bool(const QUrl&)> openUrlHook;

} // namespace modBanner
