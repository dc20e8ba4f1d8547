// The language chooser's hidden maintenance commands: check the translation-file
// service for a newer program language file, open its page for a new translation, make
// the translators' files, and list the offered language names. The buttons stay hidden;
// nothing in the program's ordinary use reaches these commands.

#include "localisation/frmLangs.h"

#include "core/modMarquel.h"
#include "core/modUsefulFunctions.h"
#include "help/TranslationWriters.h"
#include "help/modLanguagesHelp.h"
#include "localisation/modLanguages.h"
#include "mainwindow/modMainForm.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "web/modUsefulFunctions_web.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace modLanguages {

QString queryValue(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool downloadLanguageFiles() {
    bool ok = true;
    if (!QFileInfo::exists(programFile(kHelpFile)) && !DownloadLanguageHelp()) ok = false;
    if (!DownloadLanguageLocal()) ok = false;
    if (!downloadLanguageShared()) ok = false;
    return ok;
}

} // namespace modLanguages

namespace {

// A number of a version: decimal digits and nothing else ("inf" and "nan" are none).
bool isVersionNumber(const QString& piece) {
    return !piece.isEmpty() &&
           std::all_of(piece.cbegin(), piece.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The first two "."-pieces of a version as whole numbers; false unless both are numbers.
bool versionNumbers(const QString& version, qint32& major, qint32& minor) {
    if (!fw::contains(version, QStringLiteral("."))) return false;
    const QStringList pieces = fw::split(version, QStringLiteral("."));
    if (pieces.size() < 2) return false;
    if (!isVersionNumber(pieces.at(0)) || !isVersionNumber(pieces.at(1))) return false;
    major = modUsefulFunctions::cInt(pieces.at(0));
    minor = modUsefulFunctions::cInt(pieces.at(1));
    return true;
}

} // namespace

bool frmLangs::newLangVersion() {
    const QString request = modMarquel::translationServiceBase() +
                            QStringLiteral("/checkvers.asp?doc_id=") +
                            QString::number(modProgramSpecific::mqLanguageID) +
                            QStringLiteral("&vers=") + modLanguages::queryValue(modLanguages::langVersion);
    qint32 status = 0;
    const QString reply = modUsefulFunctions::getURLSource(request, nullptr, 0, 30, &status);
    // An error page is no version, whatever it says.
    if (!modUsefulFunctions::isSuccessStatus(status)) return false;
    const qsizetype bar = reply.indexOf(QLatin1Char('|'));
    if (bar < 0) return false;
    qint32 serviceMajor = 0, serviceMinor = 0, localMajor = 0, localMinor = 0;
    if (!versionNumbers(reply.left(bar), serviceMajor, serviceMinor)) return false;
    if (!versionNumbers(modLanguages::langVersion, localMajor, localMinor)) return false;
    if (localMajor < serviceMajor) return true;
    // The minor numbers decide whenever the local major is not less, also when greater.
    return localMinor < serviceMinor;
}

bool frmLangs::getLanguageFiles() { return false; }

void frmLangs::cmdUpdates_Action() {
    using namespace modLanguages;
    if (!newLangVersion()) {
        fw::MsgBox(getCaption(QStringLiteral("MSG_NOUPDATES")));
        return;
    }
    // A file that did not come whole was not installed: the update did not happen.
    if (!downloadLanguageFiles()) {
        fw::MsgBox(getCaption(QStringLiteral("MSG_UPDATEFAILED")));
        return;
    }
    LoadLang(strLang);
    LoadHelp(strLang);
    fw::MsgBox(getCaption(QStringLiteral("MSG_LANGUAGEUPDATE")) + QLatin1Char(' ') + langVersion +
               QLatin1Char('.'));
}

void frmLangs::cmdTrans_Action() {
    modMainForm::openInBrowser(modMarquel::translationServiceBase() +
                               QStringLiteral("/addtrans.asp?doc_id=") +
                               QString::number(modProgramSpecific::mqLanguageID) +
                               modLanguages::googleLangString());
}

void frmLangs::PushButton1_Action() {
    modProgramSpecific::makeLanguageFile();
    modLanguages::makeTransTemplate();
    modLanguages::LaunchTransWindows(QString());
}

void frmLangs::PushButton2_Action() {
    // The working folder of this program is its own folder of the user's data.
    const QString path = modLanguages::programFile(QStringLiteral("langs.txt"));
    QString text;
    for (const QString& name : modLanguages::aLangList) text += name + QLatin1Char('\n');
    fw::writeFileAtomically(path, text.toUtf8());
    modMainForm::openFile(path);
}
