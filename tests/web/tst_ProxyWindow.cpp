#include "web/frmProxy.h"

#include "core/modPrefs.h"
#include "platform/Folders.h"
#include "platform/HTMLViewer.h"
#include "platform/ToolBar.h"
#include "platform/UpDownArrows.h"
#include "support/WebViewText.h"
#include "support/MsgBoxRecorder.h"
#include "support/RoadProfile.h"
#include "support/ScriptedHttpServer.h"
#include "support/WindowTests.h"
#include "web/ProxyPassword.h"
#include "web/modUsefulFunctions_web.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <limits>
#include <memory>
#include <optional>

using testsupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

namespace {

const QString kNoRow = QStringLiteral("<no row>");

QString pref(const QString& name) { return modPrefs::getPrefsData(name, kNoRow); }

QByteArray storeBytes() {
    QFile f(modPrefs::DBPrefs);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// Replaces the field's text as a user would: select all, type.
void typeInto(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The next control that the Tab key stops at.
QWidget* nextTabStop(QWidget* w) {
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if (n->focusPolicy() & Qt::TabFocus) return n;
    return nullptr;
}


} // namespace

class tst_ProxyWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_profile = std::make_unique<testsupport::RoadProfile>();
        m_boxes = std::make_unique<testsupport::MsgBoxRecorder>();
        m_keychainUp = true;
        m_keychain.reset();
        ProxyPassword::setBackendForTests(
            {[this](QString& pw) {
                 if (!m_keychainUp) return ProxyPassword::ReadResult::Unavailable;
                 if (!m_keychain) return ProxyPassword::ReadResult::NotFound;
                 pw = *m_keychain;
                 return ProxyPassword::ReadResult::Found;
             },
             [this](const QString& pw) {
                 if (!m_keychainUp) return false;
                 m_keychain = pw;
                 return true;
             }});
    }
    void cleanup() {
        if (frmProxy* w = frmProxy::existing()) w->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modUsefulFunctions::onProxyAuthRequired = nullptr;
        ProxyPassword::setBackendForTests({});
        m_boxes.reset();
        m_profile.reset();
    }

    void design() {
        frmProxy* w = frmProxy::instance();
        QCOMPARE(w->windowTitle(), QStringLiteral("Connection Settings"));
        // The design's size is the content's, below the program's menu bar.
        QCOMPARE(w->centralWidget()->size(), QSize(666, 416));
        QVERIFY(qobject_cast<QMenuBar*>(w->menuWidget()));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(w->isVisible());
        QVERIFY(!w->rbProxy(2));
        QCOMPARE(w->rbProxy(1)->text(), QStringLiteral("Auto-detect settings for this network"));
        QCOMPARE(w->txtPass->echoMode(), QLineEdit::Password);
        QCOMPARE(w->UpDownArrows1->upButton()->focusPolicy(), Qt::NoFocus);
        QVERIFY(!w->cmdGO->isDefault() && !w->cmdGO->autoDefault());
        QVERIFY(w->txtURL->text().startsWith(QStringLiteral("http://")));
        // Registered by name, the radio buttons by their index.
        QCOMPARE(w->control(QStringLiteral("rbProxy"), 3), w->rbProxy(3));
        QCOMPARE(w->control(QStringLiteral("HTMLViewer1")), w->HTMLViewer1);
        // Focus order of the manual fields.
        QCOMPARE(nextTabStop(w->rbProxy(3)), w->txtServer);
        QCOMPARE(nextTabStop(w->txtServer), w->txtPort);
        QCOMPARE(nextTabStop(w->txtPort), w->chkAuth);
        QCOMPARE(nextTabStop(w->chkAuth), w->txtUser);
        QCOMPARE(nextTabStop(w->txtUser), w->txtPass);
        QCOMPARE(nextTabStop(w->txtPass), w->txtURL);
        QCOMPARE(nextTabStop(w->txtURL), w->cmdGO);
    }

    // Every control of the design: its place in window coordinates, its size, its design
    // text and its alignment; and the group that holds it.
    void designTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text"); // "-": no text to compare
        QTest::addColumn<int>("align");    // 0: none to compare
        const int right = Qt::AlignRight, left = Qt::AlignLeft;
        QTest::newRow("grpProxy") << "grpProxy" << -1 << "" << QRect(20, 14, 300, 382) << "Proxy Configuration" << 0;
        QTest::newRow("rbProxy 0") << "rbProxy" << 0 << "grpProxy" << QRect(29, 37, 281, 20) << "No proxy" << 0;
        QTest::newRow("rbProxy 1") << "rbProxy" << 1 << "grpProxy" << QRect(29, 57, 281, 20)
                                   << "Auto-detect settings for this network" << 0;
        QTest::newRow("rbProxy 3") << "rbProxy" << 3 << "grpProxy" << QRect(29, 77, 281, 20)
                                   << "Manual configuration:" << 0;
        QTest::newRow("grpManual") << "grpManual" << -1 << "grpProxy" << QRect(29, 100, 281, 188) << "" << 0;
        QTest::newRow("lblProxy") << "lblProxy" << -1 << "grpManual" << QRect(33, 120, 92, 20) << "HTTP Proxy:" << right;
        QTest::newRow("txtServer") << "txtServer" << -1 << "grpManual" << QRect(137, 120, 151, 22) << "" << 0;
        QTest::newRow("lblPort") << "lblPort" << -1 << "grpManual" << QRect(81, 152, 44, 20) << "Port:" << right;
        QTest::newRow("txtPort") << "txtPort" << -1 << "grpManual" << QRect(137, 152, 134, 22) << "" << 0;
        QTest::newRow("UpDownArrows1") << "UpDownArrows1" << -1 << "grpManual" << QRect(275, 152, 13, 23) << "-" << 0;
        QTest::newRow("chkAuth") << "chkAuth" << -1 << "grpManual" << QRect(137, 187, 151, 20) << "Use authentication" << 0;
        QTest::newRow("lblUsername") << "lblUsername" << -1 << "grpManual" << QRect(33, 219, 100, 20) << "Username:" << right;
        QTest::newRow("txtUser") << "txtUser" << -1 << "grpManual" << QRect(137, 217, 151, 22) << "" << 0;
        QTest::newRow("lblPassword") << "lblPassword" << -1 << "grpManual" << QRect(33, 253, 100, 20) << "Password:" << right;
        QTest::newRow("txtPass") << "txtPass" << -1 << "grpManual" << QRect(137, 253, 151, 22) << "" << 0;
        QTest::newRow("txtStatus") << "txtStatus" << -1 << "grpProxy" << QRect(29, 300, 281, 20) << "-" << left;
        QTest::newRow("grpTest") << "grpTest" << -1 << "" << QRect(332, 17, 314, 379) << "Connection Test" << 0;
        QTest::newRow("lblURL") << "lblURL" << -1 << "grpTest" << QRect(350, 38, 57, 20) << "URL:" << right;
        QTest::newRow("txtURL") << "txtURL" << -1 << "grpTest" << QRect(419, 37, 150, 22) << "-" << 0;
        QTest::newRow("cmdGO") << "cmdGO" << -1 << "grpTest" << QRect(581, 37, 46, 22) << "Go" << 0;
        QTest::newRow("ta1") << "ta1" << -1 << "grpTest" << QRect(350, 77, 277, 128) << "" << 0;
        QTest::newRow("HTMLViewer1") << "HTMLViewer1" << -1 << "grpTest" << QRect(350, 219, 277, 169) << "-" << 0;
    }
    void designTable() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(int, align);
        m_profile->set("iProxy", "2"); // no mode selected: the design's texts and states stay
        frmProxy* w = frmProxy::instance();
        auto* control = qobject_cast<QWidget*>(w->control(name, index));
        QVERIFY(control);
        QWidget* central = w->centralWidget();
        QCOMPARE(QRect(control->mapTo(central, QPoint(0, 0)), control->size()), rect);
        if (parent.isEmpty()) QCOMPARE(control->parentWidget(), central);
        else QCOMPARE(control->parentWidget(), qobject_cast<QWidget*>(w->control(parent)));
        QString shown = QStringLiteral("-");
        if (auto* g = qobject_cast<QGroupBox*>(control)) shown = g->title();
        else if (auto* b = qobject_cast<QAbstractButton*>(control)) shown = b->text();
        else if (auto* l = qobject_cast<QLabel*>(control)) shown = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(control)) shown = e->text();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(control)) shown = t->toPlainText();
        if (text != QLatin1String("-")) QCOMPARE(shown, text);
        if (auto* b = qobject_cast<QAbstractButton*>(control); b && b->isCheckable())
            QVERIFY(!b->isChecked());
        if (align) QCOMPARE(int(qobject_cast<QLabel*>(control)->alignment() & Qt::AlignHorizontal_Mask), align);
        // Text fields: a border, no length limit, no input mask.
        if (auto* e = qobject_cast<QLineEdit*>(control)) {
            QVERIFY(e->hasFrame());
            QCOMPARE(e->maxLength(), std::numeric_limits<int>::max());
            QCOMPARE(e->inputMask(), QString());
        }
    }

    // What opening shows for each stored mode.
    void openingByStoredMode_data() {
        QTest::addColumn<QString>("stored"); // "" : no row
        QTest::addColumn<int>("selected");   // -1: none
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("port");
        QTest::newRow("nothing stored") << "" << 1 << "Auto Detect: Proxy Disabled" << false << "";
        QTest::newRow("0") << "0" << 0 << "Proxy Disabled" << false << "";
        QTest::newRow("1") << "1" << 1 << "Auto Detect: Proxy Disabled" << false << "";
        QTest::newRow("3") << "3" << 3 << "Manual: Proxy Enabled" << true << "80";
        QTest::newRow("other") << "2" << -1 << "Proxy Status" << false << "";
    }
    void openingByStoredMode() {
        QFETCH(QString, stored);
        QFETCH(int, selected);
        QFETCH(QString, status);
        QFETCH(bool, manual);
        QFETCH(QString, port);
        if (!stored.isEmpty()) m_profile->set("iProxy", stored);
        frmProxy* w = frmProxy::instance();
        for (int i : {0, 1, 3}) QCOMPARE(w->rbProxy(i)->isChecked(), i == selected);
        QCOMPARE(w->txtStatus->text(), status);
        QCOMPARE(w->grpManual->isEnabled(), manual);
        QCOMPARE(w->txtServer->isEnabled(), manual);
        QCOMPARE(w->UpDownArrows1->isEnabled(), manual);
        QCOMPARE(w->txtServer->text(), QString());
        QCOMPARE(w->txtPort->text(), port);
        QVERIFY(!w->chkAuth->isChecked());
        QCOMPARE(pref("iProxy"), stored.isEmpty() ? QStringLiteral("1") : stored);
    }

    void modesKeepTheStore() {
        m_profile->set("iProxy", "3");
        m_profile->set("sProxyServer", "proxy.lan");
        m_profile->set("iProxyPort", "3128");
        m_profile->set("bProxyAuth", "True");
        m_profile->set("sProxyUser", "ann");
        m_keychain = QStringLiteral("pw");
        frmProxy* w = frmProxy::instance();
        QCOMPARE(w->txtServer->text(), QStringLiteral("proxy.lan"));
        QCOMPARE(w->txtPort->text(), QStringLiteral("3128"));
        QVERIFY(w->chkAuth->isChecked());
        QCOMPARE(w->txtUser->text(), QStringLiteral("ann"));
        QCOMPARE(w->txtPass->text(), QStringLiteral("pw"));

        // No proxy: the fields stay, greyed.
        QTest::mouseClick(w->rbProxy(0), Qt::LeftButton, {}, QPoint(8, 10));
        QCOMPARE(pref("iProxy"), QStringLiteral("0"));
        QCOMPARE(w->txtStatus->text(), QStringLiteral("Proxy Disabled"));
        QVERIFY(!w->txtServer->isEnabled());
        QCOMPARE(w->txtServer->text(), QStringLiteral("proxy.lan"));

        // Auto-detect: the fields are emptied on the screen only.
        w->rbProxy(1)->setChecked(true);
        QCOMPARE(pref("iProxy"), QStringLiteral("1"));
        QCOMPARE(w->txtServer->text(), QString());
        QCOMPARE(w->txtPass->text(), QString());
        QVERIFY(!w->chkAuth->isChecked());
        QCOMPARE(pref("sProxyServer"), QStringLiteral("proxy.lan"));
        QCOMPARE(pref("iProxyPort"), QStringLiteral("3128"));
        QCOMPARE(pref("bProxyAuth"), QStringLiteral("True"));
        QCOMPARE(pref("sProxyUser"), QStringLiteral("ann"));
        QCOMPARE(m_keychain, std::optional<QString>(QStringLiteral("pw")));

        // Manual again shows the stored values.
        w->rbProxy(3)->setChecked(true);
        QCOMPARE(w->txtStatus->text(), QStringLiteral("Manual: Proxy Enabled"));
        QCOMPARE(w->txtServer->text(), QStringLiteral("proxy.lan"));
        QCOMPARE(w->txtPort->text(), QStringLiteral("3128"));
        QVERIFY(w->chkAuth->isChecked());
        QCOMPARE(w->txtPass->text(), QStringLiteral("pw"));
    }

    void portArrows_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("after");
        QTest::newRow("80 down") << "80" << false << "79";
        QTest::newRow("0 down") << "0" << false << "-1";
        QTest::newRow("65535 up") << "65535" << true << "65536";
        QTest::newRow("int max up wraps") << "2147483647" << true << "-2147483648";
        QTest::newRow("letters up") << "abc" << true << "abc";
        QTest::newRow("empty down") << "" << false << "";
        QTest::newRow("fraction up") << "8.7" << true << "9";
    }
    void portArrows() {
        QFETCH(QString, before);
        QFETCH(bool, up);
        QFETCH(QString, after);
        m_profile->set("iProxy", "3");
        frmProxy* w = frmProxy::instance();
        w->txtPort->setText(before);
        QCOMPARE(pref("iProxyPort"), kNoRow); // text set in code stores nothing
        QTest::mouseClick(up ? w->UpDownArrows1->upButton() : w->UpDownArrows1->downButton(),
                          Qt::LeftButton);
        QCOMPARE(w->txtPort->text(), after);
        QCOMPARE(pref("iProxyPort"), after);
    }

    // Every key release stores the field's whole text; the password goes to the
    // keychain and never into the store.
    void keyReleasesStore() {
        m_profile->set("iProxy", "3");
        frmProxy* w = frmProxy::instance();
        w->txtPort->clear();
        QTest::keyClick(w->txtPort, Qt::Key_8);
        QCOMPARE(pref("iProxyPort"), QStringLiteral("8"));
        QTest::keyClick(w->txtPort, Qt::Key_0);
        QCOMPARE(pref("iProxyPort"), QStringLiteral("80"));
        QTest::keyClick(w->txtPort, Qt::Key_Left); // not a character, stored all the same
        typeInto(w->txtServer, "proxy.example");
        QCOMPARE(pref("sProxyServer"), QStringLiteral("proxy.example"));
        typeInto(w->txtUser, "bob");
        QCOMPARE(pref("sProxyUser"), QStringLiteral("bob"));
        QTest::mouseClick(w->chkAuth, Qt::LeftButton);
        QCOMPARE(pref("bProxyAuth"), QStringLiteral("True"));
        QTest::mouseClick(w->chkAuth, Qt::LeftButton);
        QCOMPARE(pref("bProxyAuth"), QStringLiteral("False"));

        typeInto(w->txtPass, "Hunter2-secret");
        QCOMPARE(m_keychain, std::optional<QString>(QStringLiteral("Hunter2-secret")));
        QCOMPARE(pref("sProxyPass"), kNoRow);
        QVERIFY(!storeBytes().contains("Hunter2-secret"));
        QVERIFY(!w->lblKeychain->isVisible());
    }

    // Its design has no room for a Close button: Esc and Ctrl+W close it, wherever the
    // focus is, and what was typed stays stored.
    void keyboardClosesTheWindow_data() { testsupport::closeKeysData(); }
    void keyboardClosesTheWindow() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        m_profile->set("iProxy", "3");
        frmProxy* w = frmProxy::instance();
        typeInto(w->txtServer, "proxy.example");
        QTest::keyClick(w->txtServer, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!frmProxy::isOpen());
        QCOMPARE(pref("sProxyServer"), QStringLiteral("proxy.example"));
    }

    void sessionOnlyNotice() {
        m_keychainUp = false;
        m_profile->set("iProxy", "3");
        frmProxy* w = frmProxy::instance();
        QVERIFY(w->lblKeychain->isVisible());
        QCOMPARE(w->lblKeychain->text(), ProxyPassword::sessionOnlyNotice());
        typeInto(w->txtPass, "sess-pw");
        QCOMPARE(modUsefulFunctions::proxyPassword(), QStringLiteral("sess-pw"));
        QVERIFY(!storeBytes().contains("sess-pw"));
        // A new window of the same session shows it again.
        w->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frmProxy::instance()->txtPass->text(), QStringLiteral("sess-pw"));
    }

    void oldPasswordRowIsMigratedAtOpening() {
        m_profile->set("iProxy", "3");
        m_profile->set("sProxyPass", "plain-old");
        frmProxy* w = frmProxy::instance();
        QCOMPARE(w->txtPass->text(), QStringLiteral("plain-old"));
        QCOMPARE(m_keychain, std::optional<QString>(QStringLiteral("plain-old")));
        QCOMPARE(pref("sProxyPass"), kNoRow);
        QVERIFY(!storeBytes().contains("plain-old"));
    }

    // Settings typed into the window apply to the next download anywhere, through the
    // proxy, with the credentials from the window; the test logs and shows the page.
    void settingsApplyToNextDownloadAndTest() {
        ScriptedHttpServer proxy;
        proxy.setHandler([](const ScriptedHttpServer::Request& r) {
            return Reply::http(200, "proxied " + r.target, {{"Content-Type", "text/html"}});
        });
        frmProxy* w = frmProxy::instance();
        QTest::mouseClick(w->rbProxy(3), Qt::LeftButton, {}, QPoint(8, 10));
        QVERIFY(w->rbProxy(3)->isChecked());
        typeInto(w->txtServer, "127.0.0.1");
        typeInto(w->txtPort, QString::number(proxy.port() - 1));
        QTest::mouseClick(w->UpDownArrows1->upButton(), Qt::LeftButton);
        QTest::mouseClick(w->chkAuth, Qt::LeftButton);
        typeInto(w->txtUser, "ann");
        typeInto(w->txtPass, "pa:ss");

        const QString site = QStringLiteral("http://site.example/page?q=1");
        QCOMPARE(modUsefulFunctions::getURLSource(site, nullptr, 0, 5),
                 QStringLiteral("proxied ") + site);
        QCOMPARE(proxy.requestCount(), 1);
        QCOMPARE(proxy.lastRequest().target, site.toUtf8());
        QCOMPARE(proxy.lastRequest().header("Proxy-Authorization"),
                 "Basic " + QByteArray("ann:pa:ss").toBase64());

        // The connection test.
        QFile::remove(frmProxy::pageFile());
        w->txtURL->setText(site);
        QSignalSpy complete(w->HTMLViewer1, &fw::HTMLViewer::DocumentComplete);
        QTest::mouseClick(w->cmdGO, Qt::LeftButton);
        QCOMPARE(proxy.requestCount(), 2);
        const QStringList log = w->ta1->toPlainText().split(u'\n');
        QCOMPARE(log.mid(0, 6), (QStringList{"Proxy Server: 127.0.0.1",
                                             "Proxy Port: " + QString::number(proxy.port()),
                                             "Proxy Authorization: Basic ********", "", "",
                                             "proxied " + site}));
        QVERIFY(!w->ta1->toPlainText().contains(QByteArray("ann:pa:ss").toBase64()));
        QCOMPARE(w->ta1->textCursor().position(), 0);
        QCOMPARE(readFile(frmProxy::pageFile()),
                 "<html><body>proxied " + site.toUtf8() + "</body></html>");
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);
        QCOMPARE(w->HTMLViewer1->url(), QUrl::fromLocalFile(frmProxy::pageFile()));
        QVERIFY(testsupport::viewerText(*w->HTMLViewer1).contains("proxied " + site));
    }

    // How the test's reply becomes the page file, which it replaces whole.
    void testPageFile_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("plain text is wrapped") << QByteArray("hello") << QByteArray("<html><body>hello</body></html>");
        QTest::newRow("empty reply") << QByteArray() << QByteArray("<html><body></body></html>");
        QTest::newRow("capital HTML kept") << QByteArray("<HTML><p>x</p></HTML>")
                                           << QByteArray("<HTML><p>x</p></HTML>");
        QTest::newRow("failure text") << QByteArray("REFUSED") << QByteArray("<html><body>Connection Error</body></html>");
    }
    void testPageFile() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, page);
        ScriptedHttpServer site;
        site.route("/t", Reply::http(200, body));
        fw::writeFileAtomically(frmProxy::pageFile(), "<html>an older page of another writer</html>");
        m_profile->set("iProxy", "0");
        frmProxy* w = frmProxy::instance();
        // Text that reached a field without a key release is not stored outside mode 3.
        w->txtServer->setText("not-stored");
        w->txtURL->setText(body == "REFUSED"
                               ? QStringLiteral("http://127.0.0.1:%1/").arg(ScriptedHttpServer::freePort())
                               : site.url("/t"));
        w->cmdGO_Action();
        QCOMPARE(readFile(frmProxy::pageFile()), page);
        QCOMPARE(w->ta1->toPlainText().section(u'\n', 0, 0), QStringLiteral("Proxy: None"));
        QCOMPARE(pref("sProxyServer"), kNoRow);
        QCOMPARE(site.requestCount(), body == "REFUSED" ? 0 : 1);
    }

    // Each test replaces the page file, and the viewer shows the new page, although its
    // address is the same.
    void secondTestShowsItsOwnPage() {
        ScriptedHttpServer site;
        site.route("/one", Reply::http(200, "first reply"));
        site.route("/two", Reply::http(200, "second reply"));
        m_profile->set("iProxy", "0");
        frmProxy* w = frmProxy::instance();
        QSignalSpy complete(w->HTMLViewer1, &fw::HTMLViewer::DocumentComplete);
        w->txtURL->setText(site.url("/one"));
        w->cmdGO_Action();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);
        QVERIFY(testsupport::viewerText(*w->HTMLViewer1).contains("first reply"));
        w->txtURL->setText(site.url("/two"));
        w->cmdGO_Action();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 30000);
        const QString shown = testsupport::viewerText(*w->HTMLViewer1);
        QVERIFY(shown.contains("second reply"));
        QVERIFY(!shown.contains("first reply"));
        // The log holds the second test only.
        QCOMPARE(w->ta1->toPlainText(), QStringLiteral("Proxy: None\n\n\nsecond reply\n"));
    }

    // The Edit commands of the program's menu bar act on the test page when the viewer
    // has the focus.
    void editMenuActsOnTheViewer() {
        ScriptedHttpServer site;
        site.route("/page", Reply::http(200, "reply to copy"));
        m_profile->set("iProxy", "0");
        frmProxy* w = frmProxy::instance();
        QSignalSpy complete(w->HTMLViewer1, &fw::HTMLViewer::DocumentComplete);
        w->txtURL->setText(site.url("/page"));
        w->cmdGO_Action();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);
        QVERIFY(testsupport::viewerText(*w->HTMLViewer1).contains("reply to copy"));

        QApplication::setActiveWindow(w);
        w->HTMLViewer1->view()->setFocus();
        QTRY_VERIFY(w->HTMLViewer1->isAncestorOf(QApplication::focusWidget()));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        auto* bar = qobject_cast<QMenuBar*>(w->menuWidget());
        QVERIFY(bar);
        QAction* selectAll = fw::findMenuItem(bar, QStringLiteral("EditSelectAll"));
        QAction* copy = fw::findMenuItem(bar, QStringLiteral("EditCopy"));
        QVERIFY(selectAll && copy);
        selectAll->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(w->HTMLViewer1->page()->selectedText().trimmed(),
                                  QStringLiteral("reply to copy"), 10000);
        copy->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text().trimmed(),
                                  QStringLiteral("reply to copy"), 10000);
        // The log area's own text stays as it was: the command went to the page.
        QVERIFY(!w->ta1->textCursor().hasSelection());
    }

    // A manual field set without a key release (pasted with the mouse) is stored when
    // the test starts.
    void testStoresManualFields() {
        m_profile->set("iProxy", "3");
        frmProxy* w = frmProxy::instance();
        w->txtServer->setText("127.0.0.1");
        w->txtPort->setText(QString::number(ScriptedHttpServer::freePort()));
        w->chkAuth->setChecked(true);
        w->txtUser->setText("u");
        w->txtPass->setText("pasted-pw");
        w->cmdGO_Action();
        QCOMPARE(pref("sProxyServer"), QStringLiteral("127.0.0.1"));
        QCOMPARE(pref("iProxyPort"), w->txtPort->text());
        QCOMPARE(pref("bProxyAuth"), QStringLiteral("True"));
        QCOMPARE(pref("sProxyUser"), QStringLiteral("u"));
        QCOMPARE(m_keychain, std::optional<QString>(QStringLiteral("pasted-pw")));
        QCOMPARE(pref("sProxyPass"), kNoRow);
        QCOMPARE(readFile(frmProxy::pageFile()), QByteArray("<html><body>Connection Error</body></html>"));
    }

    // A proxy's 407 on any download tells the user and opens the window; during the
    // window's own test it stays the one window.
    void proxyAuthRequiredOpensWindow() {
        ScriptedHttpServer proxy;
        proxy.setHandler([](const ScriptedHttpServer::Request&) {
            return Reply::http(407, "<html>auth</html>", {{"Proxy-Authenticate", "Basic realm=\"p\""}});
        });
        m_profile->set("iProxy", "3");
        m_profile->set("sProxyServer", "127.0.0.1");
        m_profile->set("iProxyPort", QString::number(proxy.port()));
        frmProxy::installAuthHook();
        QVERIFY(!frmProxy::isOpen());
        QCOMPARE(modUsefulFunctions::getURLSource("http://site.example/", nullptr, 0, 5),
                 QStringLiteral("Authentication Required"));
        QCOMPARE(m_boxes->texts(),
                 QStringList{"Your proxy requires authentication.  Please configure your proxy "
                             "settings and try again."});
        QVERIFY(frmProxy::isOpen());
        frmProxy* w = frmProxy::existing();
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());

        w->txtURL->setText("http://site.example/");
        w->cmdGO_Action();
        QCOMPARE(frmProxy::existing(), w);
        QCOMPARE(readFile(frmProxy::pageFile()), QByteArray("<html><body>Authentication Required</body></html>"));
    }

private:
    std::unique_ptr<testsupport::RoadProfile> m_profile;
    std::unique_ptr<testsupport::MsgBoxRecorder> m_boxes;
    bool m_keychainUp = true;
    std::optional<QString> m_keychain;
};

QTEST_MAIN(tst_ProxyWindow)
#include "tst_ProxyWindow.moc"
