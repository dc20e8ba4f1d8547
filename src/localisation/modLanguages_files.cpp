#include "localisation/modLanguages.h"

#include "core/ResourceItems.h"
#include "core/modUsefulFunctions.h"
#include "localisation/LanguageFileText.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Reading and loading the language files (format: localisation/LanguageFileText.h).

namespace modLanguages {

namespace {

const QString kVersionTag = QStringLiteral("<LOCALIZATION_FILE_VERSION>");
const QString kSourceTag = QStringLiteral("<TRANSLATION_SOURCE>");
const QString kLineEnd = QStringLiteral("\n");

// The whole file as UTF-8 text; "" when it cannot be read.
QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The value of an element: the text after its first opening tag up to the next angle
// bracket.
QString elementValue(const QString& text, const QString& openTag) {
    const qsizetype at = fw::indexOf(text, openTag);
    if (at < 0) return {};
    const QString afterTag = fw::nthField(text.mid(at), QStringLiteral(">"), 2);
    return fw::nthField(afterTag, QStringLiteral("<"), 1);
}

// The items of the first group named `name` (letter case ignored); `found` tells
// whether there was one. The group's translation source is passed out when it has one.
QString findGroupItems(const QString& text, const QString& name, bool& found, QString* source) {
    found = false;
    QString items;
    langfile::scanGroups(text, [&](const QString& groupText, const QString& groupNameText) {
        if (!fw::equals(groupNameText, name)) return true;
        found = true;
        if (source && fw::contains(groupText, kSourceTag)) *source = elementValue(groupText, kSourceTag);
        items = langfile::groupItems(groupText);
        return false;
    });
    return items;
}

// The language code of the file's first "xml:lang=" attribute.
QString languageCode(const QString& text) {
    const QString attr = QStringLiteral("xml:lang=");
    const qsizetype at = fw::indexOf(text, attr);
    if (at < 0) return {};
    const qsizetype gt = fw::indexOf(text, QStringLiteral(">"), at);
    qsizetype length = gt < 0 ? 99 : gt - at + 1;
    if (length > 99) length = 99;
    QString code = text.mid(at, length);
    code = fw::replaceAll(code, attr, QString());
    for (const char* c : {"\"", "<", ">"}) code = fw::replaceAll(code, QLatin1String(c), QString());
    return code;
}

// The names offered when there is no program language file.
QStringList builtInLanguageNames() {
    return {
        QStringLiteral("English - English"),
        QStringLiteral("Afrikaans - Afrikaans"),
        QStringLiteral("Albanian - Shqipe"),
        QStringLiteral("Arabic - العربية"),
        QStringLiteral("Armenian - Հայերեն"),
        QStringLiteral("Azerbaijani - Azərbaycan"),
        QStringLiteral("Basque - Euskal"),
        QStringLiteral("Belarusian - Беларуская"),
        QStringLiteral("Bulgarian - Български"),
        QStringLiteral("Catalan - Català"),
        QStringLiteral("Croatian - Hrvatski"),
        QStringLiteral("Chinese (Traditional) - 中文（繁體）"),
        QStringLiteral("Chinese (Simplified) - 中文（简体）"),
        QStringLiteral("Czech - Čeština"),
        QStringLiteral("Danish - Dansk"),
        QStringLiteral("Dutch - Nederlands"),
        QStringLiteral("Estonian - Estlands"),
        QStringLiteral("Filipino - Filipino"),
        QStringLiteral("Finnish - Suomi"),
        QStringLiteral("French - Français"),
        QStringLiteral("Galician - Galego"),
        QStringLiteral("Georgian - ქართული"),
        QStringLiteral("German - Deutsch"),
        QStringLiteral("Greek - Ελληνικά"),
        QStringLiteral("Hatian Creole - Hatian kreyòl"),
        QStringLiteral("Hebrew - עברית"),
        QStringLiteral("Hindi - हिन्दी"),
        QStringLiteral("Hungarian - Magyar"),
        QStringLiteral("Indonesian - Bahasa Indonesia"),
        QStringLiteral("Italian - Italiano"),
        QStringLiteral("Japanese - 日本語"),
        QStringLiteral("Korean - 한국어"),
        QStringLiteral("Latvian - Latviešu"),
        QStringLiteral("Lithuanian - Lietuvių"),
        QStringLiteral("Macedonian - Македонски"),
        QStringLiteral("Malay - Melayu"),
        QStringLiteral("Maltese - Malti"),
        QStringLiteral("Norwegian - Norsk"),
        QStringLiteral("Persian - فارسی"),
        QStringLiteral("Polish - Polish"),
        QStringLiteral("Portuguese - Português"),
        QStringLiteral("Romanian - Român"),
        QStringLiteral("Russian - Русский"),
        QStringLiteral("Serbian - Српски"),
        QStringLiteral("Slovak - Slovenský"),
        QStringLiteral("Slovenian - Slovenski"),
        QStringLiteral("Spanish - Español"),
        QStringLiteral("Swahili - Swahili"),
        QStringLiteral("Swedish - Svenska"),
        QStringLiteral("Thai - ไทย"),
        QStringLiteral("Turkish - Türkçe"),
        QStringLiteral("Ukrainian - Українська"),
        QStringLiteral("Urdu - اردو"),
        QStringLiteral("Vietnamese - Tiếng Việt"),
        QStringLiteral("Welsh - Cymru"),
        QStringLiteral("Yiddish - ייִדיש"),
    };
}

} // namespace

QString programFile(const QString& name) {
    return QDir(modUsefulFunctions::getProgramFolder()).filePath(name);
}

QStringList ListLangs() {
    const QString path = programFile(kProgramLanguageFile);

    const QString shippedText = ::Localization();
    // The shipped text replaces the user's copy at every start.
    if (!shippedText.isEmpty()) fw::writeFileAtomically(path, shippedText.toUtf8());

    QString joined;
    if (QFileInfo::exists(path)) {
        langfile::scanGroups(readText(path), [&](const QString&, const QString& name) {
            joined += name + QStringLiteral("|");
            return true;
        });
    } else {
        for (const QString& name : builtInLanguageNames()) joined += name + QStringLiteral("|");
    }

    if (joined.isEmpty()) return {};
    joined.chop(1);
    // One pass from the left: a single empty name between two names disappears.
    joined = fw::replaceAll(joined, QStringLiteral("||"), QStringLiteral("|"));
    return fw::split(joined, QStringLiteral("|"));
}

void LoadLang(const QString& requested) {
    QString name = requested;
    const qsizetype star = name.indexOf(QLatin1Char('*'));
    if (star >= 0) name.remove(star, 1);

    const QString programPath = programFile(kProgramLanguageFile);
    if (!QFileInfo::exists(programPath)) return;

    const QString programText = readText(programPath);
    if (fw::contains(programText, kVersionTag)) langVersion = elementValue(programText, kVersionTag);
    strLangShort = languageCode(programText);

    bool programFound = false;
    QString source = langTransSource;
    const QString programPart = findGroupItems(programText, name, programFound, &source);
    langTransSource = source;

    bool sharedFound = false;
    QString sharedPart;
    const QString sharedPath = programFile(kSharedLanguageFile);
    if (QFileInfo::exists(sharedPath)) {
        const QString sharedText = readText(sharedPath);
        if (fw::contains(sharedText, kVersionTag)) langVersionGlobal = elementValue(sharedText, kVersionTag);
        sharedPart = findGroupItems(sharedText, name, sharedFound, nullptr);
    }

    // Replaced whole, in one assignment, so a lookup sees the old or the new list.
    if (programFound || sharedFound) aLangData = fw::split(programPart + kLineEnd + sharedPart, kLineEnd);
}

} // namespace modLanguages
