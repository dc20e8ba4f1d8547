// The add-content window's two requests: Send suggests an address, Save submits the
// own channel and keeps it here as a favourite.
#include "addcontent/frmAdd.h"

#include "addcontent/AddContentRequests.h"
#include "addcontent/OwnChannel.h"
#include "core/modMarquel.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/MsgBox.h"
#include "web/modUsefulFunctions_web.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

constexpr qint32 kTimeoutSeconds = 30;

// The type text the service files the channel under, by the first chosen type.
QString typeText(const QVector<QRadioButton*>& types) {
    static const char* texts[] = {"Video", "Stream", "Radio", "Video", "Video"};
    for (int i = 0; i < types.size() && i < 5; ++i)
        if (types[i]->isChecked()) return QString::fromLatin1(texts[i]);
    return QString();
}

} // namespace

void frmAdd::cmdSend_Action() {
    const QString address = addcontent::suggestionAddress(
        modMarquel::directoryServiceBase(), txtURLSend->text(), taDesc->toPlainText());
    QPointer<frmAdd> alive(this);
    const QString reply = modUsefulFunctions::getURLSource(address, nullptr, 0, kTimeoutSeconds);
    if (!addcontent::suggestionAccepted(reply)) {
        fw::MsgBox(addcontent::failureMessage(reply));
        return;
    }
    fw::MsgBox(modLanguages::getCaption(QStringLiteral("MSG_TY01")));
    if (!alive) return;
    txtURLSend->clear();
    taDesc->clear();
    checkEnable1();
}

void frmAdd::cmdSave_Action() {
    addcontent::Submission s;
    s.type = typeText(rbObject);
    const QDateTime added = modUsefulFunctions::Now();
    s.name = txtName->text();
    s.language = txtLangs->text();
    if (tempFeed) {
        s.video = tempFeed->Video;
        s.web = tempFeed->Web;
        s.embed = tempFeed->Embed;
    }
    s.category = txtCats->text();
    s.description = txtDescr->text();
    s.image = txtImage->text();
    s.url = txtURL->text();

    const QString reply = modUsefulFunctions::getURLSource(
        addcontent::submissionAddress(modMarquel::directoryServiceBase(), s), nullptr, 0,
        kTimeoutSeconds);
    const std::optional<addcontent::SubmissionIds> ids = addcontent::submissionAccepted(reply);
    if (!ids) {
        fw::MsgBox(addcontent::failureMessage(reply));
        return;
    }
    frmMain* main = frmMain::instance();
    const bool stored = main && addcontent::storeOwnChannel(main->databases(), *ids, s, added);
    // Thanks for a favourite only when it really is one here.
    fw::MsgBox(modLanguages::getCaption(stored ? QStringLiteral("MSG_TY04") : QStringLiteral("MSG_TY05")));
}
