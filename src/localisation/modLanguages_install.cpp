#include "localisation/modLanguages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <vector>

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/LanguageFileText.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "web/modUsefulFunctions_web.h"

namespace modLanguages {

namespace {

const int kSharedDocument = 100;

// The program's folder (created when missing) joined with a file name.

// Major and minor version numbers run together: 1.2 gives "12", 2.13 gives "213".
QString versionStamp() {
    return QString::number(fw::Application::MajorVersion()) +
           QString::number(fw::Application::MinorVersion());
}

bool connected() {
    if (isConnectedForTesting) return isConnectedForTesting();
    return modUsefulFunctions::isConnected();
}

// A reply is taken only when it is a language file: an XML text holding at least one
// language group. Error texts of the road, error pages and empty replies are not.
bool isLanguageFile(const QString& reply) {
    return fw::contains(reply, QStringLiteral("<?xml")) &&
           fw::contains(reply, QStringLiteral("<LANGUAGE_GROUP"));
}

// Fetches one document of the translation-file service into `fileName`. Document 0
// means the service has none: the file then holds one blank.
bool download(const QString& fileName, int document, const QString& version,
              bool zeroMeansNone) {
    const QString path = programFile(fileName);
    if (zeroMeansNone && document == 0) return fw::writeFileAtomically(path, QByteArrayLiteral(" "));

    const QString request = modMarquel::translationServiceBase() +
                            QStringLiteral("/view.asp?doc_id=") + QString::number(document) +
                            QStringLiteral("&version=") + queryValue(version);
    qint32 status = 0;
    const QString reply = modUsefulFunctions::getURLSource(request, nullptr, 0, 30, &status);
    // An error reply is never applied, even when its body looks like a language file,
    // nor a file cut short: it must read whole as the shipped file does.
    const QString file = reply.trimmed();
    if (!modUsefulFunctions::isSuccessStatus(status) || !isLanguageFile(file) ||
        !langfile::readsWhole(file))
        return false;
    // The old file stays until the new one is complete.
    return fw::writeFileAtomically(path, file.toUtf8());
}

// Whether a language file holds the group of a language. A file of no groups (the one
// blank of a document the service does not have) is none of the pick's business.
bool holdsLanguageOrNone(const QString& path, const QString& name) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    const QString text = QString::fromUtf8(file.readAll());
    bool groups = false;
    bool found = false;
    langfile::scanGroups(text, [&](const QString&, const QString& groupName) {
        groups = true;
        found = fw::equals(groupName, name);
        return !found;
    });
    return found || !groups;
}

} // namespace

bool downloadLanguageShared() {
    return download(kSharedLanguageFile, kSharedDocument, langVersionGlobal, false);
}

bool DownloadLanguageLocal() {
    return download(kProgramLanguageFile, modProgramSpecific::mqLanguageID, langVersion, true);
}

bool DownloadLanguageHelp() {
    return download(kHelpFile, modProgramSpecific::mqLanguageHelpID, helpVersion, true);
}

bool createLanguageFiles() {
    const QString stamp = versionStamp();
    const QString shared = programFile(kSharedLanguageFile);
    const QString program = programFile(kProgramLanguageFile);
    const QString help = programFile(kHelpFile);

    // Files installed for another version stamp are out of date: they count as missing
    // and are replaced, but stay in place until their replacement is at hand.
    const bool outdated =
        !fw::equals(modPrefs::getPrefsData(QStringLiteral("LangVersion"), QStringLiteral("0.0")), stamp);
    auto current = [outdated](const QString& path) { return !outdated && QFileInfo::exists(path); };

    if (current(shared) && current(program) && current(help)) return true;

    const QString shippedProgram = ::Localization();
    const QString shippedShared = ::LocalizationGlobal();
    if (!shippedProgram.isEmpty() && !shippedShared.isEmpty()) {
        // Installing from the package: the help file is not written; the package's own
        // help texts take the place of an out-of-date one.
        // A failure here is told to no one; the files left are whole either way.
        if (!fw::writeFileAtomically(shared, shippedShared.toUtf8())) return true;
        if (!fw::writeFileAtomically(program, shippedProgram.toUtf8())) return true;
        modPrefs::savePrefsData(QStringLiteral("LangVersion"), stamp);
        if (outdated && QFileInfo::exists(help)) QFile::remove(help);
        return true;
    }

    // No shipped texts: download.
    if (!connected())
        fw::MsgBox(QStringLiteral("Please connect to the internet, then press OK to download languages."));
    if (!connected()) return true;
    if (!fw::MsgBoxOkCancel(QStringLiteral("Additional languages will now be downloaded.  Please be patient.")))
        return true;

    struct Step {
        const QString& path;
        bool (*fetch)();
    };
    const Step steps[] = {{shared, &downloadLanguageShared},
                          {program, &DownloadLanguageLocal},
                          {help, &DownloadLanguageHelp}};
    bool fetched = true;
    for (const Step& step : steps) {
        if (current(step.path) || !connected()) continue;
        if (!step.fetch()) {
            strLang = kDefaultLanguage;
            fetched = false;
        }
    }
    return fetched;
}

bool installLanguage(const QString& name) {
    // The files as they are before the pick, so that a pick that does not come whole
    // leaves them so.
    struct Kept {
        QString path;
        std::optional<QByteArray> bytes;
    };
    std::vector<Kept> kept;
    for (const QString& fileName : {kSharedLanguageFile, kProgramLanguageFile, kHelpFile}) {
        Kept k{programFile(fileName), std::nullopt};
        QFile file(k.path);
        if (file.open(QIODevice::ReadOnly)) k.bytes = file.readAll();
        kept.push_back(std::move(k));
    }

    // A file cut right after one of its groups reads whole: what tells it is that the
    // language picked is not in it.
    const bool installed =
        createLanguageFiles() &&
        holdsLanguageOrNone(programFile(kSharedLanguageFile), name) &&
        holdsLanguageOrNone(programFile(kProgramLanguageFile), name);
    if (installed) return true;
    for (const Kept& k : kept) {
        if (k.bytes) fw::writeFileAtomically(k.path, *k.bytes);
        else QFile::remove(k.path);
    }
    return false;
}

} // namespace modLanguages
