#pragma once
// The settings window: country and region hiding, player and home-view options,
// picture caching, user profiles and the media software the players rely on. There is
// no OK or Cancel: every control stores its setting the moment it changes, and every
// reader asks the preference store again at its next use.

#include "platform/Window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace fw {
class Canvas;
}

class frmSetup : public fw::SingleWindow<frmSetup> {
    Q_OBJECT
public:
    frmSetup();
    ~frmSetup() override;
    static fw::WindowDesign windowDesign();

    void Event_Open() override;

    // Location tab.
    void chkHideContent_Action();
    void cmbCountry_Change();
    void PushButton1_Action();
    // Software tab.
    void cmdAdobe_Action();
    void cmdWMP_Action();
    void cmdQuicktime_Action();
    void cmdFilp4Mac_Action();
    void BevelButton1_Action();
    // Options tab.
    void chkCacheAll_Action();
    void chkCacheFav_Action();
    void chkFavorites_Action();
    void chkFeatured_Action();
    void chkFullscreen2_Action();
    void chkFullscreen_Action();
    // Users tab.
    void cmdOK_Action();
    void cmdOK1_Action();
    void cmbUser_Change();

    // Sets the Software tab's status pictures from the media back end.
    void configure();
    // Stores "Users" from the rows of cmbUser.
    void saveUsers();

    // True while Open fills and sets the country combo box.
    bool bLoading = false;

    QTabWidget* TabPanel1 = nullptr;
    QGroupBox* grpLocation = nullptr;
    QLabel* lblBlock = nullptr;
    QCheckBox* chkHideContent = nullptr;
    QComboBox* cmbCountry = nullptr;
    QLabel* StaticText2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* lblVPN2 = nullptr;
    QLabel* lblVPNs = nullptr;
    QPushButton* PushButton1 = nullptr;
    QGroupBox* grpSoftware = nullptr;
    QPushButton* cmdAdobe = nullptr;
    QPushButton* cmdWMP = nullptr;
    QPushButton* cmdQuicktime = nullptr;
    QPushButton* cmdFilp4Mac = nullptr;
    fw::Canvas* imgFlip4Mac = nullptr;
    fw::Canvas* imgQuicktime = nullptr;
    fw::Canvas* imgWMP = nullptr;
    QPushButton* BevelButton1 = nullptr;
    QCheckBox* chkCacheAll = nullptr;
    QCheckBox* chkCacheFav = nullptr;
    QCheckBox* chkFavorites = nullptr;
    QCheckBox* chkFeatured = nullptr;
    QCheckBox* chkFullscreen2 = nullptr;
    QCheckBox* chkFullscreen = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdOK1 = nullptr;
    QComboBox* cmbUser = nullptr;
    QLineEdit* txtAddUser = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* Label1 = nullptr;
    // Closes the window; not a control of the design (no setting, no translation key).
    QPushButton* cmdClose = nullptr;

private:
    void fillUsers();
    // Shows the stored current user: its row chosen, or its name alone.
    void showCurrentUser();
    // Stores the current user and points the main window at its database.
    void switchUser(const QString& user);
    QStringList userRows() const;
    QString defaultUserText() const;
};

namespace modProgramSpecific {
// The pages the Software tab's buttons open: the web player's engine, an online check
// of web video, the Windows Media plug-ins and the media back end.
QString webPlayerPage();
QString webVideoCheckPage();
QString windowsMediaPage();
QString mediaBackEndPage();
} // namespace modProgramSpecific
