// The directory update against a local directory service: the reply's records in an
// empty and in a filled database, what survives an update, the failures that apply
// nothing, Cancel part-way, a second update while one runs, the special updates, the
// progress window's displays, and a program killed part-way.

#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Database.h"
#include "platform/Thread.h"
#include "store/Store.h"
#include "support/DirectoryService.h"
#include "support/ListBoxText.h"
#include "support/MsgBoxRecorder.h"
#include "support/MainWindowProfile.h"
#include "support/UpdateReplies.h"
#include "updates/DirectoryUpdate.h"
#include "updates/ServiceRequests.h"
#include "updates/UpdateRecords.h"
#include "updates/frmUpdate.h"
#include "web/modUsefulFunctions_web.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <memory>

using testsupport::channelRecord;
using testsupport::DirectoryService;
using testsupport::feedRecord;

namespace {

const QByteArray kUpdatePath = DirectoryService::kUpdatePath;
// The date an update starts from in the tests of cut replies, and the one they send.
const QString kOldDate = QStringLiteral("2020-02-02 02:02:02");
const QString kNewDate = QStringLiteral("2030-01-01 00:00:00");

// Every row of a query, its fields joined by "|".
QStringList rowsOf(const QString& file, const QString& sql) {
    fw::Database db(file);
    if (!db.Connect()) return {QStringLiteral("no database")};
    fw::RecordSet rs = db.SQLSelect(sql);
    QStringList rows;
    for (; rs.isValid() && !rs.EOF_(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 1; i <= rs.FieldCount(); ++i) fields << rs.IdxField(i).StringValue();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

int countOf(const QString& file, const QString& table) {
    const QStringList rows = rowsOf(file, QStringLiteral("select count(*) from ") + table);
    return rows.isEmpty() ? -1 : rows.first().toInt();
}

QStringList everyRow(const QString& file) {
    return rowsOf(file, QStringLiteral("select * from tblChannels order by channel_id")) +
           rowsOf(file, QStringLiteral("select * from tblFeeds order by feed_id")) +
           rowsOf(file, QStringLiteral("select * from tblData order by name"));
}

void emptyChannelDatabase(frmMain* w) {
    const QString file = w->dbTV();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
    w->dbCreateDBTV(true);
}

bool runUpdate(frmMain* w) {
    w->UpdateNow();
    return fw::runThreadsUntilIdle(60000);
}

// The reply with a record of every kind.
QStringList everyKind() {
    return {channelRecord(7, QStringLiteral("Seven"), QStringLiteral("TV"),
                          QStringLiteral("2011-05-01 10:20:30"), true),
            feedRecord(70, 7, QStringLiteral("http://media.example/seven.m3u8")),
            QStringLiteral("My Site^http://v.example/^f1^n1^html^d1^i1"),
            QStringLiteral("BADFLASH^evil.swf,bad.swf"),
            QStringLiteral("BADCHARS^&amp;,&|&#39;,'"),
            QStringLiteral("CHANNEL^8^too^short^1^2^3^2011-05-01 10:20:30^0^x^y^1^z"),
            feedRecord(71, 7, QStringLiteral("http://media.example/extra.m3u8")) +
                QStringLiteral("^ignored"),
            QString(40, QLatin1Char('x')) + QStringLiteral("^a^b^c^d^e^f"),
            QStringLiteral("DATE^2011-06-02 11:00:00")};
}

} // namespace

class tst_DirectoryUpdate : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::MainWindowProfile> m_profile;
    std::unique_ptr<DirectoryService> m_service;

    frmMain* openMain() {
        frmMain* w = frmMain::instance();
        emptyChannelDatabase(w);
        return w;
    }

    // Starts an update of a generated directory whose service holds the second half of
    // its reply back until the flag returned is set; returns once the window shows
    // records applied (null when it never does).
    std::shared_ptr<std::atomic<bool>> startHeldUpdate(frmMain* w) {
        auto release = std::make_shared<std::atomic<bool>>(false);
        const DirectoryService::Reply whole =
            DirectoryService::Reply::http(200, testsupport::generatedDirectory(5000, 3, 1));
        m_service->setUpdateReply(kUpdatePath, whole.heldAt(whole.bytes.size() / 2, release));
        w->UpdateNow();
        const auto applied = [] {
            return frmUpdate::existing() && frmUpdate::existing()->txtFeeds->text().toInt() > 0;
        };
        if (QTest::qWaitFor(applied, 60000)) return release;
        release->store(true);
        return nullptr;
    }

private Q_SLOTS:
    void init() {
        m_profile = std::make_unique<testsupport::MainWindowProfile>();
        m_service = std::make_unique<DirectoryService>();
    }
    void cleanup() {
        m_profile.reset();
        m_service.reset();
    }

    void readRecords_data();
    void readRecords();
    void everyRecordKindIntoEmptyThenFilledDatabase();
    void channelFieldsAsStored_data();
    void channelFieldsAsStored();
    void favouritesAndOwnRatingsSurvive();
    void favouritesComeBackByTheUpdateAlone_data();
    void favouritesComeBackByTheUpdateAlone();
    void failureAppliesNothing_data();
    void failureAppliesNothing();
    void cutReplies_data();
    void cutReplies();
    void closingRecord_data();
    void closingRecord();
    void cancelledRunIsNoCompleteRun_data();
    void cancelledRunIsNoCompleteRun();
    void piecesAreTakenWhileTheServiceIsSilent();
    void homeViewShowsTheNewFeaturedChannels();
    void failedWriteStopsTheUpdate();
    void updateRequestLine_data();
    void updateRequestLine();
    void cancelKeepsWhatWasAppliedAndTheDate();
    void cancelDuringTheDownload();
    void closeBoxIsNoCancel();
    void secondUpdateIsRefusedWhileOneRuns();
    void specialUpdatesKeepTheirOwnDates();
    void countersShownOnEveryTenthCall();
    void killedProgramLosesNoCommittedRow();
};

void tst_DirectoryUpdate::readRecords_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("records");
    QTest::newRow("empty reply") << QByteArray() << QStringList();
    QTest::newRow("no separator") << QByteArray("Error") << QStringList{"Error"};
    QTest::newRow("trailing separator gives an empty record")
        << QByteArray("A^1<BR>B^2<BR>") << QStringList{"A^1", "B^2", ""};
    QTest::newRow("separator in any letter case")
        << QByteArray("A^1<br>B^2<Br>C") << QStringList{"A^1", "B^2", "C"};
    QTest::newRow("line breaks around records dropped, blanks kept")
        << QByteArray("A^1\r\n<BR>\r\nB^2<BR>\n C^3") << QStringList{"A^1", "B^2", " C^3"};
    QTest::newRow("a lone < is text") << QByteArray("A^<B<BR>B^<") << QStringList{"A^<B", "B^<"};
    QTest::newRow("characters beyond ASCII")
        << QByteArray("N^Fran\xc3\xa7" "ais<BR>N^\xf0\x9f\x93\xba")
        << QStringList{QStringLiteral("N^Fran\u00e7ais"), QStringLiteral("N^\U0001F4FA")};
}

void tst_DirectoryUpdate::readRecords() {
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, records);
    // Whatever pieces the reply arrives in, a separator split between two of them too.
    for (qsizetype piece = 1; piece <= qMax<qsizetype>(1, reply.size()); ++piece) {
        updates::RecordReader reader;
        QStringList read;
        for (qsizetype at = 0; at < reply.size(); at += piece)
            reader.feed(reply.mid(at, piece), [&](QByteArrayView r) {
                read << QString::fromUtf8(r);
                return true;
            });
        if (const auto last = reader.last()) read << QString::fromUtf8(*last);
        QCOMPARE(read, records);
        QCOMPARE(reader.characters(), QString::fromUtf8(reply).size());
    }
}

void tst_DirectoryUpdate::everyRecordKindIntoEmptyThenFilledDatabase() {
    frmMain* w = openMain();
    m_service->setUpdateBody(kUpdatePath, DirectoryService::joinRecords(everyKind()));
    QVERIFY(runUpdate(w));

    const QList<DirectoryService::Call> first = m_service->calls(kUpdatePath);
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.at(0).target, QByteArray("/asp/getupdate2.asp?sUpdateDate=2010-01-01&saleID=") +
                                     QByteArray::number(modMarquel::mqSaleID));

    const QString db = w->dbTV();
    QCOMPARE(rowsOf(db, "select channel_id, channel_name, channel_type, channel_language, "
                        "channel_favorites, channel_rating, channel_adddate, channel_featured, "
                        "channel_category, channel_notes, channel_votes, channel_image, "
                        "channel_offline, channel_favorite from tblChannels"),
             QStringList{"7|Seven|TV|English|3|12|2011-05-01 10:20:30|1|Music|Notes of Seven|4|"
                         "http://img.example/7.png|0|0"});
    QCOMPARE(rowsOf(db, "select feed_id, channel_id, feed_url, feed_video, feed_locale, "
                        "feed_fileIdent from tblFeeds order by feed_id"),
             (QStringList{"70|7|http://media.example/seven.m3u8|1|All|file script",
                          "71|7|http://media.example/extra.m3u8|1|All|file script"}));
    QCOMPARE(rowsOf(db, "select name, value from tblData order by name"),
             (QStringList{"BADCHARS|&amp;,&|&#39;,'", "BADFLASH|evil.swf,bad.swf",
                          "UpdateDate|2011-06-02 11:00:00", "mysite_descrIdent|d1", "mysite_fileIdent|f1", "mysite_imageIdent|i1",
                          "mysite_nameIdent|n1", "mysite_pageType|html",
                          "mysite_videoURL|http://v.example/"}));

    frmUpdate* u = frmUpdate::existing();
    QVERIFY(u);
    QCOMPARE(u->txtChannels->text(), QStringLiteral("2"));
    QCOMPARE(u->txtFeeds->text(), QStringLiteral("2"));
    QCOMPARE(u->txtOther->text(), QStringLiteral("4"));
    QCOMPARE(u->txtDL->text(),
             QString::number(2 * QString::fromUtf8(DirectoryService::joinRecords(everyKind())).size()));
    QVERIFY(!u->lblSuccess->isHidden());
    QVERIFY(u->lblFailure->isHidden());
    QCOMPARE(u->cmdClose->text(), QStringLiteral("Close"));

    // The same ids again: the rows are updated, not doubled; the next request asks
    // from the stored date with its first blank as "-".
    m_service->setUpdateBody(
        kUpdatePath, DirectoryService::joinRecords(
                         {channelRecord(7, QStringLiteral("Seven renamed")),
                          feedRecord(70, 7, QStringLiteral("http://media.example/new.m3u8")),
                          QStringLiteral("DATE^2011-07-03 12:00:00")}));
    QVERIFY(runUpdate(w));
    QCOMPARE(m_service->calls(kUpdatePath).at(1).value("sUpdateDate"),
             QStringLiteral("2011-06-02-11:00:00"));
    QCOMPARE(rowsOf(db, "select channel_id, channel_name from tblChannels"),
             QStringList{"7|Seven renamed"});
    QCOMPARE(rowsOf(db, "select feed_id, feed_url from tblFeeds order by feed_id"),
             (QStringList{"70|http://media.example/new.m3u8", "71|http://media.example/extra.m3u8"}));
    QCOMPARE(w->getTVDBData("UpdateDate", ""), QStringLiteral("2011-07-03 12:00:00"));
}

// The conversions of CHANNEL fields as a record stores them, down to the bytes sent.
void tst_DirectoryUpdate::channelFieldsAsStored_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored"); // "today": the current date, any time
    QTest::newRow("plain number") << 5 << QByteArray("42") << "channel_favorites" << "42";
    QTest::newRow("negative number") << 5 << QByteArray("-7") << "channel_favorites" << "-7";
    QTest::newRow("leading blank and fraction") << 5 << QByteArray(" 3.9x") << "channel_favorites" << "3";
    QTest::newRow("no number") << 5 << QByteArray("abc") << "channel_favorites" << "0";
    QTest::newRow("past the range") << 5 << QByteArray("99999999999") << "channel_favorites" << "2147483647";
    QTest::newRow("flag TRUE") << 8 << QByteArray("TRUE") << "channel_featured" << "1";
    QTest::newRow("flag -1") << 8 << QByteArray("-1") << "channel_featured" << "1";
    QTest::newRow("flag yes") << 8 << QByteArray("yes") << "channel_featured" << "0";
    QTest::newRow("empty text is no NULL") << 9 << QByteArray("") << "ifnull(channel_category, 'NULL')" << "";
    QTest::newRow("text beyond ASCII") << 2 << QByteArray("Caf\xc3\xa9") << "channel_name"
                                       << QString::fromUtf8("Caf\xc3\xa9");
    QTest::newRow("bytes that are no UTF-8") << 2 << QByteArray("A\xff" "B") << "channel_name"
                                             << QStringLiteral("A\uFFFDB");
    QTest::newRow("SQL date") << 7 << QByteArray("2011-05-01 10:20:30") << "channel_adddate"
                              << "2011-05-01 10:20:30";
    QTest::newRow("SQL date and a line break") << 7 << QByteArray("2011-05-01 10:20:30\n")
                                               << "channel_adddate" << "2011-05-01 10:20:30";
    QTest::newRow("no such day") << 7 << QByteArray("2011-02-30 10:20:30") << "channel_adddate" << "today";
    QTest::newRow("other date form") << 7 << QByteArray("2011/05/01") << "channel_adddate" << "today";
}

void tst_DirectoryUpdate::channelFieldsAsStored() {
    QFETCH(int, field);
    QFETCH(QByteArray, sent);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QList<QByteArray> fields = channelRecord(1, "One").toUtf8().split('^');
    fields[field] = sent;
    frmMain* w = openMain();
    m_service->setUpdateBody(kUpdatePath, fields.join('^') + "<BR>");
    QVERIFY(runUpdate(w));
    const QStringList rows = rowsOf(w->dbTV(), "select " + column + " from tblChannels");
    QCOMPARE(rows.size(), 1);
    if (stored == QLatin1String("today"))
        QVERIFY2(rows.first().startsWith(QDate::currentDate().toString("yyyy-MM-dd")), qPrintable(rows.first()));
    else
        QCOMPARE(rows.first(), stored);
}

void tst_DirectoryUpdate::favouritesAndOwnRatingsSurvive() {
    frmMain* w = openMain();
    m_service->setUpdateBody(kUpdatePath,
                             DirectoryService::joinRecords({channelRecord(5, "Five"),
                                                            channelRecord(6, "Six")}));
    QVERIFY(runUpdate(w));
    QVERIFY(store::setFavorite(w->dbTVUSER(), 5, true));
    QVERIFY(store::saveMyRating(w->databases(), 6, 4));
    QVERIFY(w->MarkFavorites());

    m_service->setUpdateBody(kUpdatePath,
                             DirectoryService::joinRecords({channelRecord(5, "Five again"),
                                                            channelRecord(6, "Six again")}));
    QVERIFY(runUpdate(w));
    QCOMPARE(rowsOf(w->dbTV(), "select channel_id, channel_name, channel_favorite, "
                               "channel_myrating from tblChannels order by channel_id"),
             (QStringList{"5|Five again|1|0", "6|Six again|0|4"}));
}

void tst_DirectoryUpdate::favouritesComeBackByTheUpdateAlone_data() {
    QTest::addColumn<bool>("reset");
    QTest::newRow("on a new channel database") << false;
    QTest::newRow("after Reset DB") << true;
}

void tst_DirectoryUpdate::favouritesComeBackByTheUpdateAlone() {
    QFETCH(bool, reset);
    frmMain* w = openMain();
    QVERIFY(store::setFavorite(w->dbTVUSER(), 5, true));
    if (reset)
        w->cmdAdminDB->click();
    else
        emptyChannelDatabase(w);
    QVERIFY(fw::runThreadsUntilIdle(60000));
    m_service->setUpdateBody(kUpdatePath,
                             DirectoryService::joinRecords({channelRecord(5, "Five"),
                                                            channelRecord(6, "Six")}));
    QVERIFY(runUpdate(w));
    QCOMPARE(rowsOf(w->dbTV(), "select channel_id, channel_favorite from tblChannels "
                               "order by channel_id"),
             (QStringList{"5|1", "6|0"}));
}

void tst_DirectoryUpdate::failureAppliesNothing_data() {
    using Reply = DirectoryService::Reply;
    const QByteArray records =
        DirectoryService::joinRecords({channelRecord(9, "Nine"), "DATE^2030-01-01 00:00:00"});
    QTest::addColumn<Reply>("reply");
    QTest::newRow("404") << Reply::http(404, "Not Found");
    QTest::newRow("500 with records in its body") << Reply::http(500, records);
    QTest::newRow("connection dropped") << Reply::silentClose();
    QTest::newRow("no connection") << Reply();
    QTest::newRow("time-out") << Reply::stall(35000);
}

void tst_DirectoryUpdate::failureAppliesNothing() {
    QFETCH(DirectoryService::Reply, reply);
    frmMain* w = openMain();
    w->saveTVDBData("UpdateDate", "2020-02-02 02:02:02");
    if (QByteArray(QTest::currentDataTag()) == "no connection")
        w->CamListURL = QStringLiteral("http://127.0.0.1:%1/asp/getupdate2.asp")
                            .arg(testsupport::ScriptedHttpServer::freePort());
    else
        m_service->setUpdateReply(kUpdatePath, reply);
    QVERIFY(runUpdate(w));

    QCOMPARE(countOf(w->dbTV(), "tblChannels"), 0);
    QCOMPARE(w->getTVDBData("UpdateDate", ""), QStringLiteral("2020-02-02 02:02:02"));
    frmUpdate* u = frmUpdate::existing();
    QVERIFY(u);
    QVERIFY(u->lblSuccess->isHidden());
    QVERIFY(!u->lblFailure->isHidden());
    QVERIFY(u->lblDownload->isHidden());
    QCOMPARE(u->lblFailure->text(), modLanguages::getCaption("MSG_UPDATEFAILED"));
    QCOMPARE(u->cmdClose->text(), QStringLiteral("Close"));

    // The next update that succeeds says to be patient again, and then that it worked.
    m_service->setUpdateBody(kUpdatePath, DirectoryService::joinRecords({channelRecord(9, "Nine")}));
    w->CamListURL = m_service->baseUrl() + kUpdatePath;
    QVERIFY(runUpdate(w));
    QVERIFY(!frmUpdate::existing()->lblDownload->isHidden());
    QVERIFY(!frmUpdate::existing()->lblSuccess->isHidden());
}

void tst_DirectoryUpdate::homeViewShowsTheNewFeaturedChannels() {
    frmMain* w = openMain();
    QVERIFY(fw::runThreadsUntilIdle(60000));
    QVERIFY(w->bHome);
    QVERIFY(!testsupport::columnTexts(w->lstCams, 0).contains("Seven"));
    m_service->setUpdateBody(
        kUpdatePath, DirectoryService::joinRecords(
                         {channelRecord(7, "Seven", "TV", "2011-05-01 10:20:30", true),
                          feedRecord(70, 7, "http://media.example/seven.m3u8")}));
    QVERIFY(runUpdate(w));
    QVERIFY(w->bHome);
    QVERIFY2(testsupport::columnTexts(w->lstCams, 0).contains("Seven"),
             qPrintable(testsupport::columnTexts(w->lstCams, 0).join(", ")));
}

// How each reply ends decides what it moves. A reply whose end the transfer proves (its
// length met, its last chunk) is whole; one that ends with its connection shows its end
// only by a last record that is a DATE with a date, and any other end there is taken for
// a cut. A cut applies what came before it and moves no date.
void tst_DirectoryUpdate::cutReplies_data() {
    using Reply = DirectoryService::Reply;
    const QString date = QStringLiteral("DATE^") + kNewDate;
    const QString one = channelRecord(1, "One"), two = channelRecord(2, "Two"),
                  three = channelRecord(3, "Three");
    const QByteArray dateFirst = DirectoryService::joinRecords({date, one, two, three});
    const QByteArray dateLast = DirectoryService::joinRecords({one, two, three, date});
    const QByteArray dateBetween = DirectoryService::joinRecords({one, date, two, three});
    const auto withDate = [&](const QString& last) {
        return DirectoryService::joinRecords({one, two, three, last});
    };
    const auto open = [](const QByteArray& body) { return Reply::http(200, body, {}, false); };
    const auto sized = [](const QByteArray& body) { return Reply::http(200, body); };
    // Where the last record of a body begins, and where the record after the date does.
    const auto lastStart = [](const QByteArray& body) { return body.lastIndexOf("<BR>") + 4; };
    const qsizetype afterDate = dateBetween.indexOf("<BR>", dateBetween.indexOf("DATE^")) + 4;

    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QByteArray>("arrived"); // the body as far as it came
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("date");       // "UpdateDate" afterwards
    QTest::addColumn<bool>("success");
    const QStringList all{"1", "2", "3"};

    QTest::newRow("whole, with its length") << sized(dateFirst) << dateFirst << all << kNewDate << true;
    QTest::newRow("whole, date last, without a length")
        << open(dateLast) << dateLast << all << kNewDate << true;
    // Nothing tells this one from a reply cut at a separator, or inside the last field of
    // its last record: the records before that one stay, the date does not move, and the
    // next update asks for them again.
    QTest::newRow("whole, date first, without a length")
        << open(dateFirst) << dateFirst << QStringList{"1", "2"} << kOldDate << false;
    QTest::newRow("blank after the last separator, with its length")
        << sized(dateFirst + "<BR> ") << dateFirst + "<BR> " << all << kNewDate << true;
    QTest::newRow("tab after the last separator, with its length")
        << sized(dateLast + "<BR>\t") << dateLast + "<BR>\t" << all << kNewDate << true;
    QTest::newRow("blank after the last separator, without a length")
        << open(dateLast + "<BR> ") << dateLast + "<BR> " << all << kNewDate << true;
    QTest::newRow("tab, CR and LF after the last separator, without a length")
        << open(dateLast + "<BR>\t\r\n") << dateLast + "<BR>\t\r\n" << all << kNewDate << true;
    QTest::newRow("a blank and a letter after the last separator, without a length")
        << open(dateLast + "<BR> x") << dateLast + "<BR> x" << all << kOldDate << false;
    // Its last field empty, the cut record has all its fields.
    QTest::newRow("cut right after the last caret of a record, without a length")
        << open(dateFirst.left(dateFirst.lastIndexOf('^') + 1)) << dateFirst.left(dateFirst.lastIndexOf('^') + 1)
        << QStringList{"1", "2"} << kOldDate << false;
    QTest::newRow("cut inside the date, without a length")
        << open(withDate("DATE^2012-06-0")) << withDate("DATE^2012-06-0") << all << kOldDate << false;
    // A date cut right after its day is that day: the next update asks from a little
    // earlier.
    QTest::newRow("date cut right after its day, without a length")
        << open(withDate("DATE^2030-01-01")) << withDate("DATE^2030-01-01") << all
        << QStringLiteral("2030-01-01") << true;
    QTest::newRow("date cut inside its time, without a length")
        << open(withDate("DATE^2030-01-01 00:0")) << withDate("DATE^2030-01-01 00:0") << all
        << kOldDate << false;
    QTest::newRow("date cut right after its caret, without a length")
        << open(withDate("DATE^")) << withDate("DATE^") << all << kOldDate << false;
    QTest::newRow("date first, cut right after a separator, without a length")
        << open(dateFirst.left(lastStart(dateFirst))) << dateFirst.left(lastStart(dateFirst))
        << QStringList{"1", "2"} << kOldDate << false;
    QTest::newRow("date last, cut right after a separator, without a length")
        << open(dateLast.left(lastStart(dateLast))) << dateLast.left(lastStart(dateLast)) << all
        << kOldDate << false;
    QTest::newRow("cut inside its last record, without a length")
        << open(dateFirst.left(lastStart(dateFirst) + 20)) << dateFirst.left(lastStart(dateFirst) + 20)
        << QStringList{"1", "2"} << kOldDate << false;
    QTest::newRow("cut after a kind word, without a length")
        << open(dateFirst.left(lastStart(dateFirst)) + "FEED^4")
        << dateFirst.left(lastStart(dateFirst)) + "FEED^4" << QStringList{"1", "2"} << kOldDate << false;
    QTest::newRow("shorter than its length")
        << Reply::http(200, dateFirst.left(lastStart(dateFirst) + 20),
                       {{"Content-Length", QByteArray::number(dateFirst.size())}})
        << dateFirst.left(lastStart(dateFirst) + 20) << QStringList{"1", "2"} << kOldDate << false;
    QTest::newRow("reset part-way")
        << Reply::reset("HTTP/1.0 200 OK\r\n\r\n" + dateFirst.left(lastStart(dateFirst) + 20))
        << dateFirst.left(lastStart(dateFirst) + 20) << QStringList{"1", "2"} << kOldDate << false;
    // The content alone would take these two for whole replies: they end with a date
    // and its separator. Only the transfer knows better.
    QTest::newRow("length says more, cut right after the date's separator")
        << Reply::http(200, dateBetween.left(afterDate),
                       {{"Content-Length", QByteArray::number(dateBetween.size())}})
        << dateBetween.left(afterDate) << QStringList{"1"} << kOldDate << false;
    QTest::newRow("reset right after the date's separator")
        << Reply::reset("HTTP/1.0 200 OK\r\n\r\n" + dateBetween.left(afterDate))
        << dateBetween.left(afterDate) << QStringList{"1"} << kOldDate << false;
    // A whole reply: its records are applied, but a date value that reads as no date
    // moves nothing; the empty value is the service's to send.
    QTest::newRow("with its length, a date that is no date")
        << sized(DirectoryService::joinRecords({one, "DATE^tomorrow"}))
        << DirectoryService::joinRecords({one, "DATE^tomorrow"}) << QStringList{"1"} << kOldDate << true;
    QTest::newRow("with its length, an empty date")
        << sized(DirectoryService::joinRecords({one, "DATE^"}))
        << DirectoryService::joinRecords({one, "DATE^"}) << QStringList{"1"} << QString() << true;
    QTest::newRow("chunked, whole")
        << Reply::chunked(200, dateFirst, 100) << dateFirst << all << kNewDate << true;
    QTest::newRow("chunked, without its last chunk")
        << Reply::chunked(200, dateFirst, 100, false) << dateFirst << QStringList{"1", "2"}
        << kOldDate << false;
}

void tst_DirectoryUpdate::cutReplies() {
    QFETCH(DirectoryService::Reply, reply);
    QFETCH(QByteArray, arrived);
    QFETCH(QStringList, stored);
    QFETCH(QString, date);
    QFETCH(bool, success);
    frmMain* w = openMain();
    w->saveTVDBData("UpdateDate", kOldDate);
    m_service->setUpdateReply(kUpdatePath, reply);
    QVERIFY(runUpdate(w));

    // What came before the cut is applied as it came; the cut record is not.
    QCOMPARE(rowsOf(w->dbTV(), "select channel_id from tblChannels order by channel_id"), stored);
    QCOMPARE(w->getTVDBData("UpdateDate", "none"), date);
    frmUpdate* u = frmUpdate::existing();
    QVERIFY(u);
    QCOMPARE(u->lblSuccess->isHidden(), !success);
    QCOMPARE(u->lblFailure->isHidden(), success);
    // The window ends with the counts of what was applied and the size of what came.
    QCOMPARE(u->txtChannels->text(), QString::number(stored.size()));
    QCOMPARE(u->txtDL->text(), QString::number(2 * QString::fromUtf8(arrived).size()));

    // The next update asks from the date the first one left, and the directory is
    // complete again.
    m_service->setUpdateBody(kUpdatePath, DirectoryService::joinRecords(
                                              {channelRecord(1, "One"), channelRecord(2, "Two"),
                                               channelRecord(3, "Three"), "DATE^" + kNewDate}));
    QVERIFY(runUpdate(w));
    QString sent = date;
    if (const qsizetype blank = sent.indexOf(u' '); blank >= 0) sent[blank] = u'-';
    QCOMPARE(m_service->calls(kUpdatePath).last().value("sUpdateDate"), sent);
    QCOMPARE(rowsOf(w->dbTV(), "select channel_id from tblChannels order by channel_id"),
             (QStringList{"1", "2", "3"}));
    QCOMPARE(w->getTVDBData("UpdateDate", ""), kNewDate);
}

// The one record that shows where a reply without a length ends: a DATE whose value is
// a day, with or without a whole time of day.
void tst_DirectoryUpdate::closingRecord_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("closes");
    const QStringList channel = channelRecord(1, "One").split('^');
    QTest::newRow("date and time") << "DATE^2030-01-01 00:00:00" << true;
    QTest::newRow("day alone") << "DATE^2030-01-01" << true;
    QTest::newRow("kind word in other letters") << "Date^2030-12-31 23:59:59" << true;
    QTest::newRow("further fields ignored") << "DATE^2030-01-01 00:00:00^more" << true;
    QTest::newRow("cut inside the day") << "DATE^2012-06-0" << false;
    QTest::newRow("cut after the year") << "DATE^2012-" << false;
    QTest::newRow("cut right after the day's blank") << "DATE^2030-01-01 " << false;
    QTest::newRow("cut inside the time") << "DATE^2030-01-01 00:0" << false;
    QTest::newRow("cut inside the seconds") << "DATE^2030-01-01 00:00:0" << false;
    QTest::newRow("empty value") << "DATE^" << false;
    QTest::newRow("kind word alone") << "DATE" << false;
    QTest::newRow("no such day") << "DATE^2030-02-30" << false;
    QTest::newRow("no such hour") << "DATE^2030-01-01 24:00:00" << false;
    QTest::newRow("blank before the value") << "DATE^ 2030-01-01" << false;
    QTest::newRow("text after the time") << "DATE^2030-01-01 00:00:00x" << false;
    QTest::newRow("whole channel record") << channel.join('^') << false;
    QTest::newRow("filter with its value") << "BADFLASH^a.swf" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_DirectoryUpdate::closingRecord() {
    QFETCH(QString, record);
    QFETCH(bool, closes);
    QCOMPARE(updates::closesReply(record.toUtf8()), closes);
}

// A cancelled run says so, wherever the cancel comes: after the first record, at the
// last record that a separator ends, or at the record after the last separator.
void tst_DirectoryUpdate::cancelledRunIsNoCompleteRun_data() {
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<int>("cancelAt"); // records counted when the cancel comes
    QTest::newRow("first record") << true << 1;
    QTest::newRow("last record before the last separator") << true << 3;
    QTest::newRow("record after the last separator") << true << 4;
    QTest::newRow("record after the last separator, without a length") << false << 4;
}

void tst_DirectoryUpdate::cancelledRunIsNoCompleteRun() {
    QFETCH(bool, withLength);
    QFETCH(int, cancelAt);
    frmMain* w = openMain();
    w->saveTVDBData("UpdateDate", kOldDate);
    m_service->setUpdateReply(
        kUpdatePath, DirectoryService::Reply::http(
                         200,
                         DirectoryService::joinRecords({channelRecord(1, "One"), channelRecord(2, "Two"),
                                                        channelRecord(3, "Three"), "DATE^" + kNewDate}),
                         {}, withLength));
    updates::DirectoryUpdate update;
    update.cancelled = [&] {
        const updates::Counters& c = update.counters();
        return c.channels + c.feeds + c.other >= cancelAt;
    };
    const updates::UpdateResult result =
        update.run(w->dbTV(), {m_service->baseUrl() + kUpdatePath, QStringLiteral("UpdateDate"),
                               QString(), updates::AddDateForm::SqlDateTime});
    QCOMPARE(int(result), int(updates::UpdateResult::Cancelled));
    QCOMPARE(countOf(w->dbTV(), "tblChannels"), qMin(cancelAt, 3));
    QCOMPARE(w->getTVDBData("UpdateDate", ""), kOldDate);
}

// Pieces are taken as they come, not only once a large part of the reply is in: the
// service sends its head, then 10 KB, then holds the rest back; meanwhile the window
// already shows what came.
void tst_DirectoryUpdate::piecesAreTakenWhileTheServiceIsSilent() {
    frmMain* w = openMain();
    const QByteArray body = testsupport::generatedDirectory(200, 3, 1);
    const DirectoryService::Reply whole = DirectoryService::Reply::http(200, body);
    constexpr qsizetype kFirst = 10 * 1024;
    const qsizetype head = whole.bytes.size() - body.size();
    auto release = std::make_shared<std::atomic<bool>>(false);
    // The pause keeps the 10 KB from coming with the head, which is read on its own.
    m_service->setUpdateReply(kUpdatePath,
                              whole.pausedAt(head, 300).heldAt(head + kFirst, release));
    w->UpdateNow();
    const int records = int(body.left(kFirst).count("<BR>"));
    const auto shown = [&] {
        frmUpdate* u = frmUpdate::existing();
        return u && u->txtChannels->text() != "0" && u->txtDL->text() != "0" &&
               countOf(w->dbTV(), "tblChannels") + countOf(w->dbTV(), "tblFeeds") == records;
    };
    const bool seen = QTest::qWaitFor(shown, 20000);
    release->store(true);
    QVERIFY(fw::runThreadsUntilIdle(60000));
    QVERIFY2(seen, "nothing of the first 10 KB was taken while the service held the rest");
    QCOMPARE(countOf(w->dbTV(), "tblFeeds"), 600);
    QVERIFY(!frmUpdate::existing()->lblSuccess->isHidden());
}

void tst_DirectoryUpdate::failedWriteStopsTheUpdate() {
    frmMain* w = openMain();
    fw::Database db(w->dbTV());
    QVERIFY(db.Connect());
    QVERIFY(db.SQLExecute("drop table tblFeeds"));
    QVERIFY(db.Commit());
    db.Close();
    m_service->setUpdateBody(kUpdatePath, DirectoryService::joinRecords(
                                              {channelRecord(1, "One"),
                                               feedRecord(10, 1, "http://media.example/1"),
                                               "DATE^2030-01-01 00:00:00"}));
    QVERIFY(runUpdate(w));
    QCOMPARE(w->getTVDBData("UpdateDate", "none"), QStringLiteral("none"));
    QVERIFY(!frmUpdate::existing()->lblFailure->isHidden());
    QVERIFY(frmUpdate::existing()->lblSuccess->isHidden());
    // The failed write took its batch back: the window counts what stayed.
    QCOMPARE(frmUpdate::existing()->txtChannels->text(), QString::number(countOf(w->dbTV(), "tblChannels")));

    // Without a channel database there is nothing to update: the service is not asked.
    QFile::remove(w->dbTV());
    m_service->clearCalls();
    QVERIFY(runUpdate(w));
    QCOMPARE(m_service->calls().size(), 0);
    QVERIFY(!frmUpdate::existing()->lblFailure->isHidden());
}

void tst_DirectoryUpdate::updateRequestLine_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("justDefs");
    QTest::addColumn<QString>("query");
    QTest::newRow("date and time") << "2011-05-01 10:20:30" << QString()
                                   << "?sUpdateDate=2011-05-01-10:20:30&saleID=5";
    QTest::newRow("second blank stays a blank") << "2011-05-01 10:20:30 x" << QString()
                                                << "?sUpdateDate=2011-05-01-10:20:30%20x&saleID=5";
    QTest::newRow("empty stored date") << "" << QString() << "?sUpdateDate=&saleID=5";
    QTest::newRow("definitions only") << "2010-01-01" << "True"
                                      << "?sUpdateDate=2010-01-01&saleID=5&justDefs=True";
    QTest::newRow("definitions, empty argument") << "2010-01-01" << ""
                                                 << "?sUpdateDate=2010-01-01&saleID=5&justDefs=";
}

void tst_DirectoryUpdate::updateRequestLine() {
    QFETCH(QString, stored);
    QFETCH(QString, justDefs);
    QFETCH(QString, query);
    QCOMPARE(updates::updateRequest("https://d.example/asp/getupdate2.asp", stored, 5, justDefs),
             "https://d.example/asp/getupdate2.asp" + query);
}

void tst_DirectoryUpdate::cancelKeepsWhatWasAppliedAndTheDate() {
    frmMain* w = openMain();
    const auto release = startHeldUpdate(w);
    QVERIFY(release);
    frmUpdate::existing()->cmdClose->click();
    release->store(true);
    QVERIFY(fw::runThreadsUntilIdle(60000));
    QVERIFY(w->bCancelUpdate);
    QVERIFY(!frmUpdate::existing());
    const int feeds = countOf(w->dbTV(), "tblFeeds");
    QVERIFY2(feeds > 0 && feeds < 15000, qPrintable(QString::number(feeds)));
    QCOMPARE(w->getTVDBData("UpdateDate", "none"), QStringLiteral("none"));

    // The next update asks from the old date again and completes the directory: the
    // same rows as one uninterrupted update.
    QVERIFY(runUpdate(w));
    QCOMPARE(m_service->calls(kUpdatePath).last().value("sUpdateDate"), QStringLiteral("2010-01-01"));
    const QStringList afterCancel = everyRow(w->dbTV());
    emptyChannelDatabase(w);
    QVERIFY(runUpdate(w));
    QCOMPARE(afterCancel.size(), 5000 + 15000 + 1);
    QCOMPARE(afterCancel, everyRow(w->dbTV()));
}

void tst_DirectoryUpdate::cancelDuringTheDownload() {
    frmMain* w = openMain();
    // The reply stops after its first bytes until Cancel has been pressed.
    const auto release = std::make_shared<std::atomic<bool>>(false);
    m_service->setUpdateReply(
        kUpdatePath, DirectoryService::Reply::http(
                         200, DirectoryService::joinRecords({channelRecord(1, "One"), channelRecord(2, "Two"),
                                                             "DATE^2030-01-01 00:00:00"}))
                         .heldAt(60, release));
    w->UpdateNow();
    QTRY_VERIFY_WITH_TIMEOUT(m_service->calls(kUpdatePath).size() == 1 && frmUpdate::existing(), 60000);
    frmUpdate::existing()->cmdClose->click();
    release->store(true);
    QVERIFY(fw::runThreadsUntilIdle(60000));
    QVERIFY(w->bCancelUpdate);
    QVERIFY(!frmUpdate::existing());
    // The cancel takes effect after the first record.
    QCOMPARE(rowsOf(w->dbTV(), "select channel_id from tblChannels"), QStringList{"1"});
    QCOMPARE(w->getTVDBData("UpdateDate", "none"), QStringLiteral("none"));
}

void tst_DirectoryUpdate::closeBoxIsNoCancel() {
    frmMain* w = openMain();
    const auto release = startHeldUpdate(w);
    QVERIFY(release);
    QPointer<frmUpdate> closed = frmUpdate::existing();
    closed->close();
    QVERIFY(!frmUpdate::existing());
    release->store(true);
    QVERIFY(fw::runThreadsUntilIdle(60000));

    QVERIFY(!w->bCancelUpdate);
    // The window came back, a new one, and ended as a finished update.
    frmUpdate* u = frmUpdate::existing();
    QVERIFY(u);
    QVERIFY(u != closed.data());
    QVERIFY(!u->lblSuccess->isHidden());
    QCOMPARE(u->txtFeeds->text(), QStringLiteral("15000"));
    QCOMPARE(countOf(w->dbTV(), "tblFeeds"), 15000);
    QCOMPARE(w->getTVDBData("UpdateDate", ""), QStringLiteral("2026-12-01 08:00:00"));
}

void tst_DirectoryUpdate::secondUpdateIsRefusedWhileOneRuns() {
    frmMain* w = openMain();
    m_service->setUpdateReply(kUpdatePath,
                              DirectoryService::Reply::drip(DirectoryService::joinRecords(
                                                                {channelRecord(1, "One"),
                                                                 "DATE^2030-01-01 00:00:00"}),
                                                            8, 20));
    w->UpdateNow();
    QVERIFY(w->isUpdating());
    w->UpdateNow();
    w->UpdateNowER();
    QVERIFY(fw::runThreadsUntilIdle(60000));
    QCOMPARE(m_service->calls().size(), 1);
    QCOMPARE(countOf(w->dbTV(), "tblChannels"), 1);
    QVERIFY(w->cmdAdminBE->isEnabled());
}

void tst_DirectoryUpdate::specialUpdatesKeepTheirOwnDates() {
    frmMain* w = openMain();
    const QString slashDate = QStringLiteral("2012/03/04");
    m_service->setUpdateBody(DirectoryService::kUpdatePathBE,
                             DirectoryService::joinRecords({channelRecord(1, "One", "TV", slashDate),
                                                            "DATE^2012-01-01 00:00:00"}));
    m_service->setUpdateBody(DirectoryService::kUpdatePathER,
                             DirectoryService::joinRecords({"DATE^2013-01-01 00:00:00"}));
    m_service->setUpdateBody(kUpdatePath,
                             DirectoryService::joinRecords({channelRecord(2, "Two", "TV", slashDate)}));

    w->UpdateNowBE(QStringLiteral("True"));
    QVERIFY(fw::runThreadsUntilIdle(60000));
    w->UpdateNowBE(QString());
    QVERIFY(fw::runThreadsUntilIdle(60000));
    w->UpdateNowER();
    QVERIFY(fw::runThreadsUntilIdle(60000));
    w->UpdateNow();
    QVERIFY(fw::runThreadsUntilIdle(60000));

    const QList<DirectoryService::Call> be = m_service->calls(DirectoryService::kUpdatePathBE);
    QCOMPARE(be.size(), 2);
    QCOMPARE(be.at(0).keys(), (QStringList{"sUpdateDate", "saleID", "justDefs"}));
    QCOMPARE(be.at(0).value("justDefs"), QStringLiteral("True"));
    QCOMPARE(be.at(0).value("sUpdateDate"), QStringLiteral("2010-01-01"));
    QVERIFY(be.at(1).target.endsWith("&justDefs="));
    QCOMPARE(be.at(1).value("sUpdateDate"), QStringLiteral("2012-01-01-00:00:00"));
    const QList<DirectoryService::Call> er = m_service->calls(DirectoryService::kUpdatePathER);
    QCOMPARE(er.at(0).keys(), (QStringList{"sUpdateDate", "saleID"}));
    QCOMPARE(er.at(0).value("sUpdateDate"), QStringLiteral("2010-01-01"));
    QCOMPARE(m_service->calls(kUpdatePath).at(0).value("sUpdateDate"), QStringLiteral("2010-01-01"));

    QCOMPARE(w->getTVDBData("UpdateDateBE", ""), QStringLiteral("2012-01-01 00:00:00"));
    QCOMPARE(w->getTVDBData("UpdateDateER", ""), QStringLiteral("2013-01-01 00:00:00"));
    QCOMPARE(w->getTVDBData("UpdateDate", "none"), QStringLiteral("none"));
    // The moderators' update reads the "/" date; the user's takes SQL date-times only.
    const QStringList added = rowsOf(w->dbTV(), "select channel_adddate from tblChannels order by channel_id");
    QCOMPARE(added.at(0), QStringLiteral("2012-03-04 00:00:00"));
    QVERIFY(added.at(1).startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
}

void tst_DirectoryUpdate::countersShownOnEveryTenthCall() {
    frmMain* w = frmMain::instance();
    w->updateDLStatus(1, 2, 3, 4, true);
    frmUpdate* u = frmUpdate::existing();
    QVERIFY(u);
    QCOMPARE(u->txtChannels->text(), QStringLiteral("1"));
    for (int i = 1; i <= 9; ++i) w->updateDLStatus(10 + i, 0, 0, 4, false);
    QCOMPARE(u->txtChannels->text(), QStringLiteral("1"));
    w->updateDLStatus(20, 21, 22, 23, false);
    QCOMPARE(u->txtChannels->text(), QStringLiteral("20"));
    QCOMPARE(u->txtFeeds->text(), QStringLiteral("21"));
    QCOMPARE(u->txtOther->text(), QStringLiteral("22"));
    QCOMPARE(u->txtDL->text(), QStringLiteral("23"));
    w->updateDLStatus(-5, 0, 0, 0, true);
    QCOMPARE(u->txtChannels->text(), QStringLiteral("-5"));
}

void tst_DirectoryUpdate::killedProgramLosesNoCommittedRow() {
    frmMain* w = openMain();
    const QString db = w->dbTV();
    m_service->setUpdateBody(kUpdatePath, testsupport::generatedDirectory(20000, 3, 1));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TST_UPDATE_CHILD_DB", db);
    env.insert("TST_UPDATE_CHILD_URL", m_service->baseUrl() + kUpdatePath);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    int feeds = 0;
    while (child.state() == QProcess::Running && clock.elapsed() < 60000) {
        feeds = qMax(0, countOf(db, "tblFeeds"));
        if (feeds > 0) break;
        QThread::msleep(2);
    }
    QVERIFY2(child.state() == QProcess::Running, "the child ended before it wrote anything");
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());

    QCOMPARE(rowsOf(db, "pragma integrity_check"), QStringList{"ok"});
    const int kept = countOf(db, "tblFeeds");
    QVERIFY(kept >= feeds);
    if (kept == 60000) QSKIP("the child finished its update before it was killed");
    QCOMPARE(w->getTVDBData("UpdateDate", "none"), QStringLiteral("none"));

    QVERIFY(runUpdate(w));
    QCOMPARE(countOf(db, "tblChannels"), 20000);
    QCOMPARE(countOf(db, "tblFeeds"), 60000);
    QCOMPARE(w->getTVDBData("UpdateDate", ""), QStringLiteral("2026-12-01 08:00:00"));
}

// The child of killedProgramLosesNoCommittedRow: one update into the given database,
// run until it is killed.
static int runChildUpdate() {
    updates::DirectoryUpdate update;
    update.pump = [] { QCoreApplication::processEvents(); };
    update.run(qEnvironmentVariable("TST_UPDATE_CHILD_DB"),
               {qEnvironmentVariable("TST_UPDATE_CHILD_URL"), QStringLiteral("UpdateDate"),
                QString(), updates::AddDateForm::SqlDateTime});
    return 0;
}

// For the smoke test of the real program: serves a generated directory of
// TST_SERVE_DIRECTORY channels and writes the service's address into the file named by
// TST_SERVE_DIRECTORY_ADDRESS, until it is ended.
static int serveDirectory(QApplication& app) {
    DirectoryService service;
    service.setUpdateBody(kUpdatePath, testsupport::generatedDirectory(
                                           qEnvironmentVariableIntValue("TST_SERVE_DIRECTORY"), 3, 1));
    QFile address(qEnvironmentVariable("TST_SERVE_DIRECTORY_ADDRESS") + QStringLiteral(".new"));
    if (!address.open(QIODevice::WriteOnly)) return 1;
    address.write(service.baseUrl().toUtf8() + "\n");
    address.close();
    address.rename(qEnvironmentVariable("TST_SERVE_DIRECTORY_ADDRESS"));
    return app.exec();
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TST_UPDATE_CHILD_DB")) return runChildUpdate();
    if (qEnvironmentVariableIsSet("TST_SERVE_DIRECTORY")) return serveDirectory(app);
    tst_DirectoryUpdate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DirectoryUpdate.moc"
