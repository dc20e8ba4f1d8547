#include "settings/frmLocation.h"

#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/App.h"
#include "settings/Countries.h"
#include "settings/SettingsWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace modProgramSpecific {

QString vpnProviderName() { return QStringLiteral("TunnelWise VPN"); }

QUrl vpnReferralPage() {
    QUrl url(QStringLiteral("https://www.tunnelwise.example/r.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("i"), QStringLiteral("2026"));
    url.setQuery(query);
    return url;
}

} // namespace modProgramSpecific

using settings::plainLabel;

frmLocation::frmLocation() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    // Location group.
    grpLocation = new QGroupBox(QStringLiteral("Location"), central);
    lblBlock = plainLabel(QStringLiteral("Some content may be blocked in your area.  Select your "
                                         "country to hide blocked content.\n"),
                          grpLocation);
    lblBlock->setWordWrap(true);
    StaticText2 = plainLabel(QStringLiteral("Country:"), grpLocation);
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbCountry = new QComboBox(grpLocation);
    cmbCountry->setEditable(true);
    cmbCountry->setCompleter(nullptr);                    // no automatic completion
    cmbCountry->setInsertPolicy(QComboBox::NoInsert);     // typing never adds rows
    cmbCountry->setMinimumWidth(300);
    chkHideContent = new QCheckBox(QStringLiteral("Hide content that is blocked in my location"),
                                   grpLocation);
    lblSettings = plainLabel(
        QStringLiteral("You can change this setting at any time from the Settings window."),
        grpLocation);
    lblSettings->setWordWrap(true);

    auto* locationLayout = new QGridLayout(grpLocation);
    locationLayout->addWidget(lblBlock, 0, 0, 1, 3);
    locationLayout->addWidget(StaticText2, 1, 0);
    locationLayout->addWidget(cmbCountry, 1, 1);
    locationLayout->addWidget(chkHideContent, 2, 1, 1, 2);
    locationLayout->addWidget(lblSettings, 3, 0, 1, 3);
    locationLayout->setColumnStretch(2, 1);

    // VPN group.
    grpVPN = new QGroupBox(QStringLiteral("Virtual Private Network"), central);
    lblVPN2 = plainLabel(QStringLiteral("You may be able to access regionally blocked content "
                                        "through the use of a VPN service."),
                         grpVPN);
    lblVPN2->setWordWrap(true);
    lblVPN = plainLabel(QStringLiteral("Recommended VPN:"), grpVPN);
    lblVPN->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdVPN = new QPushButton(grpVPN);
    cmdVPN->setText(modProgramSpecific::vpnProviderName().replace(QLatin1Char('&'),
                                                                 QLatin1String("&&")));
    cmdVPN->setAutoDefault(false);

    auto* vpnLayout = new QGridLayout(grpVPN);
    vpnLayout->addWidget(lblVPN2, 0, 0, 1, 3);
    vpnLayout->addWidget(lblVPN, 1, 0);
    vpnLayout->addWidget(cmdVPN, 1, 1);
    vpnLayout->setColumnStretch(2, 1);

    // Next, bottom right, neither default nor cancel button.
    cmdNext = new QPushButton(QStringLiteral("Next"), central);
    cmdNext->setAutoDefault(false);
    cmdNext->setDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdNext);

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(grpLocation);
    layout->addWidget(grpVPN);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Focus order: top to bottom.
    setTabOrder(cmbCountry, chkHideContent);
    setTabOrder(chkHideContent, cmdVPN);
    setTabOrder(cmdVPN, cmdNext);

    registerControl(grpVPN, QStringLiteral("grpVPN"), fw::ControlKind::GroupBox);
    registerControl(lblVPN2, QStringLiteral("lblVPN2"), fw::ControlKind::Label);
    registerControl(lblVPN, QStringLiteral("lblVPN"), fw::ControlKind::Label);
    registerControl(cmdVPN, QStringLiteral("cmdVPN"), fw::ControlKind::PushButton);
    registerControl(grpLocation, QStringLiteral("grpLocation"), fw::ControlKind::GroupBox);
    registerControl(lblBlock, QStringLiteral("lblBlock"), fw::ControlKind::Label);
    registerControl(cmbCountry, QStringLiteral("cmbCountry"), fw::ControlKind::ComboBox);
    registerControl(StaticText2, QStringLiteral("StaticText2"), fw::ControlKind::Label);
    registerControl(lblSettings, QStringLiteral("lblSettings"), fw::ControlKind::Label);
    registerControl(chkHideContent, QStringLiteral("chkHideContent"), fw::ControlKind::CheckBox);
    registerControl(cmdNext, QStringLiteral("cmdNext"), fw::ControlKind::PushButton);

    // A picked row and typing in the edit field are both changes.
    connect(cmbCountry, &QComboBox::currentIndexChanged, this, [this] { cmbCountry_Change(); });
    connect(cmbCountry, &QComboBox::editTextChanged, this, [this] { cmbCountry_Change(); });
    connect(chkHideContent, &QCheckBox::clicked, this, [this] { chkHideContent_Action(); });
    connect(cmdVPN, &QPushButton::clicked, this, [this] { cmdVPN_Action(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Action(); });
}

fw::WindowDesign frmLocation::windowDesign() {
    return settings::fixedWindowDesign(QStringLiteral("Location Setting"), 624, 366);
}

void frmLocation::Event_Open() {
    modUsefulFunctions::AdjustButtons(this);
    modLanguages::translateForm(this, QStringLiteral("FRMLOCATION"));
    bLoading = true;
    modProgramSpecific::SetupCountryCombobox(cmbCountry);
    bLoading = false;
}

void frmLocation::cmbCountry_Change() {
    if (bLoading) return;
    modPrefs::savePrefsData(QStringLiteral("cmbCountry"), countries::storedChoice(cmbCountry));
}

void frmLocation::chkHideContent_Action() {
    modPrefs::savePrefsData(QStringLiteral("chkHideContent"),
                            chkHideContent->isChecked() ? QStringLiteral("True")
                                                        : QStringLiteral("False"));
}

void frmLocation::cmdVPN_Action() { QDesktopServices::openUrl(modProgramSpecific::vpnReferralPage()); }

void frmLocation::cmdNext_Action() {
    modPrefs::savePrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("True"));
    showMainWindow();
    Close();
}

void frmLocation::Event_Close() {
    modPrefs::savePrefsData(QStringLiteral("ChooseLocation"), QStringLiteral("True"));
    showMainWindow();
}

void frmLocation::showMainWindow() {
    // The main window is made once: the accessor returns the open one. While the
    // program is quitting no main window is made any more; an open one is shown.
    if (fw::Application::quitRequested()) {
        if (frmMain* main = frmMain::existing()) main->Show();
        return;
    }
    frmMain::instance()->Show();
}
