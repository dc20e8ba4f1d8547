#pragma once
// The proxy settings window: no proxy, auto-detect (which connects directly) or a
// manual HTTP proxy with optional Basic authentication, each setting stored the
// moment its control changes; and a connection test that fetches one address with
// the stored settings and shows the request log and the reply as a page.
//
// The password goes to the system keychain (web/ProxyPassword.h), not to the
// preference store; where no keychain answers, the window says that it is kept for
// this session only.

#include "platform/Window.h"

#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <map>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fw {
class HTMLViewer;
class UpDownArrows;
}

// The window's radio-button class: a member of the set `rbProxy`, created with its
// index. Selecting it, by a click or in code, runs the window's rbProxy_Action.
class frmProxyRadioButton : public QRadioButton {
    Q_OBJECT
public:
    frmProxyRadioButton(int index, const QString& caption, QWidget* parent);
    int index() const { return m_index; }

private:
    int m_index;
};

class frmProxy : public fw::SingleWindow<frmProxy> {
    Q_OBJECT
public:
    frmProxy();
    static fw::WindowDesign windowDesign();

    // Makes a proxy's 407 reply on the download road show this window (not modal).
    // Called once at start-up.
    static void installAuthHook();

    // Stores the five manual fields when the manual mode is selected.
    void saveProxy();

    // Event handlers.
    void Event_Open() override;
    void rbProxy_Action(frmProxyRadioButton* button);
    void UpDownArrows1_Down();
    void UpDownArrows1_Up();
    void chkAuth_Action();
    void txtServer_KeyUp(const QString& key);
    void txtPort_KeyUp(const QString& key);
    void txtUser_KeyUp(const QString& key);
    void txtPass_KeyUp(const QString& key);
    void cmdGO_Action();

    // The member of the radio-button set with that index (0, 1 or 3), or null.
    frmProxyRadioButton* rbProxy(int index) const;

    // Controls, named as in the window design.
    QGroupBox* grpProxy = nullptr;
    QGroupBox* grpManual = nullptr;
    QGroupBox* grpTest = nullptr;
    QLabel* lblProxy = nullptr;
    QLabel* lblPort = nullptr;
    QLabel* lblUsername = nullptr;
    QLabel* lblPassword = nullptr;
    QLabel* lblURL = nullptr;
    QLabel* txtStatus = nullptr;
    QLineEdit* txtServer = nullptr;
    QLineEdit* txtPort = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPass = nullptr;
    QLineEdit* txtURL = nullptr;
    QPlainTextEdit* ta1 = nullptr;
    QCheckBox* chkAuth = nullptr;
    QPushButton* cmdGO = nullptr;
    fw::UpDownArrows* UpDownArrows1 = nullptr;
    fw::HTMLViewer* HTMLViewer1 = nullptr;
    // Shown while the password is kept for this session only.
    QLabel* lblKeychain = nullptr;

    // The page file of the connection test.
    static QString pageFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControls();
    void stepPort(int delta);
    void showKeychainState();

    std::map<int, frmProxyRadioButton*> m_rbProxy;
};
