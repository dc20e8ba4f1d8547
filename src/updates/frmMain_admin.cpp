// The main window's administration panel: moderators' decisions sent to the directory
// service, the bulk verification, the two special updates, the reset of the channel
// database and the dump of its key/value table. The panel shows only when the
// administration marker file exists (frmMain::openAdministration).

#include "mainwindow/frmMain.h"

#include "core/modMarquel.h"
#include "core/modUsefulFunctions.h"
#include "mainwindow/modMainForm.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/ListBox.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "settings/Countries.h"
#include "store/StoreDb.h"
#include "updates/RegionRows.h"
#include "updates/ServiceRequests.h"
#include "web/modUsefulFunctions_web.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr qint32 kAdminTimeoutSeconds = 30;

// The bulk verification's sources: single-feed channels of these are verified in one go.
const char* const kAutoVerifiedSources[] = {"DASERSTE", "CHANNEL4", "CTV", "Hulu", "WB", "PLUS7"};

// The panel's own failures, in the moderators' English like its captions.
const QString kResetFailed = QStringLiteral("Reset DB failed: ");

// Sends one administration request and shows a reply that is no success as it came.
// The address holds the pass: it goes to the service alone and into no log.
void adminRequest(const QString& address) {
    const QString reply =
        modUsefulFunctions::getURLSource(address, nullptr, 0, kAdminTimeoutSeconds);
    if (!updates::isAdminSuccess(reply)) fw::MsgBox(reply);
}

bool isAutoVerifiedSource(const QString& source) {
    for (const char* s : kAutoVerifiedSources)
        if (fw::equals(source, QLatin1String(s))) return true;
    return false;
}

// The number of tblFeeds rows of every channel that has any.
QHash<qint64, int> feedCounts(const QString& dbTV) {
    QHash<qint64, int> counts;
    fw::Database db;
    if (!store::detail::connectExisting(db, dbTV)) return counts;
    fw::RecordSet rs =
        db.SQLSelect(QStringLiteral("select channel_id, count(*) from tblFeeds group by channel_id"));
    db.Close();
    for (; rs.isValid() && !rs.EOF_(); rs.MoveNext())
        counts.insert(rs.IdxField(1).IntegerValue(), int(rs.IdxField(2).IntegerValue()));
    return counts;
}

} // namespace

void frmMain::buildUpdateControls() {
    using K = fw::ControlKind;
    // Rows as in the panel's design, each control at least its design width; a wider
    // caption widens its button rather than being cut.
    const struct {
        QPushButton* frmMain::*member;
        const char* name;
        const char* caption;
        int row, width, height;
        void (frmMain::*action)();
    } buttons[] = {
        {&frmMain::cmdAdminDB, "cmdAdminDB", "Reset DB", 0, 52, 22, &frmMain::cmdAdminDB_Action},
        {&frmMain::cmdAdminER, "cmdAdminER", "Load Errors", 0, 53, 22, &frmMain::cmdAdminER_Action},
        {&frmMain::cmdAdminVC1, "cmdAdminVC1", "Featured", 0, 42, 22, &frmMain::cmdAdminVC1_Action},
        {&frmMain::cmdAuto, "cmdAuto", "Au", 0, 20, 22, &frmMain::cmdAuto_Action},
        {&frmMain::cmdAdminBE, "cmdAdminBE", "BE Update", 1, 52, 22, &frmMain::cmdAdminBE_Action},
        {&frmMain::cmdAdminBEA, "cmdAdminBEA", "Data Update", 1, 53, 22, &frmMain::cmdAdminBEA_Action},
        {&frmMain::cmdAdminVC11, "cmdAdminVC11", "Unfeatured", 1, 42, 22, &frmMain::cmdAdminVC11_Action},
        {&frmMain::cmdAdminVC, "cmdAdminVC", "Verify Chan", 2, 70, 22, &frmMain::cmdAdminVC_Action},
        {&frmMain::cmdAdminVF, "cmdAdminVF", "Verify Feed", 2, 70, 22, &frmMain::cmdAdminVF_Action},
        {&frmMain::cmdAdminVF1, "cmdAdminVF1", "Change Region", 2, 63, 22, &frmMain::cmdAdminVF1_Action},
        {&frmMain::cmdAdminDC, "cmdAdminDC", "Decline Chan", 3, 70, 22, &frmMain::cmdAdminDC_Action},
        {&frmMain::cmdAdminDF, "cmdAdminDF", "Decline Feed", 3, 70, 22, &frmMain::cmdAdminDF_Action},
        {&frmMain::PushButton1, "PushButton1", "Out Admin", 3, 63, 18, &frmMain::PushButton1_Action},
    };
    auto* panel = new QVBoxLayout(adminPanel);
    panel->setContentsMargins(4, 4, 4, 4);
    panel->setSpacing(2);
    QHBoxLayout* rows[4];
    for (QHBoxLayout*& r : rows) {
        r = new QHBoxLayout;
        r->setSpacing(2);
        panel->addLayout(r);
    }
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QLatin1String(b.caption), adminPanel);
        button->setAutoDefault(false);
        button->setMinimumSize(b.width, b.height);
        button->setObjectName(QLatin1String(b.name));
        registerControl(button, QLatin1String(b.name), K::PushButton);
        this->*b.member = button;
        rows[b.row]->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, action = b.action] { (this->*action)(); });
        if (b.member == &frmMain::cmdAdminVC11) {
            cmbCountry = new QComboBox(adminPanel);
            cmbCountry->setEditable(true);
            cmbCountry->setCompleter(nullptr);
            cmbCountry->setInsertPolicy(QComboBox::NoInsert);
            cmbCountry->setMinimumSize(44, 20);
            // Its rows are long; the panel shows the code at the front.
            cmbCountry->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            cmbCountry->setMinimumContentsLength(8);
            cmbCountry->addItems(updates::adminRegionRows());
            cmbCountry->setCurrentIndex(0);
            cmbCountry->lineEdit()->setCursorPosition(0);
            cmbCountry->setObjectName(QStringLiteral("cmbCountry"));
            registerControl(cmbCountry, QStringLiteral("cmbCountry"), K::ComboBox);
            rows[b.row]->addWidget(cmbCountry, 1);
        }
    }
    for (QHBoxLayout* r : rows) r->addStretch(1);

    threadUpdate = new fw::Thread(this, QStringLiteral("threadUpdate"));
    threadReport = new fw::Thread(this, QStringLiteral("threadReport"));
    for (fw::Thread* t : {threadUpdate, threadReport}) {
        t->setObjectName(t->name());
        registerControl(t, t->name(), K::Thread);
    }
    threadUpdate->Run = [this] { threadUpdate_Run(); };
    threadReport->Run = [this] { threadReport_Run(); };
}

// --- Requests ------------------------------------------------------------------------

void frmMain::validateChannel(bool valid, qint32 channelId) {
    adminRequest(updates::validateChannelRequest(modMarquel::directoryServiceBase(), valid,
                                                 channelId, adminpass));
}

void frmMain::validateFeed(bool valid, qint32 feedId) {
    adminRequest(updates::validateFeedRequest(modMarquel::directoryServiceBase(), valid, feedId,
                                              adminpass));
}

void frmMain::featureChan(bool feature, qint32 channelId) {
    adminRequest(updates::featureChannelRequest(modMarquel::directoryServiceBase(), feature,
                                                channelId, adminpass));
}

void frmMain::changeRegion(qint32 feedId, const QString& region) {
    adminRequest(updates::changeRegionRequest(modMarquel::directoryServiceBase(), feedId, region,
                                              adminpass));
}

// --- Buttons -------------------------------------------------------------------------

void frmMain::cmdAdminVC_Action() { decideChannel(true); }

void frmMain::cmdAdminDC_Action() { decideChannel(false); }

void frmMain::decideChannel(bool valid) {
    if (!objCurrentCam) return;
    const int row = lstCams->ListIndex();
    const qint32 id = objCurrentCam->id;
    validateChannel(valid, id);
    // The list threads may have refilled the list meanwhile: only the row of the
    // channel that was decided goes.
    if (row < 0 || lstCams->ListIndex() != row || !objCurrentCam || objCurrentCam->id != id)
        return;
    lstCams->RemoveRow(row);
    if (row <= lstCams->ListCount() - 1) lstCams->setListIndex(row);
}

void frmMain::cmdAdminVC1_Action() {
    if (objCurrentCam) featureChan(true, objCurrentCam->id);
}

void frmMain::cmdAdminVC11_Action() {
    if (objCurrentCam) featureChan(false, objCurrentCam->id);
}

void frmMain::cmdAdminVF_Action() {
    if (objCurrentFeed) validateFeed(true, objCurrentFeed->id);
}

void frmMain::cmdAdminDF_Action() {
    if (!objCurrentFeed) return;
    const int row = lstSource->ListIndex();
    validateFeed(false, objCurrentFeed->id);
    if (row >= 0 && row < lstSource->ListCount()) lstSource->RemoveRow(row);
}

void frmMain::cmdAdminVF1_Action() {
    if (!objCurrentFeed) return;
    const QString region = countries::regionCode(cmbCountry->currentText());
    // A feed without any region would be offered nowhere.
    if (region.isEmpty()) return;
    const qint32 id = objCurrentFeed->id;
    validateFeed(true, id);
    changeRegion(id, region);
}

void frmMain::cmdAuto_Action() {
    const QHash<qint64, int> counts = feedCounts(dbTV());
    // The list may be replaced while a request waits: array and bound are read afresh.
    for (int k = 0; k < aCams.size(); ++k) {
        const std::shared_ptr<clsVideo> cam = aCams.at(k);
        const std::shared_ptr<clsFeed> first =
            cam && !cam->Feeds.isEmpty() ? cam->Feeds.first() : nullptr;
        if (first && counts.value(cam->id) == 1 && isAutoVerifiedSource(first->Source))
            validateChannel(true, cam->id);
        fw::Application::YieldToNextThread();
    }
}

void frmMain::cmdAdminDB_Action() {
    if (isUpdating()) return;
    const QString file = dbTV();
    if (file.isEmpty() || !QFileInfo::exists(file)) return;
    // The list and episode loads read the file being replaced.
    for (fw::Thread* t : {threadLoad, threadLoadLoading, ThreadFeed}) t->Kill();
    if (!QFile::remove(file)) {
        fw::MsgBox(kResetFailed + QStringLiteral("the file %1 could not be deleted.").arg(file));
        return;
    }
    // A journal left beside the new file would be replayed into it.
    if (!fw::Database::removeSideFiles(file)) {
        fw::MsgBox(kResetFailed + QStringLiteral("a journal file beside %1 could not be deleted.").arg(file));
        return;
    }
    dbCreateDBTV(true);
    if (!QFileInfo(file).isFile() || fw::Database::isDamaged(file))
        fw::MsgBox(kResetFailed + QStringLiteral("no new channel database could be made at %1.").arg(file));
    loadCams(QString(), QString());
}

void frmMain::cmdAdminBE_Action() { UpdateNowBE(QStringLiteral("")); }

void frmMain::cmdAdminBEA_Action() { UpdateNowBE(QStringLiteral("True")); }

void frmMain::cmdAdminER_Action() { UpdateNowER(); }

void frmMain::PushButton1_Action() { dbOutputAdmin(); }

QString frmMain::adminDumpFile() {
    return modUsefulFunctions::getProgramFolder() + QStringLiteral("/tempdata.txt");
}

void frmMain::dbOutputAdmin() {
    QString text;
    fw::Database db;
    if (store::detail::connectExisting(db, dbTV())) {
        fw::RecordSet rs = db.SQLSelect(QStringLiteral("select * from tblData"));
        db.Close();
        for (; rs.isValid() && !rs.EOF_(); rs.MoveNext()) {
            text += rs.Field(QStringLiteral("name")).StringValue() + QLatin1Char('|') +
                    rs.Field(QStringLiteral("value")).StringValue() + QLatin1Char('\n');
            fw::Application::YieldToNextThread();
        }
    }
    // Written beside the program's other files, never through a link left in its place.
    const QString file = adminDumpFile();
    if (!fw::writeFileAtomically(file, text.toUtf8())) {
        fw::MsgBox(QStringLiteral("Out Admin failed: the file %1 could not be written.").arg(file));
        return;
    }
    if (!modMainForm::openFile(file))
        fw::MsgBox(QStringLiteral("Out Admin: the file %1 was written but could not be opened.").arg(file));
}
