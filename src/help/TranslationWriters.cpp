#include "help/TranslationWriters.h"

#include "core/modMarquel.h"
#include "help/HelpPage.h"
#include "help/WindowTexts.h"
#include "localisation/LanguageFileText.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modMainForm.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "addcontent/frmAdd.h"
#include "settings/frmLocation.h"
#include "settings/frmSetup.h"
#include "updates/frmUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <functional>

namespace modLanguages {

namespace {

const QString kFileHead = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Writes the whole text at once (by temporary file and rename) and opens exactly the
// file just written.
void writeAndOpen(const QString& fileName, const QString& text) {
    const QString folder = translationOutputFolder();
    if (folder.isEmpty()) return;
    const QString path = QDir(folder).filePath(fileName);
    if (fw::writeFileAtomically(path, text.toUtf8())) modMainForm::openFile(path);
}

QString lines(std::initializer_list<QString> list) {
    QString out;
    for (const QString& line : list) out += line + kLineEnd;
    return out;
}

} // namespace

QString translationOutputFolder() {
    QDir dir(helppage::defaultFolder());
    if (!dir.cdUp() || !dir.cdUp()) return {};
    const QString folder = dir.filePath(QStringLiteral("Files"));
    return fw::ensureFolder(folder) ? folder : QString();
}

QStringList ListLangsShort() {
    return {QStringLiteral("English - English"),
            QStringLiteral("Chinese (Simplified) - 中文\uFF08简体\uFF09"),
            QStringLiteral("Dutch - Nederlands"),
            QStringLiteral("French - Français"),
            QStringLiteral("German - Deutsch"),
            QStringLiteral("Italian - Italiano"),
            QStringLiteral("Portuguese - Português"),
            QStringLiteral("Russian - Русский"),
            QStringLiteral("Spanish - Español")};
}

QString getLangShort(const QString& name) {
    QFile file(programFile(kProgramLanguageFile));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    QString code;
    langfile::scanGroups(text, [&](const QString& group, const QString&) {
        // The name exactly as it stands between the group's first name tags.
        const qsizetype open = fw::indexOf(group, QStringLiteral("<LANGUAGE_NAME>"));
        const qsizetype close = fw::indexOf(group, QStringLiteral("</LANGUAGE_NAME>"));
        if (open < 0 || close < open + 15) return true;
        const qsizetype nameStart = open + 15;
        if (!fw::equals(group.mid(nameStart, close - nameStart), name)) return true;
        // The code is the quoted value of the nearest "xml:lang=" before the name.
        const QString before = group.left(nameStart);
        const qsizetype attribute = before.lastIndexOf(QStringLiteral("xml:lang="), -1, Qt::CaseInsensitive);
        if (attribute >= 0) {
            const QStringList pieces = before.mid(attribute).split(QLatin1Char('"'));
            if (pieces.size() > 1) code = pieces.at(1);
        }
        return false;
    });
    return code;
}

void makeTransTemplate() {
    QString text = lines({
        kFileHead,
        QStringLiteral("<XML_DIZ_INFO>"),
        QStringLiteral("<LOCALIZATION_FILE_INFO>"),
        QStringLiteral("<LOCALIZATION_FILE_VERSION>1.00</LOCALIZATION_FILE_VERSION>"),
        QStringLiteral("</LOCALIZATION_FILE_INFO>"),
        QStringLiteral("<DESCRIPTION>This file contains translations for ") +
            modMarquel::mqProgName + QStringLiteral(" software</DESCRIPTION>"),
        QStringLiteral("<VARIABLES>Items in brackets like [ProgramName] are variable and should not be translated</VARIABLES>"),
        QStringLiteral("</XML_DIZ_INFO>"),
        QStringLiteral("<VERSION_NOTES>1.0 Added English</VERSION_NOTES>"),
    });
    for (const QString& name : ListLangsShort()) {
        const QString source = fw::equals(name, kDefaultLanguage) ? QStringLiteral("Human")
                                                                  : QStringLiteral("Computer");
        text += lines({
            QStringLiteral("<LANGUAGE_GROUP xml:lang=\"") + getLangShort(name) + QStringLiteral("\">"),
            QStringLiteral("<LANGUAGE_NAME>") + name + QStringLiteral("</LANGUAGE_NAME>"),
            QStringLiteral("<TRANSLATION_SOURCE>") + source + QStringLiteral("</TRANSLATION_SOURCE>"),
            QStringLiteral("<TRANSLATION_ITEMS>"),
            QString(),
            QStringLiteral("</TRANSLATION_ITEMS>"),
            QStringLiteral("</LANGUAGE_GROUP>"),
        });
        fw::Application::YieldToNextThread();
    }
    writeAndOpen(QStringLiteral("Localization.txt"), text);
}

void LaunchTransWindows(const QString&) {
    modMainForm::openInBrowser(QStringLiteral("https://translate.example/"));
}

} // namespace modLanguages

namespace modProgramSpecific {

namespace {

struct TranslatedWindow {
    const char* formKey;
    std::function<fw::Window*()> window; // the accessor: creates the window when missing
};

// The windows whose texts go to translators, in the file's order.
QList<TranslatedWindow> translatedWindows() {
    return {
        {"FRMMAIN", [] { return static_cast<fw::Window*>(frmMain::instance()); }},
        {"FRMADD", [] { return static_cast<fw::Window*>(frmAdd::instance()); }},
        {"FRMUPDATE", [] { return static_cast<fw::Window*>(frmUpdate::instance()); }},
        {"FRMSETUP", [] { return static_cast<fw::Window*>(frmSetup::instance()); }},
        {"FRMLOCATION", [] { return static_cast<fw::Window*>(frmLocation::instance()); }},
    };
}

} // namespace

void makeLanguageFile() {
    using modLanguages::kLineEnd;
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<XML_DIZ_INFO>\n"
        "<LOCALIZATION_FILE_INFO>\n"
        "<LOCALIZATION_FILE_VERSION>1.0</LOCALIZATION_FILE_VERSION>\n"
        "</LOCALIZATION_FILE_INFO>\n"
        "<DESCRIPTION>This files containts translations for program components that are shared by all of our programs.</DESCRIPTION>\n"
        "<VARIABLES>Items in brackets like [ProgramName] are variable and should not be translated</VARIABLES>\n"
        "</XML_DIZ_INFO>\n"
        "<VERSION_NOTES>1.0 Added English</VERSION_NOTES>\n"
        "<LANGUAGE_GROUP xml:lang=\"en\">\n"
        "<LANGUAGE_NAME>English</LANGUAGE_NAME>\n"
        "<TRANSLATION_ITEMS>\n");
    for (const TranslatedWindow& entry : translatedWindows()) {
        if (fw::Window* window = entry.window())
            text += modLanguages::getLangXML(window, QString::fromLatin1(entry.formKey));
    }
    text += setMessagesLocal();
    text += QStringLiteral("</TRANSLATION_ITEMS>") + kLineEnd + QStringLiteral("</LANGUAGE_GROUP>") +
            kLineEnd;
    modLanguages::writeAndOpen(
        QStringLiteral("Translation") + QString::number(modMarquel::mqProgNumber) +
            QStringLiteral(".txt"),
        text);
}

} // namespace modProgramSpecific
