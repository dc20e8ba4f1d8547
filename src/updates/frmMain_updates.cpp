// The main window's directory updates, their progress display and the action reports.

#include "mainwindow/frmMain.h"

#include "core/modMarquel.h"
#include "localisation/modLanguages.h"
#include "platform/App.h"
#include "platform/Thread.h"
#include "store/Store.h"
#include "updates/DirectoryUpdate.h"
#include "updates/ServiceRequests.h"
#include "updates/frmUpdate.h"
#include "web/modUsefulFunctions_web.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr qint32 kReportTimeoutSeconds = 30;
} // namespace

void frmMain::UpdateNow() {
    startUpdate(CamListURL, QStringLiteral("UpdateDate"), QString(), false);
}

void frmMain::UpdateNowBE(const QString& justDefs) {
    // The key always goes out, with an empty value for the empty argument.
    startUpdate(CamListURLBE, QStringLiteral("UpdateDateBE"),
                justDefs.isNull() ? QStringLiteral("") : justDefs, true);
}

void frmMain::UpdateNowER() {
    startUpdate(CamListURLER, QStringLiteral("UpdateDateER"), QString(), true);
}

bool frmMain::isUpdating() const { return threadUpdate->isRunning(); }

void frmMain::startUpdate(const QString& address, const QString& dateKey,
                          const QString& justDefs, bool anyAddDates) {
    // One update at a time: a second one would write the same rows and move the same
    // date from under the first.
    if (isUpdating()) {
        if (frmUpdate* w = frmUpdate::existing()) w->Show();
        return;
    }
    m_updateAddress = address;
    m_updateDateKey = dateKey;
    m_updateJustDefs = justDefs;
    m_updateAnyAddDates = anyAddDates;
    for (QPushButton* b : {cmdAdminBE, cmdAdminBEA, cmdAdminER, cmdAdminDB}) b->setEnabled(false);
    threadUpdate->Start();
}

void frmMain::threadUpdate_Run() {
    killCamCache();
    bCancelUpdate = false;
    {
        frmUpdate* w = frmUpdate::instance();
        w->Show();
        w->lblDownload->setVisible(true);
        w->lblSuccess->setVisible(false);
        w->lblFailure->setVisible(false);
        w->cmdClose->setText(modLanguages::getCaption(QStringLiteral("MSG_CANCEL")));
    }

    updates::DirectoryUpdate update;
    // A window closed by its close box comes back at the next display. Making it anew
    // may let other threads run, so between two turns, while writes are pending, that
    // waits for the next turn.
    bool reopen = false;
    updates::Counters pending;
    // Once cancelled, the window stays closed for the rest of this update.
    update.showStatus = [&](const updates::Counters& c, bool force) {
        if (bCancelUpdate) return;
        if (!force && !frmUpdate::isOpen()) {
            reopen = true;
            pending = c;
            return;
        }
        updateDLStatus(c.channels, c.feeds, c.other, c.replySize, force);
    };
    update.pump = [&] {
        if (reopen && !bCancelUpdate)
            updateDLStatus(pending.channels, pending.feeds, pending.other, pending.replySize, true);
        reopen = false;
        fw::Application::DoEvents();
    };
    update.cancelled = [this] { return bCancelUpdate; };
    const updates::UpdateResult result = update.run(
        dbTV(), {m_updateAddress, m_updateDateKey, m_updateJustDefs,
                 m_updateAnyAddDates ? updates::AddDateForm::AnyDate
                                     : updates::AddDateForm::SqlDateTime});

    if (!bCancelUpdate) {
        // Also after a failure: the window then shows what was applied and what came.
        const updates::Counters& c = update.counters();
        updateDLStatus(c.channels, c.feeds, c.other, c.replySize, true);
        frmUpdate* w = frmUpdate::instance();
        w->cmdClose->setText(modLanguages::getCaption(QStringLiteral("MSG_CLOSE")));
        if (result == updates::UpdateResult::Complete)
            w->lblSuccess->setVisible(true);
        else
            w->showFailure(modLanguages::getCaption(QStringLiteral("MSG_UPDATEFAILED")));
    }
    // A fresh or reset database gets the user's marks back from the user database.
    store::MarkFavorites(databases());
    for (QPushButton* b : {cmdAdminBE, cmdAdminBEA, cmdAdminER, cmdAdminDB}) b->setEnabled(true);
    loadCams(txtSearch->text(), QString());
    // The home view on screen shows the new featured channels at once, not at the next
    // Home.
    if (bHome) {
        if (threadLoadLoading->isRunning()) threadLoadLoading->Kill();
        threadLoadLoading->Start();
    }
}

void frmMain::updateDLStatus(qint32 channels, qint32 feeds, qint32 other, qint32 replySize,
                             bool force) {
    ++iUpdate;
    if (iUpdate <= 9 && !force) return;
    iUpdate = 0;
    frmUpdate* w = frmUpdate::instance();
    w->txtChannels->setText(QString::number(channels));
    w->txtFeeds->setText(QString::number(feeds));
    w->txtOther->setText(QString::number(other));
    w->txtDL->setText(QString::number(replySize));
    // The window is painted when the update next gives the event loop its turn.
    w->update();
}

void frmMain::SendData(const QString& channelId, const QString& feedId, const QString& action,
                       const QString& value) {
    m_reports << updates::reportRequest(modMarquel::directoryServiceBase(), channelId, feedId,
                                        action, value);
    if (!threadReport->isRunning()) threadReport->Start();
}

void frmMain::threadReport_Run() {
    while (!m_reports.isEmpty()) {
        const QString address = m_reports.takeFirst();
        // The service's answer changes nothing here, whatever it is.
        modUsefulFunctions::getURLSource(address, nullptr, 0, kReportTimeoutSeconds);
    }
}
