#include "web/frmProxy.h"

#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Folders.h"
#include "platform/HTMLViewer.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "platform/UpDownArrows.h"
#include "web/ProxyPassword.h"
#include "web/modUsefulFunctions_web.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>

#include <algorithm>
#include <limits>

namespace {

// Places a control given in window coordinates inside a parent whose own window
// coordinates are (originLeft, originTop).
void place(QWidget* w, int originLeft, int originTop, int left, int top, int width, int height) {
    w->setGeometry(left - originLeft, top - originTop, width, height);
}

QLabel* label(const QString& text, Qt::Alignment align, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QLineEdit* field(QWidget* parent) {
    auto* f = new QLineEdit(parent);
    f->setFrame(true);
    f->setMaxLength(std::numeric_limits<int>::max()); // no length limit (Qt's default is 32767)
    return f;
}

// The framework's numeric test: the text, blanks around it ignored, is a number.
bool isNumeric(const QString& text) {
    bool ok = false;
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    t.toDouble(&ok);
    return ok;
}

const QString kTestAddress = QStringLiteral("http://example.com/");

} // namespace

// ---- Controls ------------------------------------------------------------------------

frmProxyRadioButton::frmProxyRadioButton(int index, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent), m_index(index) {}

// ---- Window --------------------------------------------------------------------------

fw::WindowDesign frmProxy::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Connection Settings");
    d.width = 666;
    d.height = 416;
    d.frame = fw::WindowFrame::Document;
    d.closeButton = true;
    d.minimizeButton = true;
    d.maximizeButton = true;
    d.resizable = false;
    d.visible = true;
    // The program's menu bar, as on every window that has no bar of its own: its Edit
    // commands reach the focused field or page of this window.
    d.menuBar = MenuBar1();
    return d;
}

frmProxy::frmProxy() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    // Proxy configuration (window 20, 14).
    grpProxy = new QGroupBox(QStringLiteral("Proxy Configuration"), central);
    const struct { int index; const char* caption; } modes[] = {
        {0, "No proxy"},
        {1, "Auto-detect settings for this network"},
        {3, "Manual configuration:"},
    };
    for (const auto& m : modes) {
        auto* rb = new frmProxyRadioButton(m.index, QString::fromLatin1(m.caption), grpProxy);
        m_rbProxy[m.index] = rb;
    }

    // Manual group (window 29, 100).
    grpManual = new QGroupBox(grpProxy);
    grpManual->setEnabled(false);
    lblProxy = label(QStringLiteral("HTTP Proxy:"), Qt::AlignRight, grpManual);
    txtServer = field(grpManual);
    lblPort = label(QStringLiteral("Port:"), Qt::AlignRight, grpManual);
    txtPort = field(grpManual);
    UpDownArrows1 = new fw::UpDownArrows(grpManual);
    chkAuth = new QCheckBox(QStringLiteral("Use authentication"), grpManual);
    lblUsername = label(QStringLiteral("Username:"), Qt::AlignRight, grpManual);
    txtUser = field(grpManual);
    lblPassword = label(QStringLiteral("Password:"), Qt::AlignRight, grpManual);
    txtPass = field(grpManual);
    txtPass->setEchoMode(QLineEdit::Password);

    txtStatus = label(QStringLiteral("Proxy Status"), Qt::AlignLeft, grpProxy);
    lblKeychain = label(ProxyPassword::sessionOnlyNotice(), Qt::AlignLeft, grpProxy);
    lblKeychain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblKeychain->setWordWrap(true);
    lblKeychain->setVisible(false);

    // Connection test (window 332, 17).
    grpTest = new QGroupBox(QStringLiteral("Connection Test"), central);
    lblURL = label(QStringLiteral("URL:"), Qt::AlignRight, grpTest);
    txtURL = field(grpTest);
    txtURL->setText(kTestAddress);
    txtURL->setCursorPosition(0); // the address shows from its start
    cmdGO = new QPushButton(QStringLiteral("Go"), grpTest);
    cmdGO->setAutoDefault(false);
    cmdGO->setDefault(false);
    ta1 = new QPlainTextEdit(grpTest);
    ta1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ta1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ta1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    HTMLViewer1 = new fw::HTMLViewer(grpTest);

    // Focus order: the design's order; the arrows take no focus.
    QWidget* order[] = {m_rbProxy[0], m_rbProxy[1], m_rbProxy[3], txtServer, txtPort, chkAuth,
                        txtUser, txtPass, txtURL, cmdGO, ta1, HTMLViewer1};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    registerControl(grpProxy, QStringLiteral("grpProxy"), fw::ControlKind::GroupBox);
    for (const auto& [index, rb] : m_rbProxy)
        registerControl(rb, QStringLiteral("rbProxy"), fw::ControlKind::RadioButton, index);
    registerControl(grpManual, QStringLiteral("grpManual"), fw::ControlKind::GroupBox);
    registerControl(lblProxy, QStringLiteral("lblProxy"), fw::ControlKind::Label);
    registerControl(txtServer, QStringLiteral("txtServer"), fw::ControlKind::TextField);
    registerControl(lblPort, QStringLiteral("lblPort"), fw::ControlKind::Label);
    registerControl(txtPort, QStringLiteral("txtPort"), fw::ControlKind::TextField);
    registerControl(UpDownArrows1, QStringLiteral("UpDownArrows1"), fw::ControlKind::UpDownArrows);
    registerControl(chkAuth, QStringLiteral("chkAuth"), fw::ControlKind::CheckBox);
    registerControl(lblUsername, QStringLiteral("lblUsername"), fw::ControlKind::Label);
    registerControl(txtUser, QStringLiteral("txtUser"), fw::ControlKind::TextField);
    registerControl(lblPassword, QStringLiteral("lblPassword"), fw::ControlKind::Label);
    registerControl(txtPass, QStringLiteral("txtPass"), fw::ControlKind::TextField);
    registerControl(txtStatus, QStringLiteral("txtStatus"), fw::ControlKind::Label);
    registerControl(lblKeychain, QStringLiteral("lblKeychain"), fw::ControlKind::Label);
    registerControl(grpTest, QStringLiteral("grpTest"), fw::ControlKind::GroupBox);
    registerControl(lblURL, QStringLiteral("lblURL"), fw::ControlKind::Label);
    registerControl(txtURL, QStringLiteral("txtURL"), fw::ControlKind::TextField);
    registerControl(cmdGO, QStringLiteral("cmdGO"), fw::ControlKind::PushButton);
    registerControl(ta1, QStringLiteral("ta1"), fw::ControlKind::TextArea);
    registerControl(HTMLViewer1, QStringLiteral("HTMLViewer1"), fw::ControlKind::HTMLViewer);

    // Bindings. A radio button becoming selected, by a click or in code, runs its action.
    for (const auto& [index, rb] : m_rbProxy) {
        frmProxyRadioButton* button = rb;
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on) rbProxy_Action(button);
        });
    }
    UpDownArrows1->Down = [this] { UpDownArrows1_Down(); };
    UpDownArrows1->Up = [this] { UpDownArrows1_Up(); };
    // Only the user's click: ticking the box in code stores nothing.
    connect(chkAuth, &QCheckBox::clicked, this, [this] { chkAuth_Action(); });
    connect(cmdGO, &QPushButton::clicked, this, [this] { cmdGO_Action(); });
    for (QLineEdit* f : {txtServer, txtPort, txtUser, txtPass}) f->installEventFilter(this);
}

// The design's places, in window coordinates; the design texts fit them. A translated
// text that needs more room widens its column: the labels of the manual group push the
// fields right, the left column pushes the connection test right, and the window grows
// by as much, so that no text is cut.
void frmProxy::placeControls() {
    // Room a text needs beyond what its control has in the design.
    auto labelExtra = [](const QLabel* l, int width) {
        return qMax(0, l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin() + 2 - width);
    };
    auto buttonExtra = [](const QAbstractButton* b, int width) {
        return qMax(0, b->sizeHint().width() - width);
    };
    auto pushExtra = [](const QPushButton* b, int width) {
        const int margins = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                            2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return qMax(0, b->fontMetrics().horizontalAdvance(fw::unescapeMnemonic(b->text())) +
                           margins - width);
    };
    auto titleExtra = [](const QGroupBox* g, int width) {
        return qMax(0, g->fontMetrics().horizontalAdvance(fw::unescapeMnemonic(g->title())) + 20 - width);
    };

    // Manual group: label column (up to x 125, or 133 for the user fields), then fields.
    const int labels = std::max({labelExtra(lblProxy, 92), labelExtra(lblPort, 92),
                             labelExtra(lblUsername, 100), labelExtra(lblPassword, 100)});
    const int fields = buttonExtra(chkAuth, 151);
    int left = labels + fields;
    for (const auto& [index, rb] : m_rbProxy) left = qMax(left, buttonExtra(rb, 281));
    left = std::max({left, labelExtra(txtStatus, 281), titleExtra(grpProxy, 300)});
    const int wide = left - labels; // what the fields gain

    const int test = labelExtra(lblURL, 57);
    const int go = pushExtra(cmdGO, 46);
    const int right = qMax(test + go, titleExtra(grpTest, 314));

    place(grpProxy, 0, 0, 20, 14, 300 + left, 382);
    const int tops[] = {37, 57, 77};
    int row = 0;
    for (const auto& [index, rb] : m_rbProxy) place(rb, 20, 14, 29, tops[row++], 281 + left, 20);
    place(grpManual, 20, 14, 29, 100, 281 + left, 188);
    const int ml = 29, mt = 100;
    place(lblProxy, ml, mt, 33, 120, 92 + labels, 20);
    place(txtServer, ml, mt, 137 + labels, 120, 151 + wide, 22);
    // Right-aligned against its field: it widens to the left.
    const int portWidth = 44 + qMax(0, labelExtra(lblPort, 44));
    place(lblPort, ml, mt, 125 + labels - portWidth, 152, portWidth, 20);
    place(txtPort, ml, mt, 137 + labels, 152, 134 + wide, 22);
    place(UpDownArrows1, ml, mt, 275 + left, 152, 13, 23);
    place(chkAuth, ml, mt, 137 + labels, 187, 151 + wide, 20);
    place(lblUsername, ml, mt, 33, 219, 100 + labels, 20);
    place(txtUser, ml, mt, 137 + labels, 217, 151 + wide, 22);
    place(lblPassword, ml, mt, 33, 253, 100 + labels, 20);
    place(txtPass, ml, mt, 137 + labels, 253, 151 + wide, 22);
    place(txtStatus, 20, 14, 29, 300, 281 + left, 20);
    place(lblKeychain, 20, 14, 29, 324, 281 + left, 60);

    const int tl = 332 + left, tt = 17;
    place(grpTest, 0, 0, tl, tt, 314 + right, 379);
    place(lblURL, tl, tt, tl + 18, 38, 57 + test, 20);
    place(txtURL, tl, tt, tl + 87 + test, 37, 150 + (right - test - go), 22);
    place(cmdGO, tl, tt, tl + 249 + right - go, 37, 46 + go, 22);
    place(ta1, tl, tt, tl + 18, 77, 277 + right, 128);
    place(HTMLViewer1, tl, tt, tl + 18, 219, 277 + right, 169);

    // The design's size is that of the content, below the menu bar.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setFixedSize(design().width + left + right, design().height + bar);
}

void frmProxy::installAuthHook() {
    modUsefulFunctions::onProxyAuthRequired = [] {
        // From a cooperative thread the window is made on the main context (the web
        // engine is not started on a fiber's stack); it shows a moment later.
        if (fw::inThread()) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { frmProxy::instance()->Show(); },
                Qt::QueuedConnection);
        } else {
            frmProxy::instance()->Show();
        }
    };
}

frmProxyRadioButton* frmProxy::rbProxy(int index) const {
    const auto it = m_rbProxy.find(index);
    return it == m_rbProxy.end() ? nullptr : it->second;
}

bool frmProxy::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const QString key = static_cast<QKeyEvent*>(event)->text();
        if (watched == txtServer) txtServer_KeyUp(key);
        else if (watched == txtPort) txtPort_KeyUp(key);
        else if (watched == txtUser) txtUser_KeyUp(key);
        else if (watched == txtPass) txtPass_KeyUp(key);
    }
    return fw::SingleWindow<frmProxy>::eventFilter(watched, event);
}

void frmProxy::showKeychainState() {
    lblKeychain->setVisible(ProxyPassword::isSessionOnly());
}

// ---- Handlers ------------------------------------------------------------------------

void frmProxy::Event_Open() {
    modUsefulFunctions::AdjustButtons(this);
    modLanguages::translateForm(this, QStringLiteral("FRMPROXY"));
    placeControls();
    const QString mode = modPrefs::getPrefsData(QStringLiteral("iProxy"), QStringLiteral("1"));
    if (mode == QLatin1String("0") || mode == QLatin1String("1") || mode == QLatin1String("3"))
        rbProxy(mode.toInt())->setChecked(true); // runs rbProxy_Action
    showKeychainState();
}

void frmProxy::rbProxy_Action(frmProxyRadioButton* button) {
    const int mode = button->index();
    modPrefs::savePrefsData(QStringLiteral("iProxy"), QString::number(mode));

    bool useProxy = false;
    QString server;
    qint32 port = 0;
    bool useAuthentication = false;
    QString user;
    QString password;
    modUsefulFunctions::getProxySettings(useProxy, server, port, useAuthentication, user, password);

    const QString disabled = modLanguages::getCaption(QStringLiteral("MSG_PROXY02"));
    switch (mode) {
    case 0:
        grpManual->setEnabled(false);
        txtStatus->setText(disabled);
        break;
    case 1:
        grpManual->setEnabled(false);
        txtStatus->setText(modLanguages::getCaption(QStringLiteral("MSG_PROXY03")) +
                           QStringLiteral(": ") + disabled);
        txtServer->setText(QString());
        txtPort->setText(QString());
        txtUser->setText(QString());
        txtPass->setText(QString());
        chkAuth->setChecked(false);
        break;
    case 3:
        grpManual->setEnabled(true);
        txtStatus->setText(modLanguages::getCaption(QStringLiteral("MSG_PROXY04")) +
                           QStringLiteral(": ") +
                           modLanguages::getCaption(QStringLiteral("MSG_PROXY01")));
        txtServer->setText(server);
        txtPort->setText(QString::number(port));
        chkAuth->setChecked(useAuthentication);
        txtUser->setText(user);
        txtPass->setText(password);
        break;
    default: break;
    }
    showKeychainState();
}

void frmProxy::stepPort(int delta) {
    const QString text = txtPort->text();
    if (isNumeric(text)) {
        // 32-bit arithmetic that wraps instead of overflowing.
        const quint32 value = static_cast<quint32>(modUsefulFunctions::cInt(text));
        txtPort->setText(QString::number(static_cast<qint32>(value + static_cast<quint32>(delta))));
    }
    modPrefs::savePrefsData(QStringLiteral("iProxyPort"), txtPort->text());
}

void frmProxy::UpDownArrows1_Down() { stepPort(-1); }

void frmProxy::UpDownArrows1_Up() { stepPort(1); }

void frmProxy::chkAuth_Action() {
    modPrefs::savePrefsData(QStringLiteral("bProxyAuth"),
                            chkAuth->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmProxy::txtServer_KeyUp(const QString&) {
    modPrefs::savePrefsData(QStringLiteral("sProxyServer"), txtServer->text());
}

void frmProxy::txtPort_KeyUp(const QString&) {
    modPrefs::savePrefsData(QStringLiteral("iProxyPort"), txtPort->text());
}

void frmProxy::txtUser_KeyUp(const QString&) {
    modPrefs::savePrefsData(QStringLiteral("sProxyUser"), txtUser->text());
}

void frmProxy::txtPass_KeyUp(const QString&) {
    // The keychain, never the preference store.
    ProxyPassword::write(txtPass->text());
    showKeychainState();
}

void frmProxy::saveProxy() {
    if (!rbProxy(3)->isChecked()) return;
    modPrefs::savePrefsData(QStringLiteral("sProxyServer"), txtServer->text());
    modPrefs::savePrefsData(QStringLiteral("iProxyPort"), txtPort->text());
    modPrefs::savePrefsData(QStringLiteral("bProxyAuth"),
                            chkAuth->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    modPrefs::savePrefsData(QStringLiteral("sProxyUser"), txtUser->text());
    ProxyPassword::write(txtPass->text());
    showKeychainState();
}

QString frmProxy::pageFile() {
    return QDir(modUsefulFunctions::getProgramFolder()).filePath(QStringLiteral("temp.html"));
}

void frmProxy::cmdGO_Action() {
    saveProxy();
    ta1->clear();
    const QString reply = modUsefulFunctions::getURLSource(txtURL->text(), ta1, 0, 30);

    if (modUsefulFunctions::getApplicationData().isEmpty()) return;
    const QString page = pageFile(); // creates the program's folder when missing
    const QString text = fw::contains(reply, QStringLiteral("<html>"))
                             ? reply
                             : QStringLiteral("<html><body>") + reply + QStringLiteral("</body></html>");
    // The page replaces the old one whole (a temporary file renamed over it). When it
    // cannot be written, the old page (perhaps another writer's) is removed rather than
    // shown as this test's.
    if (!fw::writeFileAtomically(page, text.toUtf8())) QFile::remove(page);
    if (QFile::exists(page)) {
        HTMLViewer1->LoadPage(page);
        QTextCursor cursor = ta1->textCursor();
        cursor.movePosition(QTextCursor::Start);
        ta1->setTextCursor(cursor);
    }
}
