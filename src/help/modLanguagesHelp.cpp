#include "help/modLanguagesHelp.h"

#include "core/ResourceItems.h"
#include "core/modUsefulFunctions.h"
#include "help/HelpPage.h"
#include "localisation/modLanguages.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace modLanguages {

namespace {

// The whole file as UTF-8 text; "" when it cannot be read.
QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// A file of the program's folder, the folder created when missing (errors ignored).

// The common steps of the builders: the source's version, then the page of the named
// group, or an empty page when no group qualifies.
void buildFrom(const QString& text, const QString& name, helppage::HelpItem take,
               bool wrapContents) {
    if (const auto version = helppage::fileVersion(text)) helpVersion = *version;
    const auto help = helppage::findGroupHelp(text, name, take);
    if (!help) {
        strHelpFile.clear();
        return;
    }
    QString html = helppage::fillPlaceholders(*help);
    if (take == helppage::HelpItem::WholeItems) html = helppage::removeItemTags(html);
    strHelpFile = helppage::buildPage(html, wrapContents);
}

} // namespace

void LoadHelp(const QString& language) {
    const QString name = helppage::soughtName(language);
    const QString path = programFile(kHelpFile);
    if (!QFileInfo::exists(path)) return;
    buildFrom(readText(path), name, helppage::HelpItem::WholeItems, true);
}

void LoadHelpLocal() {
    const QString path = QDir(helppage::defaultFolder()).filePath(QStringLiteral("HelpEN.xml"));
    const QString text = QFileInfo::exists(path) ? readText(path) : HelpEN();
    if (text.isEmpty()) return;
    buildFrom(text, kDefaultLanguage, helppage::HelpItem::WholeItems, false);
}

void LoadHelpLocalNew(const QString& language) {
    // Built from the shipped language file in memory: an installed (perhaps newer)
    // "Localization.xml" in the program's folder is never overwritten for the help.
    const QString text = Localization();
    if (text.isEmpty()) return;
    const QString name = helppage::soughtName(language);
    // A language whose texts are shipped without a help of their own reads the English
    // help rather than an empty page.
    if (!helppage::findGroupHelp(text, name, helppage::HelpItem::HelpOnly) &&
        helppage::findGroupHelp(text, name, helppage::HelpItem::WholeItems)) {
        LoadHelpLocal();
        return;
    }
    buildFrom(text, name, helppage::HelpItem::HelpOnly, false);
}

} // namespace modLanguages
