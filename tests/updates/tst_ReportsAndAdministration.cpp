// Action reports and the administration panel against a local directory service: the
// report's request line, reports that queue instead of blocking, the panel's requests
// with the pass (sent to the service only, encoded, never logged), the reply rule, the
// region code, the bulk verification, the reset and the dump.

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modMainForm.h"
#include "platform/Database.h"
#include "platform/ListBox.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "store/Store.h"
#include "store/modTV.h"
#include "support/DirectoryService.h"
#include "support/MsgBoxRecorder.h"
#include "support/MainWindowProfile.h"
#include "updates/RegionRows.h"
#include "updates/ServiceRequests.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QApplication>
#include <QProcess>
#include <QtTest>
#include <cstdio>
#include <sqlite3.h>
#include <memory>
#include <mutex>

using testsupport::DirectoryService;

namespace {

const QString kPass = QStringLiteral("se cr&et#1%\n");

// Every message the program logs while a test runs.
QStringList g_logged;
std::mutex g_logMutex;
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::lock_guard lock(g_logMutex);
    g_logged << text;
}

std::shared_ptr<clsVideo> channel(qint32 id, const QString& firstSource = QString()) {
    auto cam = std::make_shared<clsVideo>();
    cam->id = id;
    cam->Name = QStringLiteral("Channel %1").arg(id);
    if (!firstSource.isNull()) {
        auto feed = std::make_shared<clsFeed>();
        feed->Source = firstSource;
        cam->Feeds = {feed, nullptr};
    }
    return cam;
}

std::shared_ptr<clsFeed> feed(qint32 id) {
    auto f = std::make_shared<clsFeed>();
    f->id = id;
    return f;
}

void addFeedRow(const QString& db, qint32 feedId, qint32 channelId) {
    QVERIFY(modTV::dbAddUpdateFeed(db, feedId, channelId, "http://m.example/", "S", false, true,
                                   false, false, false, "", "", "", "", "", false, false, "", "",
                                   "", "", "", "", "All", false));
}

// The rows of the three tables of a channel database, as "table=count".
QStringList rowCounts(const QString& file) {
    fw::Database db(file);
    if (!db.Connect()) return {QStringLiteral("no database")};
    QStringList counts;
    for (const char* table : {"tblChannels", "tblFeeds", "tblData"}) {
        const fw::RecordSet rs = db.SQLSelect(QStringLiteral("select count(*) from ") + table);
        counts << QLatin1String(table) + u'=' +
                      (rs.isValid() ? QString::number(rs.IdxField(1).IntegerValue()) : "none");
    }
    return counts;
}
const QStringList kEmptyTables{"tblChannels=0", "tblFeeds=0", "tblData=0"};

} // namespace

class tst_ReportsAndAdministration : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::MainWindowProfile> m_profile;
    std::unique_ptr<DirectoryService> m_service;
    QList<QUrl> m_opened;

    frmMain* openWithMarker() {
        QDir().mkpath(QFileInfo(frmMain::adminMarkerFile()).path());
        QFile marker(frmMain::adminMarkerFile());
        if (!marker.open(QIODevice::WriteOnly)) return nullptr;
        marker.write(kPass.toUtf8());
        marker.close();
        frmMain* w = frmMain::instance();
        if (!w) return nullptr;
        // These tests lay out the list themselves: the home view finishes and the full
        // list does not start behind them.
        w->timStart->setMode(fw::Timer::Off);
        for (int i = 0; i < 500 && w->threadLoadLoading->isRunning(); ++i) QTest::qWait(10);
        return w;
    }

private Q_SLOTS:
    void initTestCase() {
        modMainForm::openUrlHook = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
    }
    void init() {
        m_profile = std::make_unique<testsupport::MainWindowProfile>();
        m_service = std::make_unique<DirectoryService>(kPass);
        m_opened.clear();
        g_logged.clear();
    }
    void cleanup() {
        qInstallMessageHandler(nullptr);
        m_profile.reset();
        m_service.reset();
    }

    void reportRequestLine_data();
    void reportRequestLine();
    void reportsQueueInTheirOrder();
    void paneButtonsReport();
    void administrationRequests_data();
    void administrationRequests();
    void passGoesToTheServiceOnlyAndIsNeverLogged();
    void replyRule_data();
    void replyRule();
    void declineChannelSelectsTheNextRow();
    void changeRegionSendsTheCode_data();
    void changeRegionSendsTheCode();
    void panelRegionRows();
    void bulkVerification();
    void resetEmptiesTheChannelDatabase();
    void resetRemovesAStaleJournal();
    void failuresAreShown_data();
    void failuresAreShown();
    void dumpWritesNameValueLines();
};

void tst_ReportsAndAdministration::reportRequestLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("rating") << QStringList{"7", "", "Rate", "3"}
                            << QByteArray("/asp/channelupdate.asp?channel_id=7&feed_id=&action=Rate&value=3");
    QTest::newRow("favourite") << QStringList{"42", "", "Favorite", ""}
                               << QByteArray("/asp/channelupdate.asp?channel_id=42&feed_id=&action=Favorite&value=");
    QTest::newRow("view") << QStringList{"42", "9", "View", ""}
                          << QByteArray("/asp/channelupdate.asp?channel_id=42&feed_id=9&action=View&value=");
    QTest::newRow("values that would change the query are encoded")
        << QStringList{"1", "2&x=3", "Offline", "a b#c\n"}
        << QByteArray("/asp/channelupdate.asp?channel_id=1&feed_id=2%26x%3D3&action=Offline&value=a%20b%23c%0A");
}

void tst_ReportsAndAdministration::reportRequestLine() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, target);
    frmMain* w = frmMain::instance();
    w->SendData(args.at(0), args.at(1), args.at(2), args.at(3));
    QVERIFY(fw::runThreadsUntilIdle(10000));
    const QList<DirectoryService::Call> calls = m_service->calls(DirectoryService::kReportPath);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).target, target);
    QCOMPARE(calls.at(0).keys(), (QStringList{"channel_id", "feed_id", "action", "value"}));
    QCOMPARE(calls.at(0).value("feed_id"), args.at(1));
    QCOMPARE(calls.at(0).value("value"), args.at(3));
}

void tst_ReportsAndAdministration::reportsQueueInTheirOrder() {
    // A slow service: the caller goes on while the reports wait their turn.
    m_service->addPath(DirectoryService::kReportPath,
                       [](const DirectoryService::Call&) { return DirectoryService::Reply::stall(50); });
    frmMain* w = frmMain::instance();
    for (int i = 1; i <= 3; ++i) w->SendData(QString::number(i), "", "View", "");
    QCOMPARE(m_service->calls(DirectoryService::kReportPath).size(), 0);
    QVERIFY(w->threadReport->isRunning());
    QVERIFY(fw::runThreadsUntilIdle(10000));
    const QList<DirectoryService::Call> calls = m_service->calls(DirectoryService::kReportPath);
    QCOMPARE(calls.size(), 3);
    for (int i = 0; i < 3; ++i) QCOMPARE(calls.at(i).value("channel_id"), QString::number(i + 1));
}

void tst_ReportsAndAdministration::paneButtonsReport() {
    frmMain* w = frmMain::instance();
    w->objCurrentCam = channel(7);
    w->Stars_MouseDown(3);
    w->cmdFav_Action(); // becomes a favourite: reported
    w->cmdFav_Action(); // removed: not reported
    w->cmdReport_Action();
    QVERIFY(fw::runThreadsUntilIdle(10000));
    QStringList actions;
    for (const DirectoryService::Call& c : m_service->calls(DirectoryService::kReportPath))
        actions << c.value("action") + "=" + c.value("value");
    QCOMPARE(actions, (QStringList{"Rate=3", "Favorite=", "Offline="}));
}

void tst_ReportsAndAdministration::administrationRequests_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QStringList>("query");
    QTest::newRow("verify channel") << "cmdAdminVC" << QByteArray("/asp/validatechannel.asp")
                                    << QStringList{"channel_id=-12", "valid=True"};
    QTest::newRow("decline channel") << "cmdAdminDC" << QByteArray("/asp/validatechannel.asp")
                                     << QStringList{"channel_id=-12", "valid=False"};
    QTest::newRow("featured") << "cmdAdminVC1" << QByteArray("/asp/featurechannel.asp")
                              << QStringList{"channel_id=-12", "feature=True"};
    QTest::newRow("unfeatured") << "cmdAdminVC11" << QByteArray("/asp/featurechannel.asp")
                                << QStringList{"channel_id=-12", "feature=False"};
    QTest::newRow("verify feed") << "cmdAdminVF" << QByteArray("/asp/validatefeed.asp")
                                 << QStringList{"feed_id=34", "valid=True"};
    QTest::newRow("decline feed") << "cmdAdminDF" << QByteArray("/asp/validatefeed.asp")
                                  << QStringList{"feed_id=34", "valid=False"};
}

void tst_ReportsAndAdministration::administrationRequests() {
    QFETCH(QString, button);
    QFETCH(QByteArray, path);
    QFETCH(QStringList, query);
    frmMain* w = openWithMarker();
    QVERIFY(w);
    QVERIFY(!w->adminPanel->isHidden());
    testsupport::MsgBoxRecorder boxes;
    w->objCurrentCam = channel(-12);
    w->objCurrentFeed = feed(34);
    qobject_cast<QPushButton*>(w->control(button))->click();

    const QList<DirectoryService::Call> calls = m_service->calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).path, path);
    QStringList sent;
    for (const auto& [k, v] : calls.at(0).query) sent << k + "=" + v;
    QCOMPARE(sent, query + QStringList{"pw=" + kPass});
    QCOMPARE(m_service->wrongPassCount(), 0);
    QCOMPARE(boxes.count(), 0);
}

void tst_ReportsAndAdministration::passGoesToTheServiceOnlyAndIsNeverLogged() {
    frmMain* w = openWithMarker();
    QVERIFY(w);
    qInstallMessageHandler(recordMessage);
    w->objCurrentCam = channel(5);
    w->cmdAdminVC1->click();
    w->SendData("5", "", "View", "");
    w->UpdateNow();
    QVERIFY(fw::runThreadsUntilIdle(10000));
    qInstallMessageHandler(nullptr);

    for (const DirectoryService::Call& c : m_service->calls()) {
        const bool admin = c.path == "/asp/featurechannel.asp";
        QCOMPARE(c.keys().contains("pw"), admin);
        // On the wire the pass is one encoded value: no blank, line break or "#" of it.
        QVERIFY(!c.rawRequest.contains("se cr"));
        QVERIFY(!c.rawRequest.contains("\n1") && !c.rawRequest.contains("#1"));
    }
    QCOMPARE(m_service->calls().size(), 3);
    for (const QString& line : g_logged) QVERIFY2(!line.contains("cr&et"), qPrintable(line));
}

void tst_ReportsAndAdministration::replyRule_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("Success") << QByteArray("Success") << QStringList();
    QTest::newRow("lower case") << QByteArray("success") << QStringList();
    QTest::newRow("further fields") << QByteArray("Success|12|x") << QStringList();
    QTest::newRow("failure shown whole") << QByteArray("Failed|no such channel")
                                         << QStringList{"Failed|no such channel"};
    QTest::newRow("empty reply") << QByteArray() << QStringList{""};
}

void tst_ReportsAndAdministration::replyRule() {
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, boxes);
    frmMain* w = openWithMarker();
    QVERIFY(w);
    m_service->setAdminReply(reply);
    testsupport::MsgBoxRecorder recorder;
    w->featureChan(true, 3);
    QCOMPARE(recorder.texts(), boxes);
}

void tst_ReportsAndAdministration::declineChannelSelectsTheNextRow() {
    frmMain* w = openWithMarker();
    QVERIFY(w);
    w->lstCams->DeleteAllRows(); // the home view's rows
    for (int i = 0; i < 10; ++i) w->lstCams->AddRow(QStringLiteral("Channel %1").arg(i));
    w->lstCams->setListIndex(3);
    w->objCurrentCam = channel(3);
    w->cmdAdminDC->click();
    QCOMPARE(w->lstCams->ListCount(), 9);
    QCOMPARE(w->lstCams->ListIndex(), 3);
    QCOMPARE(w->lstCams->Cell(3, 0), QStringLiteral("Channel 4"));

    w->lstCams->setListIndex(8);
    w->objCurrentCam = channel(9);
    w->cmdAdminDC->click();
    QCOMPARE(w->lstCams->ListCount(), 8);
    QCOMPARE(w->lstCams->ListIndex(), -1);

    // Nothing chosen yet: nothing is sent and no row goes.
    w->objCurrentCam.reset();
    m_service->clearCalls();
    w->cmdAdminVC->click();
    QCOMPARE(m_service->calls().size(), 0);
    QCOMPARE(w->lstCams->ListCount(), 8);
}

void tst_ReportsAndAdministration::changeRegionSendsTheCode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("all countries") << "All-All countries" << "All";
    QTest::newRow("hyphen in the name") << "GW-Guinea-Bissau" << "GW";
    QTest::newRow("not listed") << "Other-Not listed" << "Other";
    QTest::newRow("typed code") << "XY" << "XY";
    QTest::newRow("ampersand typed") << "A&B" << "A&B";
}

void tst_ReportsAndAdministration::changeRegionSendsTheCode() {
    QFETCH(QString, text);
    QFETCH(QString, code);
    frmMain* w = openWithMarker();
    QVERIFY(w);
    QCOMPARE(w->cmbCountry->count(), 248);
    QCOMPARE(w->cmbCountry->itemText(0), QStringLiteral("All-All countries"));
    QCOMPARE(w->cmbCountry->itemText(247), QStringLiteral("Other-Not listed"));
    w->objCurrentFeed = feed(77);
    w->cmbCountry->setEditText(text);
    w->cmdAdminVF1->click();
    const QList<DirectoryService::Call> calls = m_service->calls();
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).path, QByteArray("/asp/validatefeed.asp"));
    QCOMPARE(calls.at(1).path, QByteArray("/asp/changeregion.asp"));
    QCOMPARE(calls.at(1).keys(), (QStringList{"feed_id", "reg", "pw"}));
    QCOMPARE(calls.at(1).value("reg"), code);
}

void tst_ReportsAndAdministration::panelRegionRows() {
    const QStringList rows = updates::adminRegionRows();
    QCOMPARE(rows.size(), 248);
    QCOMPARE(rows.first(), QStringLiteral("All-All countries"));
    QCOMPARE(rows.last(), QStringLiteral("Other-Not listed"));
    const QString codes = QStringLiteral(
        "AD AE AF AG AI AL AM AN AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BM BN BO "
        "BR BS BT BV BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CS CU CV CX CY CZ DE DJ DK "
        "DM DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR FX GA GB GD GE GF GH GI GL GM GN GP GQ "
        "GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IN IO IQ IR IS IT JM JO JP KE KG KH KI KM "
        "KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD MG MH MK ML MM MN MO MP MQ "
        "MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL "
        "PM PN PR PS PT PW PY QA RE RO RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR ST SU "
        "SV SY SZ TC TD TF TG TH TJ TK TL TM TN TO TP TR TT TV TW TZ UA UG UK UM US UY UZ VA VC "
        "VE VG VI VN VU WF WS YE YT YU ZA ZM ZR ZW");
    QStringList sent;
    for (const QString& row : rows.mid(1, 246)) sent << row.section(u'-', 0, 0);
    QCOMPARE(sent.join(u' '), codes);
    for (const char* row : {"IL-Israel", "HM-Heard Island and McDonald Islands",
                            "GB-Great Britain (UK)", "UK-United Kingdom", "TP-East Timor",
                            "TL-Timor-Leste", "GW-Guinea-Bissau", "ZR-Zaire (former)"})
        QVERIFY2(rows.contains(QLatin1String(row)), row);
}

void tst_ReportsAndAdministration::bulkVerification() {
    frmMain* w = openWithMarker();
    QVERIFY(w);
    w->cmdAdminDB->click();
    // The reset reloads the (now empty) list; the channels below stand for a loaded one.
    QTRY_VERIFY(!w->threadLoad->isRunning());
    const QString db = w->dbTV();
    addFeedRow(db, 101, 1);
    addFeedRow(db, 102, 2);
    addFeedRow(db, 103, 3);
    addFeedRow(db, 104, 3);
    addFeedRow(db, 105, 4);
    w->aCams = {channel(1, "hulu"), channel(2, "Elsewhere"), channel(3, "CTV"), channel(4, "Plus7")};
    w->cmdAuto->click();
    QStringList ids;
    for (const DirectoryService::Call& c : m_service->calls("/asp/validatechannel.asp"))
        ids << c.value("channel_id") + ":" + c.value("valid");
    QCOMPARE(ids, (QStringList{"1:True", "4:True"}));

    w->aCams.clear();
    m_service->clearCalls();
    w->cmdAuto->click();
    QCOMPARE(m_service->calls().size(), 0);
}

void tst_ReportsAndAdministration::resetEmptiesTheChannelDatabase() {
    frmMain* w = openWithMarker();
    QVERIFY(w);
    const QString db = w->dbTV();
    QVERIFY(modTV::dbAddUpdateChannel(db, 1, "One", "TV", "", 0, 0, QDateTime::currentDateTime(),
                                      false, "", "", 0, "", false, false));
    QVERIFY(w->saveTVDBData("UpdateDate", "2020-01-01 00:00:00"));
    QVERIFY(store::setFavorite(w->dbTVUSER(), 1, true));
    w->cmdAdminDB->click();
    QCOMPARE(rowCounts(db), kEmptyTables);
    QVERIFY(store::isFavorite(w->dbTVUSER(), 1));
}

void tst_ReportsAndAdministration::resetRemovesAStaleJournal() {
    frmMain* w = openWithMarker();
    QVERIFY(w);
    const QString db = w->dbTV();
    // Another program's writer whose connection stays open: what it wrote is still in
    // the WAL file, and it holds the shared-memory index of that file.
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TST_OPEN_WRITER_DB", db);
    writer.setProcessEnvironment(env);
    writer.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(writer.waitForReadyRead(60000));
    QCOMPARE(writer.readLine().trimmed(), QByteArray("written"));
    QVERIFY(QFileInfo(db + "-wal").size() > 0);

    w->cmdAdminDB->click();
    QVERIFY(fw::runThreadsUntilIdle(60000));
    QVERIFY(!QFileInfo::exists(db + "-wal"));
    QCOMPARE(rowCounts(db), kEmptyTables);
    writer.kill();
    writer.waitForFinished();
}

void tst_ReportsAndAdministration::failuresAreShown_data() {
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("message");
    QTest::newRow("Reset DB, the file cannot be deleted") << true << "Reset DB failed: ";
    QTest::newRow("Out Admin, the dump cannot be written") << false << "Out Admin failed: ";
}

void tst_ReportsAndAdministration::failuresAreShown() {
    QFETCH(bool, reset);
    QFETCH(QString, message);
    frmMain* w = openWithMarker();
    QVERIFY(w);
    // A folder in the file's place, with something in it: neither deleted nor replaced.
    const QString blocked = reset ? w->dbTV() : frmMain::adminDumpFile();
    QFile::remove(blocked);
    QVERIFY(fw::Database::removeSideFiles(blocked));
    QVERIFY(QDir().mkpath(blocked + "/inside"));
    testsupport::MsgBoxRecorder boxes;
    (reset ? w->cmdAdminDB : w->PushButton1)->click();
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.texts().first().startsWith(message), qPrintable(boxes.texts().first()));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(QDir().rmpath(blocked + "/inside"));
}

void tst_ReportsAndAdministration::dumpWritesNameValueLines() {
    frmMain* w = openWithMarker();
    QVERIFY(w);
    w->cmdAdminDB->click();
    QVERIFY(w->saveTVDBData("UpdateDate", "2011-05-01 10:20:30"));
    QVERIFY(w->saveTVDBData("BADCHARS", "a,b|c,d"));
    w->PushButton1->click();
    QFile dump(frmMain::adminDumpFile());
    QVERIFY(dump.open(QIODevice::ReadOnly));
    QCOMPARE(dump.readAll(), QByteArray("UpdateDate|2011-05-01 10:20:30\nBADCHARS|a,b|c,d\n"));
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(frmMain::adminDumpFile())});
}

// The writer of resetRemovesAStaleJournal: writes into the database named by
// TST_OPEN_WRITER_DB without a checkpoint, says so, and keeps its connection open until
// it is ended.
static int openWriter() {
    sqlite3* db = nullptr;
    if (sqlite3_open(qgetenv("TST_OPEN_WRITER_DB").constData(), &db) != SQLITE_OK) return 1;
    const int rc = sqlite3_exec(
        db,
        "pragma journal_mode=wal; pragma wal_autocheckpoint=0; "
        "insert into tblChannels (channel_id, channel_name) values (1, 'One'); "
        "insert into tblData (name, value) values ('UpdateDate', '2020');",
        nullptr, nullptr, nullptr);
    std::printf("%s\n", rc == SQLITE_OK ? "written" : "failed");
    std::fflush(stdout);
    for (;;) QThread::sleep(1);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("TST_OPEN_WRITER_DB")) return openWriter();
    QApplication app(argc, argv);
    tst_ReportsAndAdministration test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ReportsAndAdministration.moc"
