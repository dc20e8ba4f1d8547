#include "core/modMarquel.h"

#include "core/modPrefs.h"
#include "help/modLanguagesHelp.h"
#include "localisation/modLanguages.h"
#include "platform/MsgBox.h"

#include <QFileInfo>
#include <QUrl>
#include <QtGlobal>

namespace modMarquel {

namespace {
// The one base that serves every service when set, or "".
QString overriddenBase() {
    const QString base = qEnvironmentVariable("ZENTAVO_SERVICE_BASE").trimmed();
    if (base.isEmpty()) return {};
    const QUrl url(base, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) return {};
    QString s = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (s.endsWith('/')) s.chop(1);
    return s;
}

QString serviceBase(const char* host) {
    const QString base = overriddenBase();
    return base.isEmpty() ? QStringLiteral("https://%1").arg(QLatin1String(host)) : base;
}
} // namespace

QString directoryServiceBase() { return serviceBase("directory.zentavo.example"); }
QString translationServiceBase() { return serviceBase("translate.zentavo.example"); }
QString bannerServiceBase() { return serviceBase("ads.zentavo.example"); }

void eventAppOpen() {
    modDoMarquel::doMarquel();
    // Every message box, the first included, carries the program's name.
    fw::setMsgBoxTitle(mqProgName);
    modProgramSpecific::doInitProgram();
    modLanguages::setMessages();
    modPrefs::setDBPaths();
    modPrefs::replaceDamagedStore();
    if (!QFileInfo::exists(modPrefs::DBPrefs)) modPrefs::createDatabase();
    modLanguages::aLangList = modLanguages::ListLangs();
    modLanguages::strLang = modPrefs::getPrefsData(QStringLiteral("Language"),
                                                   modLanguages::kDefaultLanguage);
    if (modLanguages::strLang.isEmpty()) modLanguages::strLang = modLanguages::kDefaultLanguage;
    modLanguages::LoadLang(modLanguages::strLang);
    modLanguages::LoadHelp(modLanguages::strLang);
}

void releaseSettings() {
    for (QString* s : {&mqProgName, &mqCompany, &mqWebsiteCaption, &mqWebsiteURL,
                       &mqSecondaryWebsites, &mqSecondaryURLs, &mqProgramTitle, &mqBannerURL})
        s->clear();
    mqAWebCaptions.clear();
    mqAWebUrls.clear();
}

} // namespace modMarquel

namespace modDoMarquel {

void doMarquel() {
    using namespace modMarquel;
    mqProgName = QStringLiteral("Zentavo");
    mqCompany = QStringLiteral("MarquelSoftware");
    mqWebsiteCaption = QStringLiteral("zentavo.example");
    mqWebsiteURL = QStringLiteral("https://www.zentavo.example/");
    mqProgNumber = 26;
    mqBanner = false;
    mqSaleID = 1054;
    mqSecondaryWebsites = QStringLiteral("Forum");
    mqSecondaryURLs = QStringLiteral("https://forum.zentavo.example/");
    mqProgramTitle = QStringLiteral("Zentavo");
    mqBannerURL = bannerServiceBase() + QStringLiteral("/adserver.asp");
    initIcons();
}

void initIcons() {}

void doCustomChanges() {}

} // namespace modDoMarquel

namespace modProgramSpecific {
void doInitProgram() {}
} // namespace modProgramSpecific
