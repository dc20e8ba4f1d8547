// The add-content window: its design and translation, the rules that enable its
// buttons, Test First through the player choice, Revert and Cancel, and its two
// requests against a local directory service: what reaches the service, how replies
// are judged, and what a submitted channel leaves in the databases.

#include "addcontent/frmAdd.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Database.h"
#include "support/AddContentService.h"
#include "support/MsgBoxRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestProfile.h"
#include "support/WindowTests.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <memory>

using testsupport::settle;

namespace {

// Types into a field as the user does: each key is an edit (letters beyond ASCII too).
void type(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QCoreApplication::sendEvent(field, &release);
    }
}

void emptyField(QLineEdit* field) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
}

// The rows of a table of the channel database.
int rowCount(const QString& file, const QString& sql, const QVariantList& params = {}) {
    fw::Database db(file);
    if (!db.Connect()) return -1;
    return db.SQLSelect(sql, params).RecordCount();
}

struct State {
    bool step1, test, save, send;
};

State stateOf(const frmAdd* w) {
    return {w->frmStep[1]->isEnabled(), w->cmdTest->isEnabled(), w->cmdSave->isEnabled(),
            w->cmdSend->isEnabled()};
}

} // namespace

class tst_AddWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;
    QList<std::shared_ptr<clsFeed>> m_played;

    // A window with a channel type chosen and the five required fields typed.
    static frmAdd* filledWindow(int kind, const QString& url = QStringLiteral("http://a.example/v.mp4")) {
        frmAdd* w = frmAdd::instance();
        w->rbObject[kind]->click();
        type(w->txtName, QStringLiteral("My Show"));
        type(w->txtURL, url);
        type(w->txtCats, QStringLiteral("Music"));
        type(w->txtDescr, QStringLiteral("Live"));
        type(w->txtLangs, QStringLiteral("English"));
        return w;
    }

private Q_SLOTS:
    void initTestCase() {
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modLanguages::setMessages();
        frmAdd::launchFeedForTesting = [this](const std::shared_ptr<clsFeed>& f) { m_played << f; };
    }
    void init() {
        m_profile = std::make_unique<testsupport::TestProfile>();
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        modLanguages::aLangData.clear();
        m_played.clear();
    }
    void cleanup() {
        for (fw::Window* w : fw::openWindows()) delete w;
        settle();
        modPrefs::DBPrefs.clear();
        m_profile.reset();
    }

    void designState() {
        frmAdd* w = frmAdd::instance();
        QVERIFY(!w->isVisible()); // its caller shows it
        QCOMPARE(w->windowTitle(), QStringLiteral("Add Content"));
        QVERIFY(w->width() >= 1022 && w->height() >= 519);
        QCOMPARE(w->minimumSize(), QSize(1022, 519));
        QCOMPARE(w->rbObject.size(), 5);
        for (QRadioButton* rb : w->rbObject) {
            QVERIFY(!rb->isChecked());
            QVERIFY(w->frmStep[0]->isAncestorOf(rb));
        }
        QCOMPARE(w->rbObject[1]->text(), QStringLiteral("Streaming video "));
        QCOMPARE(w->rbObject[3]->text(), QStringLiteral("An embed tag (<object>, <video>)"));
        // The video file stands above the embed tag.
        w->show();
        QVERIFY(w->rbObject[4]->geometry().top() < w->rbObject[3]->geometry().top());
        QVERIFY(w->rbObject[2]->geometry().top() < w->rbObject[4]->geometry().top());
        for (QLineEdit* f : {w->txtName, w->txtURL, w->txtCats, w->txtDescr, w->txtLangs,
                             w->txtImage, w->txtURLSend}) {
            QVERIFY(f->text().isEmpty());
            if (f != w->txtURLSend) QVERIFY(w->frmStep[1]->isAncestorOf(f));
        }
        QCOMPARE(w->txtName->placeholderText(), QStringLiteral("My Channel Name"));
        const State s = stateOf(w);
        QVERIFY(!s.step1 && !s.test && !s.save && !s.send);
        QVERIFY(w->cmdCancel->isEnabled() && w->cmdRevert->isEnabled() && w->frmStep[0]->isEnabled());
        QVERIFY(!w->tempFeed);
    }

    void translated() {
        modLanguages::aLangData = QStringList{
            QStringLiteral("<FRMADD_CAPTION>Inhalte hinzufügen</FRMADD_CAPTION>"),
            QStringLiteral("<FRMADD_FRMSTEP>Kanaltyp</FRMADD_FRMSTEP>"),
            QStringLiteral("<FRMADD_FRMSTEP1>Kanalbeschreibung</FRMADD_FRMSTEP1>"),
            QStringLiteral("<FRMADD_RBOBJECT>Webseite</FRMADD_RBOBJECT>"),
            QStringLiteral("<FRMADD_RBOBJECT3>Ein Embed-Tag (<object>)</FRMADD_RBOBJECT3>"),
            QStringLiteral("<FRMADD_CMDTEST>Zuerst testen</FRMADD_CMDTEST>"),
        };
        frmAdd* w = frmAdd::instance();
        QCOMPARE(w->windowTitle(), QStringLiteral("Inhalte hinzufügen"));
        QCOMPARE(w->frmStep[0]->title(), QStringLiteral("Kanaltyp"));
        QCOMPARE(w->frmStep[1]->title(), QStringLiteral("Kanalbeschreibung"));
        QCOMPARE(w->rbObject[0]->text(), QStringLiteral("Webseite"));
        QCOMPARE(w->rbObject[3]->text(), QStringLiteral("Ein Embed-Tag (<object>)"));
        QCOMPARE(w->cmdTest->text(), QStringLiteral("Zuerst testen"));
        QCOMPARE(w->cmdSave->text(), QStringLiteral("Save")); // no translation: kept
        QCOMPARE(w->txtName->placeholderText(), QStringLiteral("My Channel Name"));
    }

    // Which fields hold text when a type is chosen, and whether Test First is then on.
    void testFirstEnabling_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("fields"); // name, url, cats, descr, langs, image
        QTest::addColumn<bool>("test");
        const QStringList all{"n", "u", "c", "d", "l", ""};
        QTest::newRow("five required, no image") << 2 << all << true;
        QTest::newRow("blanks count as text") << 0 << QStringList{" ", " ", " ", " ", " ", ""} << true;
        QTest::newRow("no name") << 1 << QStringList{"", "u", "c", "d", "l", "i"} << false;
        QTest::newRow("no address") << 3 << QStringList{"n", "", "c", "d", "l", "i"} << false;
        QTest::newRow("no categories") << 4 << QStringList{"n", "u", "", "d", "l", "i"} << false;
        QTest::newRow("no description") << 0 << QStringList{"n", "u", "c", "", "l", "i"} << false;
        QTest::newRow("no languages") << 1 << QStringList{"n", "u", "c", "d", "", "i"} << false;
        QTest::newRow("image alone") << 2 << QStringList{"", "", "", "", "", "i"} << false;
    }
    void testFirstEnabling() {
        QFETCH(int, kind);
        QFETCH(QStringList, fields);
        QFETCH(bool, test);
        frmAdd* w = frmAdd::instance();
        w->rbObject[kind]->click();
        QVERIFY(w->frmStep[1]->isEnabled());
        QVERIFY(!w->cmdTest->isEnabled());
        const QList<QLineEdit*> inputs{w->txtName, w->txtDescr, w->txtLangs,
                                       w->txtImage, w->txtURL, w->txtCats};
        const QList<int> order{0, 3, 4, 5, 1, 2}; // the fields in the order typed
        for (int k = 0; k < inputs.size(); ++k)
            if (!fields[order[k]].isEmpty()) type(inputs[k], fields[order[k]]);
        QCOMPARE(w->cmdTest->isEnabled(), test);
        QVERIFY(!w->cmdSave->isEnabled());
    }

    void sendEnabling_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("send");
        QTest::newRow("both") << "u" << "d" << true;
        QTest::newRow("blanks") << " " << " " << true;
        QTest::newRow("address only") << "u" << "" << false;
        QTest::newRow("description only") << "" << "d" << false;
    }
    void sendEnabling() {
        QFETCH(QString, url);
        QFETCH(QString, description);
        QFETCH(bool, send);
        frmAdd* w = frmAdd::instance();
        if (!url.isEmpty()) type(w->txtURLSend, url);
        if (!description.isEmpty()) type(w->taDesc, description);
        QCOMPARE(w->cmdSend->isEnabled(), send);
        if (send) {
            emptyField(w->txtURLSend);
            QVERIFY(!w->cmdSend->isEnabled());
        }
    }

    void testFirstStaysOnSaveFollowsTheTest() {
        frmAdd* w = filledWindow(1);
        QVERIFY(w->cmdTest->isEnabled());
        emptyField(w->txtName); // Test First stays on once it is on
        QVERIFY(w->cmdTest->isEnabled());
        type(w->txtName, QStringLiteral("x"));
        w->cmdTest->click();
        QVERIFY(w->cmdSave->isEnabled());
        type(w->txtImage, QStringLiteral("p")); // any description key turns Save off
        QVERIFY(!w->cmdSave->isEnabled());
        w->cmdTest->click();
        QVERIFY(w->cmdSave->isEnabled());
        w->rbObject[2]->click(); // so does another type
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(w->frmStep[1]->isEnabled());
    }

    // What reaches the player for each channel type.
    void testFirstPlaysTheRecord_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("embed");
        QTest::newRow("webpage with embedded video") << 0 << false << true << false;
        QTest::newRow("streaming video") << 1 << true << false << false;
        QTest::newRow("streaming audio") << 2 << true << false << false;
        QTest::newRow("embed tag") << 3 << false << true << true;
        QTest::newRow("video file") << 4 << true << false << false;
    }
    void testFirstPlaysTheRecord() {
        QFETCH(int, kind);
        QFETCH(bool, video);
        QFETCH(bool, web);
        QFETCH(bool, embed);
        frmAdd* w = filledWindow(kind, QStringLiteral("http://a.example/my show.mov"));
        w->cmdTest->click();
        QCOMPARE(m_played.size(), 1);
        const std::shared_ptr<clsFeed> f = m_played.first();
        QCOMPARE(f, w->tempFeed);
        QCOMPARE(f->Video, video);
        QCOMPARE(f->Web, web);
        QCOMPARE(f->Embed, embed);
        QVERIFY(!f->NoEmbed);
        QCOMPARE(f->id, 0);
        QCOMPARE(f->Name, QStringLiteral("My Show"));
        // The blank is played as "%20"; the field keeps it.
        QCOMPARE(f->URL, QStringLiteral("http://a.example/my%20show.mov"));
        QCOMPARE(w->txtURL->text(), QStringLiteral("http://a.example/my show.mov"));
        QVERIFY(w->cmdSave->isEnabled());

        // A second test makes a new record; the first lives on where it was handed.
        w->cmdTest->click();
        QCOMPARE(m_played.size(), 2);
        QVERIFY(m_played.at(1) != m_played.at(0));
        QCOMPARE(w->tempFeed, m_played.at(1));
    }

    void testFirstIsGuardedWhilePlaying() {
        frmAdd* w = filledWindow(1);
        bool testOffWhilePlaying = false;
        auto previous = frmAdd::launchFeedForTesting;
        frmAdd::launchFeedForTesting = [&](const std::shared_ptr<clsFeed>&) {
            testOffWhilePlaying = !w->cmdTest->isEnabled();
            type(w->txtLangs, QStringLiteral("x")); // a key while playing does not re-arm it
            testOffWhilePlaying = testOffWhilePlaying && !w->cmdTest->isEnabled();
            w->cmdRevert->click();
        };
        w->cmdTest->click();
        QVERIFY(testOffWhilePlaying);
        // Reverted while playing: the window stays reverted.
        QVERIFY(!w->cmdTest->isEnabled() && !w->cmdSave->isEnabled());

        // Closed while playing: nothing is touched afterwards.
        w = filledWindow(4);
        QPointer<frmAdd> guard(w);
        frmAdd::launchFeedForTesting = [&](const std::shared_ptr<clsFeed>&) {
            w->cmdCancel->click();
            settle();
        };
        w->cmdTest->click();
        frmAdd::launchFeedForTesting = previous;
        settle();
        QVERIFY(!guard);
    }

    void revert() {
        frmAdd* w = filledWindow(4);
        type(w->txtImage, QStringLiteral("i"));
        type(w->txtURLSend, QStringLiteral("u"));
        type(w->taDesc, QStringLiteral("d"));
        w->cmdTest->click();
        const std::shared_ptr<clsFeed> tested = w->tempFeed;
        w->cmdRevert->click();
        for (QRadioButton* rb : w->rbObject) QVERIFY(!rb->isChecked());
        for (QLineEdit* f : {w->txtName, w->txtURL, w->txtCats, w->txtDescr, w->txtLangs,
                             w->txtImage, w->txtURLSend})
            QVERIFY(f->text().isEmpty());
        QVERIFY(w->taDesc->toPlainText().isEmpty());
        const State s = stateOf(w);
        QVERIFY(!s.step1 && !s.test && !s.save && !s.send);
        QCOMPARE(w->tempFeed, tested);
        // The radios can be chosen again after all were turned off.
        w->rbObject[0]->click();
        QVERIFY(w->rbObject[0]->isChecked() && w->frmStep[1]->isEnabled());
    }

    void cancelClosesAndTheNextWindowIsNew() {
        testsupport::MsgBoxRecorder boxes;
        frmAdd* w = filledWindow(2);
        w->Show();
        w->cmdCancel->click();
        settle();
        QVERIFY(!frmAdd::isOpen());
        QCOMPARE(boxes.count(), 0);
        frmAdd* again = frmAdd::instance();
        QVERIFY(again->txtName->text().isEmpty());
        QVERIFY(!again->frmStep[1]->isEnabled());
        QVERIFY(!again->tempFeed);
    }

    void showAddWindowShowsTheOneWindow() {
        frmMain* main = frmMain::instance();
        main->showAddWindow();
        frmAdd* w = frmAdd::existing();
        QVERIFY(w && w->isVisible());
        type(w->txtURLSend, QStringLiteral("kept"));
        main->showAddWindow();
        QCOMPARE(frmAdd::existing(), w);
        QCOMPARE(w->txtURLSend->text(), QStringLiteral("kept"));
    }

    // ---- Requests --------------------------------------------------------------

    void saveSendsTheChannelAndStoresItOnce() {
        testsupport::AddContentService service;
        testsupport::MsgBoxRecorder boxes;
        frmMain* main = frmMain::instance();
        frmAdd* w = frmAdd::instance();
        w->rbObject[2]->click();
        type(w->txtName, QStringLiteral("My Show"));
        type(w->txtURL, QStringLiteral("a b"));
        type(w->txtCats, QStringLiteral("Music"));
        type(w->txtDescr, QStringLiteral("Live"));
        type(w->txtLangs, QStringLiteral("English"));
        w->cmdTest->click();
        w->cmdSave->click();

        QCOMPARE(service.lastQuery(testsupport::AddContentService::kSubmissionPath),
                 QByteArray("name=My%20Show&type=Radio&language=English&video=-1&web=0&embed=0"
                            "&list=0&ident=&category=Music&description=Live&image=&source=User"
                            "&url=a%20b"));
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Thank you.  The channel has been added to your Favorites.")});

        const QString dbTV = main->dbTV();
        fw::Database db(dbTV);
        QVERIFY(db.Connect());
        fw::RecordSet c = db.SQLSelect(QStringLiteral("select * from tblChannels where channel_id=12"));
        QCOMPARE(c.RecordCount(), 1);
        QCOMPARE(c.Field("channel_name").StringValue(), QStringLiteral("My Show"));
        QCOMPARE(c.Field("channel_type").StringValue(), QStringLiteral("Radio"));
        QCOMPARE(c.Field("channel_category").StringValue(), QStringLiteral("Music"));
        QCOMPARE(c.Field("channel_notes").StringValue(), QStringLiteral("Live"));
        QVERIFY(c.Field("channel_favorite").BooleanValue());
        fw::RecordSet f = db.SQLSelect(QStringLiteral("select * from tblFeeds where feed_id=34"));
        QCOMPARE(f.RecordCount(), 1);
        QCOMPARE(f.Field("channel_id").IntegerValue(), 12);
        QCOMPARE(f.Field("feed_url").StringValue(), QStringLiteral("a b")); // as typed
        QCOMPARE(f.Field("feed_source").StringValue(), QStringLiteral("User"));
        QCOMPARE(f.Field("feed_locale").StringValue(), QStringLiteral("All"));
        QVERIFY(f.Field("feed_video").BooleanValue() && !f.Field("feed_web").BooleanValue());
        QCOMPARE(rowCount(main->dbTVUSER(),
                          QStringLiteral("select * from tblChannels where channel_id=12 and channel_favorite")),
                 1);

        // Save stays on; a second press sends the same request again.
        QVERIFY(w->cmdSave->isEnabled());
        w->cmdSave->click();
        QCOMPARE(service.targets().size(), 2);
        QCOMPARE(service.targets().at(0), service.targets().at(1));
        QCOMPARE(rowCount(dbTV, QStringLiteral("select * from tblFeeds where feed_id=34")), 1);
    }

    // Texts with every kind of character reach the service in one clean request line.
    void awkwardTextsTravelSafely() {
        testsupport::AddContentService service;
        testsupport::MsgBoxRecorder boxes;
        frmMain::instance();
        frmAdd* w = frmAdd::instance();
        type(w->txtURLSend, QStringLiteral("http://x.example/a b?c=1&d=\"2\"#top"));
        w->taDesc->setPlainText(QStringLiteral("Café & \"Ñandú\"\nsecond\tline"));
        w->cmdSend->click();
        QCOMPARE(service.lastQuery(testsupport::AddContentService::kSuggestionPath),
                 QByteArray("url=http[C][S][S]x.example[S]a%20b[Q]c[E]1[A]d[E][AP]2[AP][LB]top"
                            "&descr=Caf%C3%A9%20[A]%20[AP]%C3%91and%C3%BA[AP]<BR>second%09line"));

        w->rbObject[3]->click();
        type(w->txtName, QStringLiteral("Ünï \"q\""));
        type(w->txtURL, QStringLiteral("<video src='v.mp4'>"));
        type(w->txtCats, QStringLiteral("A&B"));
        w->txtDescr->setText(QStringLiteral("line1\r\nline2"));
        type(w->txtLangs, QStringLiteral("Español"));
        w->cmdTest->click();
        w->cmdSave->click();
        QCOMPARE(service.lastQuery(testsupport::AddContentService::kSubmissionPath),
                 QByteArray("name=%C3%9Cn%C3%AF%20[AP]q[AP]&type=Video&language=Espa%C3%B1ol"
                            "&video=0&web=-1&embed=-1&list=0&ident=&category=A[A]B"
                            "&description=line1%0D%0Aline2&image=&source=User"
                            "&url=<video%20src[E][AP]v.mp4[AP]>"));
        QVERIFY(service.requestLinesClean());
        QCOMPARE(service.targets().size(), 2);

        // The stored texts are the fields' own.
        fw::Database db(frmMain::instance()->dbTV());
        QVERIFY(db.Connect());
        fw::RecordSet c = db.SQLSelect(QStringLiteral("select * from tblChannels where channel_id=12"));
        QCOMPARE(c.Field("channel_name").StringValue(), QStringLiteral("Ünï \"q\""));
        QCOMPARE(c.Field("channel_notes").StringValue(), QStringLiteral("line1\r\nline2"));
        fw::RecordSet f = db.SQLSelect(QStringLiteral("select * from tblFeeds where feed_id=34"));
        QCOMPARE(f.Field("feed_url").StringValue(), QStringLiteral("<video src='v.mp4'>"));
        QVERIFY(f.Field("feed_embed").BooleanValue());
    }

    void failedSubmissionStoresNothing_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("success without ids") << QByteArray("success");
        QTest::newRow("one id") << QByteArray("success|12");
        QTest::newRow("ids not numbers") << QByteArray("success|twelve|34");
        QTest::newRow("refused") << QByteArray("error|12|34");
    }
    void failedSubmissionStoresNothing() {
        QFETCH(QByteArray, reply);
        testsupport::AddContentService service;
        service.setSubmissionReply(reply);
        testsupport::MsgBoxRecorder boxes;
        frmMain* main = frmMain::instance();
        frmAdd* w = filledWindow(1);
        w->cmdTest->click();
        const int channelsBefore = rowCount(main->dbTV(), QStringLiteral("select * from tblChannels"));
        w->cmdSave->click();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.texts().first().startsWith(QStringLiteral("There was a problem communicating")));
        QVERIFY(boxes.texts().first().endsWith(QStringLiteral("\n\nReturned: ") + QString::fromUtf8(reply)));
        QCOMPARE(rowCount(main->dbTV(), QStringLiteral("select * from tblChannels")), channelsBefore);
        QCOMPARE(rowCount(main->dbTV(), QStringLiteral("select * from tblFeeds where feed_id=34")), 0);
        QCOMPARE(rowCount(main->dbTVUSER(), QStringLiteral("select * from tblChannels")), 0);
        QCOMPARE(w->txtName->text(), QStringLiteral("My Show"));
        QVERIFY(w->cmdSave->isEnabled());
    }

    // A huge error page from the service: the failure box shows the start of it and
    // stands on the screen, its OK button within reach.
    void hugeFailureReplyGivesABoxTheScreenHolds() {
        testsupport::AddContentService service;
        QByteArray page("<html><body>Internal Server Error</body></html>\n");
        while (page.size() < (5 << 20)) page += page;
        service.setSuggestionReply(page);
        frmMain::instance();
        frmAdd* w = frmAdd::instance();
        type(w->txtURLSend, QStringLiteral("http://x.example"));
        type(w->taDesc, QStringLiteral("nice"));
        QRect frame, screen;
        QString shown;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            frame = box->frameGeometry();
            screen = box->screen()->availableGeometry();
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        poll.start(5);
        w->cmdSend->click();
        QVERIFY(!frame.isNull());
        QVERIFY2(frame.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 high on %2").arg(frame.height()).arg(screen.height())));
        QVERIFY(shown.startsWith(QStringLiteral("There was a problem communicating")));
        QVERIFY(shown.contains(QStringLiteral("Returned: <html><body>Internal Server Error")));
        QVERIFY(shown.size() < 1000);
    }

    void sendJudgesItsReply() {
        testsupport::AddContentService service;
        testsupport::MsgBoxRecorder boxes;
        frmAdd* w = frmAdd::instance();
        type(w->txtURLSend, QStringLiteral("http://x.example"));
        type(w->taDesc, QStringLiteral("nice"));

        service.setSuggestionReply("success");
        w->cmdSend->click();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.texts().first().endsWith(QStringLiteral("Returned: success")));
        QCOMPARE(w->txtURLSend->text(), QStringLiteral("http://x.example"));
        QVERIFY(w->cmdSend->isEnabled());

        service.setSuggestionReply("SUCCESS|");
        w->cmdSend->click();
        QCOMPARE(boxes.texts().last(),
                 QStringLiteral("Thank you.  We received your suggestion and will try to add it."));
        QVERIFY(w->txtURLSend->text().isEmpty() && w->taDesc->toPlainText().isEmpty());
        QVERIFY(!w->cmdSend->isEnabled());
    }

    void unreachableServiceClearsNothing() {
        qputenv("ZENTAVO_SERVICE_BASE",
                QByteArray("http://127.0.0.1:") + QByteArray::number(testsupport::ScriptedHttpServer::freePort()));
        testsupport::MsgBoxRecorder boxes;
        frmMain::instance();
        frmAdd* w = filledWindow(0);
        type(w->txtURLSend, QStringLiteral("u"));
        type(w->taDesc, QStringLiteral("d"));
        w->cmdTest->click();
        w->cmdSend->click();
        w->cmdSave->click();
        qunsetenv("ZENTAVO_SERVICE_BASE");
        QCOMPARE(boxes.count(), 2);
        for (const QString& text : boxes.texts())
            QVERIFY2(text.endsWith(QStringLiteral("Returned: Connection Error")), qPrintable(text));
        QCOMPARE(w->txtURLSend->text(), QStringLiteral("u"));
        QCOMPARE(w->taDesc->toPlainText(), QStringLiteral("d"));
    }

    // The channel and its feed are written together or not at all, and the thanks
    // come only when everything was stored.
    void storingIsAllOrNothing() {
        testsupport::AddContentService service;
        service.setSubmissionReply("success|900001|900002");
        testsupport::MsgBoxRecorder boxes;
        frmMain* main = frmMain::instance();
        QCOMPARE(rowCount(main->dbTV(), QStringLiteral("select * from tblChannels where channel_id=900001")), 0);
        {
            fw::Database db(main->dbTV());
            QVERIFY(db.Connect());
            QVERIFY(db.SQLExecute(QStringLiteral("drop table tblFeeds")));
            QVERIFY(db.Commit());
        }
        frmAdd* w = filledWindow(1);
        w->cmdTest->click();
        w->cmdSave->click();
        QCOMPARE(boxes.count(), 2);
        QVERIFY(boxes.texts().at(0).startsWith(QStringLiteral("Error ")));
        QCOMPARE(boxes.texts().at(1),
                 QStringLiteral("The channel was sent, but it could not be stored on this computer."));
        QCOMPARE(rowCount(main->dbTV(), QStringLiteral("select * from tblChannels where channel_id=900001")), 0);

        // Without a channel database the favourite mark is still kept.
        boxes.clear();
        QVERIFY(QFile::remove(main->dbTV()));
        w->cmdSave->click();
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("The channel was sent, but it could not be stored on this computer.")});
        QVERIFY(!QFile::exists(main->dbTV()));
        QCOMPARE(rowCount(main->dbTVUSER(),
                          QStringLiteral("select * from tblChannels where channel_id=900001 and channel_favorite")),
                 1);
    }
};

QTEST_MAIN(tst_AddWindow)
#include "tst_AddWindow.moc"
