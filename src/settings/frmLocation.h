#pragma once
// The location chooser shown at the first start: the user's country and whether
// content blocked there is hidden. Leaving it, by Next or by its close box, marks the
// choice as made and opens the main window.

#include "platform/Window.h"

#include <QUrl>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmLocation : public fw::SingleWindow<frmLocation> {
    Q_OBJECT
public:
    frmLocation();
    static fw::WindowDesign windowDesign();

    void Event_Open() override;
    void Event_Close() override;

    void cmbCountry_Change();
    void chkHideContent_Action();
    void cmdVPN_Action();
    void cmdNext_Action();

    // True only while Open fills the country list.
    bool bLoading = false;

    QGroupBox* grpVPN = nullptr;
    QLabel* lblVPN2 = nullptr;
    QLabel* lblVPN = nullptr;
    QPushButton* cmdVPN = nullptr;
    QGroupBox* grpLocation = nullptr;
    QLabel* lblBlock = nullptr;
    QComboBox* cmbCountry = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* lblSettings = nullptr;
    QCheckBox* chkHideContent = nullptr;
    QPushButton* cmdNext = nullptr;

private:
    void showMainWindow();
};

namespace modProgramSpecific {
// The recommended VPN provider: its name (the caption of the VPN buttons) and its
// referral page, opened in the user's browser by the location chooser and the
// settings window.
QString vpnProviderName();
QUrl vpnReferralPage();
} // namespace modProgramSpecific
