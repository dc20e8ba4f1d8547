#pragma once
// The main window's set-up from the branding settings and its command tables: the
// toolbar and the menus dispatch by the item's name (names compared ignoring case).

#include <QString>
#include <QUrl>
#include <functional>

class frmMain;

namespace modMainForm {

// The program name of the one other build of this program; with it the main window
// drops the Radio and Add Content buttons.
inline const QString kOtherBuildName = QStringLiteral("Zentavo Lite");

// The main window's set-up: initMainForm, then modDoMarquel::doCustomChanges.
void handleFormOpen(frmMain& w);

// Applies the branding settings to the window: its title, the website button (its
// caption, or removed when there is none), the extra website buttons tbWebsite0...
// from mqSecondaryWebsites / mqSecondaryURLs (filling mqAWebCaptions / mqAWebUrls),
// the icon overrides and the banner (mqBanner off unless mqBannerFull; the list is
// fetched only while mqBanner is on).
void initMainForm(frmMain& w);

// Says once, when the window is up, that the program's folder takes no writes (a
// read-only home): the list shows what the directory holds, and nothing the user changes
// is kept. Where not even the preference store could be made, its own message has said
// so already.
void tellWhenProfileIsReadOnly(frmMain& w);

// Toolbar commands every build shares: "tbWebsite" opens mqWebsiteURL, "tbWebsite0" to
// "tbWebsite5" the address of the same index in mqAWebUrls, each followed by
// modLanguages::googleLangString(). An empty address opens nothing.
void handleTbMainClickGlobal(const QString& itemName);

// Menu commands every build shares: "mnuChangeLanguages" shows the language chooser for
// the main window, "mnuProxy" the proxy settings window. Neither waits.
void handleMenuGlobal(const QString& itemName);

// Everything a menu item of the main window's menu bar does: Quit, the Edit commands
// (on the focused text control), help and about, then the global and the program's
// own menu commands.
void handleMenuBarItem(const QString& itemName);

// Opens an address in the web browser (null: QDesktopServices::openUrl). Tests set it
// to record the address instead.
inline std::function<bool(const QUrl&)> openUrlHook;
bool openInBrowser(const QString& address);
// Opens a file the program has just written with the application the system assigns to
// it; only an existing regular file. Tests see it through openUrlHook.
bool openFile(const QString& path);

} // namespace modMainForm

namespace modProgramSpecific {
// The program's toolbar commands: the groups (tiAll, tiTV, tiRadio, tiStreams, tiVideo,
// tiFavorites, tiFeatured, tiApps), Home, Update, Settings and Add Content.
void handleTbMainClick(const QString& itemName);
// What a group command does before its list loads: the home view gives way to the group
// (sCat := group), with the letter bar for All Content and TV and the search box shown.
void showGroup(const QString& itemName, const QString& group);
// The program's menu commands: the player download pages (mnuQuicktime, mnuWMP,
// mnuFlash, mnuFlip) and the settings window (mnuSetup). Other names do nothing.
void handleMenu(const QString& itemName);
// Closing the main window quits the program.
void eventFormUnload();
} // namespace modProgramSpecific
