#pragma once
// Branding settings of this build and the open sequence that starts the program.

#include <QString>
#include <QStringList>

namespace modMarquel {

inline QString mqProgName;
inline QString mqCompany;
inline QString mqWebsiteCaption;
inline QString mqWebsiteURL;
inline int mqProgNumber = 0;
inline bool mqBanner = false;
inline int mqSaleID = 0;
inline QString mqSecondaryWebsites;
inline QString mqSecondaryURLs;
inline QString mqProgramTitle;
inline QString mqBannerURL;
inline bool mqAppStore = false;
inline bool mqBannerFull = false;
inline QStringList mqAWebCaptions;
inline QStringList mqAWebUrls;

// Base addresses of the program's services (no trailing slash). They are https hosts
// under the program's domain unless the environment variable ZENTAVO_SERVICE_BASE
// names another base, which then serves every service (tests use local servers).
QString directoryServiceBase(); // channel-directory web service
QString translationServiceBase(); // translation-file service ("/view.asp")
QString bannerServiceBase(); // banner list service ("/adserver.asp")

// The open sequence, run by the application object's Open.
void eventAppOpen();

// Releases the String and array settings (finalisation pass).
void releaseSettings();

} // namespace modMarquel

namespace modDoMarquel {
// Assigns this build's branding settings, then calls initIcons.
void doMarquel();
// Per-build icon overrides; none in this build.
void initIcons();
// Per-build hook after the main window's set-up; does nothing in this build.
void doCustomChanges();
// Shows the splash window: the last step of the start-up routing.
void launchFull();
} // namespace modDoMarquel

namespace modProgramSpecific {
inline int mqLanguageID = 97;
inline int mqLanguageHelpID = 98;
// Per-program start-up hook; changes nothing that another part reads in this build.
void doInitProgram();
} // namespace modProgramSpecific
