#include "settings/frmSetup.h"

#include "core/ResourceItems.h"
#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "mainwindow/CloseButton.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modMainForm.h"
#include "platform/Canvas.h"
#include "platform/Text.h"
#include "settings/Countries.h"
#include "settings/MediaBackEnd.h"
#include "settings/SettingsWindows.h"
#include "settings/UserProfiles.h"
#include "settings/frmLocation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace modProgramSpecific {

QString webPlayerPage() {
    return QStringLiteral("https://doc.qt.io/qt-6/qtwebengine-features.html#audio-and-video-codecs");
}
QString webVideoCheckPage() { return QStringLiteral("https://html5test.co/"); }
QString windowsMediaPage() {
    return QStringLiteral("https://gstreamer.freedesktop.org/documentation/asf/index.html");
}
QString mediaBackEndPage() { return QStringLiteral("https://gstreamer.freedesktop.org/download/"); }

} // namespace modProgramSpecific

namespace {

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

using settings::plainLabel;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

QPushButton* button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(fw::escapeMnemonic(caption), parent);
    b->setAutoDefault(false);
    return b;
}

// The software buttons are 150 x 32 at least and grow with a longer translation.
QPushButton* bevelButton(const QString& caption, QWidget* parent) {
    QPushButton* b = button(caption, parent);
    b->setMinimumSize(150, 32);
    return b;
}

// The width of an editable combo box that shows `text` whole.
int comboWidthFor(const QComboBox* box, const QString& text) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    const QFontMetrics metrics = box->fontMetrics();
    const QSize contents(metrics.horizontalAdvance(text), metrics.height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, box).width();
}

fw::Canvas* statusPicture(QWidget* parent) {
    auto* c = new fw::Canvas(parent);
    c->setFixedSize(32, 32);
    return c;
}

void storeFlag(const char* key, const QCheckBox* box) {
    modPrefs::savePrefsData(QString::fromLatin1(key), box->isChecked() ? kTrue : kFalse);
}

bool readFlag(const char* key, const QString& defaultValue) {
    return fw::equals(modPrefs::getPrefsData(QString::fromLatin1(key), defaultValue), kTrue);
}

QImage picture(const ResourceItems::Picture& p) { return p ? *p : QImage(); }

// A list of missing elements for a tool tip, or the word that all were found.
QString elementsNote(const QStringList& missing) {
    return missing.isEmpty() ? QStringLiteral("OK")
                             : QStringLiteral("Missing: ") + missing.join(QStringLiteral(", "));
}

} // namespace

frmSetup::frmSetup() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    TabPanel1 = new QTabWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(20, 20, 20, 12);
    outer->addWidget(TabPanel1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    cmdClose = modMainForm::makeCloseButton(this, central);
    closeRow->addWidget(cmdClose);
    outer->addLayout(closeRow);

    // Location tab.
    auto* location = new QWidget;
    grpLocation = new QGroupBox(QStringLiteral("Country"), location);
    lblBlock = plainLabel(QStringLiteral("Some content may be blocked in your area.  Select your "
                                         "country to hide blocked content."),
                          grpLocation);
    lblBlock->setWordWrap(true);
    chkHideContent = new QCheckBox(QStringLiteral("Hide blocked content"), grpLocation);
    cmbCountry = new QComboBox(grpLocation);
    cmbCountry->setEditable(true);
    cmbCountry->setCompleter(nullptr);
    cmbCountry->setInsertPolicy(QComboBox::NoInsert);
    cmbCountry->setMinimumWidth(300);
    StaticText2 = plainLabel(QStringLiteral("Country Code:"), grpLocation, kRight);
    auto* countryGrid = new QGridLayout(grpLocation);
    countryGrid->addWidget(lblBlock, 0, 0, 1, 3);
    countryGrid->addWidget(StaticText2, 1, 0);
    countryGrid->addWidget(cmbCountry, 1, 1);
    countryGrid->addWidget(chkHideContent, 2, 1, 1, 2);
    countryGrid->setColumnStretch(2, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("Virtual Private Network"), location);
    lblVPN2 = plainLabel(QStringLiteral("You may be able to access regionally blocked content "
                                        "through the use of a VPN service."),
                         GroupBox2);
    lblVPN2->setWordWrap(true);
    lblVPNs = plainLabel(QStringLiteral("Recommended VPN:"), GroupBox2, kRight);
    PushButton1 = button(modProgramSpecific::vpnProviderName(), GroupBox2);
    auto* vpnGrid = new QGridLayout(GroupBox2);
    vpnGrid->addWidget(lblVPN2, 0, 0, 1, 3);
    vpnGrid->addWidget(lblVPNs, 1, 0);
    vpnGrid->addWidget(PushButton1, 1, 1);
    vpnGrid->setColumnStretch(2, 1);

    auto* locationLayout = new QVBoxLayout(location);
    locationLayout->addWidget(grpLocation);
    locationLayout->addWidget(GroupBox2);
    locationLayout->addStretch(1);

    // Options tab: six boxes, one under the other.
    auto* options = new QWidget;
    auto* optionsLayout = new QVBoxLayout(options);
    auto box = [options, optionsLayout](const char* caption) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), options);
        optionsLayout->addWidget(b);
        return b;
    };
    chkFullscreen = box("Resize videos to fit my screen");
    chkFullscreen2 = box("Launch player fullscreen (Esc to close)");
    chkFeatured = box("Home - Show Featured");
    chkFavorites = box("Home - Show Favorites");
    chkCacheFav = box("Cache favorite images");
    chkCacheAll = box("Cache all images");
    optionsLayout->addStretch(1);

    // Users tab.
    auto* users = new QWidget;
    Label1 = plainLabel(QStringLiteral("Different users can keep separate favorite lists and ratings."),
                        users);
    Label1->setWordWrap(true);
    StaticText1 = plainLabel(QStringLiteral("Users:"), users, kRight);
    cmbUser = new QComboBox(users);
    cmbUser->setEditable(true);
    cmbUser->setCompleter(nullptr);
    cmbUser->setInsertPolicy(QComboBox::NoInsert);
    // Wide enough for the longest name a profile may have, in letters of middling
    // width: the window grows for it, as it does for a longer translation.
    cmbUser->setMinimumWidth(comboWidthFor(cmbUser, QString(userprofiles::kMaxNameLength, u'x')));
    cmdOK1 = button(QStringLiteral("Delete"), users);
    StaticText3 = plainLabel(QStringLiteral("New User:"), users, kRight);
    txtAddUser = new QLineEdit(users);
    cmdOK = button(QStringLiteral("Add"), users);
    auto* usersGrid = new QGridLayout(users);
    usersGrid->addWidget(Label1, 0, 0, 1, 3);
    usersGrid->addWidget(StaticText1, 1, 0);
    usersGrid->addWidget(cmbUser, 1, 1);
    usersGrid->addWidget(cmdOK1, 1, 2);
    usersGrid->addWidget(StaticText3, 2, 0);
    usersGrid->addWidget(txtAddUser, 2, 1);
    usersGrid->addWidget(cmdOK, 2, 2);
    usersGrid->setColumnStretch(1, 1);
    usersGrid->setRowStretch(3, 1);

    // Software tab: a button for each thing the players rely on, and its status.
    auto* software = new QWidget;
    grpSoftware = new QGroupBox(QStringLiteral("Recommended Software"), software);
    cmdAdobe = bevelButton(QStringLiteral("Web player (Qt WebEngine)"), grpSoftware);
    BevelButton1 = bevelButton(QStringLiteral("Check Online"), grpSoftware);
    if (const QImage icon = picture(v_1_03081()); !icon.isNull())
        BevelButton1->setIcon(QIcon(QPixmap::fromImage(icon)));
    cmdFilp4Mac = bevelButton(QStringLiteral("Windows Media (GStreamer)"), grpSoftware);
    imgFlip4Mac = statusPicture(grpSoftware);
    cmdQuicktime = bevelButton(QStringLiteral("Media back end (GStreamer)"), grpSoftware);
    imgQuicktime = statusPicture(grpSoftware);
    cmdWMP = bevelButton(QStringLiteral("Windows Media Player"), grpSoftware);
    imgWMP = statusPicture(grpSoftware);
    auto* softwareGrid = new QGridLayout(grpSoftware);
    softwareGrid->addWidget(cmdAdobe, 0, 0);
    softwareGrid->addWidget(BevelButton1, 0, 1, Qt::AlignLeft);
    softwareGrid->addWidget(cmdFilp4Mac, 1, 0);
    softwareGrid->addWidget(imgFlip4Mac, 1, 1, Qt::AlignLeft);
    softwareGrid->addWidget(cmdQuicktime, 2, 0);
    softwareGrid->addWidget(imgQuicktime, 2, 1, Qt::AlignLeft);
    softwareGrid->addWidget(cmdWMP, 3, 0);
    softwareGrid->addWidget(imgWMP, 3, 1, Qt::AlignLeft);
    softwareGrid->setColumnStretch(2, 1);
    auto* softwareLayout = new QVBoxLayout(software);
    softwareLayout->addWidget(grpSoftware);
    softwareLayout->addStretch(1);

    TabPanel1->addTab(location, QStringLiteral("Location"));
    TabPanel1->addTab(options, QStringLiteral("Options"));
    TabPanel1->addTab(users, QStringLiteral("Users"));
    TabPanel1->addTab(software, QStringLiteral("Software"));
    TabPanel1->setCurrentIndex(0);

    using K = fw::ControlKind;
    auto reg = [this](QObject* c, const char* name, K kind) {
        registerControl(c, QString::fromLatin1(name), kind);
    };
    reg(TabPanel1, "TabPanel1", K::TabPanel);
    reg(grpLocation, "grpLocation", K::GroupBox);
    reg(lblBlock, "lblBlock", K::Label);
    reg(chkHideContent, "chkHideContent", K::CheckBox);
    reg(cmbCountry, "cmbCountry", K::ComboBox);
    reg(StaticText2, "StaticText2", K::Label);
    reg(GroupBox2, "GroupBox2", K::GroupBox);
    reg(lblVPN2, "lblVPN2", K::Label);
    reg(lblVPNs, "lblVPNs", K::Label);
    reg(PushButton1, "PushButton1", K::PushButton);
    reg(grpSoftware, "grpSoftware", K::GroupBox);
    reg(cmdAdobe, "cmdAdobe", K::BevelButton);
    reg(cmdWMP, "cmdWMP", K::BevelButton);
    reg(cmdQuicktime, "cmdQuicktime", K::BevelButton);
    reg(cmdFilp4Mac, "cmdFilp4Mac", K::BevelButton);
    reg(imgFlip4Mac, "imgFlip4Mac", K::Canvas);
    reg(imgQuicktime, "imgQuicktime", K::Canvas);
    reg(imgWMP, "imgWMP", K::Canvas);
    reg(BevelButton1, "BevelButton1", K::PictureButton);
    reg(chkCacheAll, "chkCacheAll", K::CheckBox);
    reg(chkCacheFav, "chkCacheFav", K::CheckBox);
    reg(chkFavorites, "chkFavorites", K::CheckBox);
    reg(chkFeatured, "chkFeatured", K::CheckBox);
    reg(chkFullscreen2, "chkFullscreen2", K::CheckBox);
    reg(chkFullscreen, "chkFullscreen", K::CheckBox);
    reg(cmdOK, "cmdOK", K::PushButton);
    reg(cmdOK1, "cmdOK1", K::PushButton);
    reg(cmbUser, "cmbUser", K::ComboBox);
    reg(txtAddUser, "txtAddUser", K::TextField);
    reg(StaticText3, "StaticText3", K::Label);
    reg(StaticText1, "StaticText1", K::Label);
    reg(Label1, "Label1", K::Label);

    // The country is the user's pick, or a text the user typed once its editing ends
    // (Enter or leaving the field). The box itself selects the row matching its text
    // when it loses the focus; that is no choice of the user's and stores nothing.
    connect(cmbCountry, &QComboBox::activated, this, [this] { cmbCountry_Change(); });
    connect(cmbCountry->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (cmbCountry->lineEdit()->isModified()) {
            cmbCountry->lineEdit()->setModified(false);
            cmbCountry_Change();
        }
    });
    connect(chkHideContent, &QCheckBox::clicked, this, [this] { chkHideContent_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(cmdAdobe, &QPushButton::clicked, this, [this] { cmdAdobe_Action(); });
    connect(cmdWMP, &QPushButton::clicked, this, [this] { cmdWMP_Action(); });
    connect(cmdQuicktime, &QPushButton::clicked, this, [this] { cmdQuicktime_Action(); });
    connect(cmdFilp4Mac, &QPushButton::clicked, this, [this] { cmdFilp4Mac_Action(); });
    connect(BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
    connect(chkCacheAll, &QCheckBox::clicked, this, [this] { chkCacheAll_Action(); });
    connect(chkCacheFav, &QCheckBox::clicked, this, [this] { chkCacheFav_Action(); });
    connect(chkFavorites, &QCheckBox::clicked, this, [this] { chkFavorites_Action(); });
    connect(chkFeatured, &QCheckBox::clicked, this, [this] { chkFeatured_Action(); });
    connect(chkFullscreen2, &QCheckBox::clicked, this, [this] { chkFullscreen2_Action(); });
    connect(chkFullscreen, &QCheckBox::clicked, this, [this] { chkFullscreen_Action(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Action(); });
    connect(cmdOK1, &QPushButton::clicked, this, [this] { cmdOK1_Action(); });
    // The user changes on a picked row, or on a typed name once its editing ends (Enter
    // or leaving the field), never on each keystroke: every switch makes that user's
    // database file.
    connect(cmbUser, &QComboBox::activated, this, [this] { cmbUser_Change(); });
    connect(cmbUser->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (cmbUser->lineEdit()->isModified()) {
            cmbUser->lineEdit()->setModified(false);
            cmbUser_Change();
        }
    });
}

frmSetup::~frmSetup() {
    // A window destroyed while a field has the focus ends its editing; that must not
    // store from a half-destroyed window.
    cmbUser->lineEdit()->disconnect(this);
    cmbCountry->lineEdit()->disconnect(this);
}

fw::WindowDesign frmSetup::windowDesign() {
    return settings::fixedWindowDesign(QStringLiteral("Settings"), 583, 336);
}

void frmSetup::Event_Open() {
    cmdWMP->setVisible(false);
    imgWMP->setVisible(false);
    bLoading = true;
    cmbCountry->setFocus();
    modUsefulFunctions::AdjustButtons(this);
    modLanguages::translateForm(this, QStringLiteral("FRMSETUP"));

    const QString country = modPrefs::getPrefsData(QStringLiteral("cmbCountry"),
                                                   QStringLiteral("None-Show all"));
    modProgramSpecific::SetupCountryCombobox(cmbCountry);
    const QString shown = fw::equals(country, QStringLiteral("None-Show all")) ||
                                  fw::equals(country, QStringLiteral("None-Show all content"))
                              ? modLanguages::getCaption(QStringLiteral("MSG_SHOWALL"))
                              : country;
    // A text that is a row shows that row chosen, so that the box has nothing of its
    // own to select later; any other text is shown as it is.
    const int row = cmbCountry->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0) cmbCountry->setCurrentIndex(row);
    else cmbCountry->setCurrentText(shown);
    cmbCountry->lineEdit()->setModified(false);
    bLoading = false;

    chkHideContent->setChecked(readFlag("chkHideContent", kFalse));
    chkFeatured->setChecked(readFlag("chkFeatured", kTrue));
    chkFavorites->setChecked(readFlag("chkFavorites", kTrue));
    chkFullscreen->setChecked(readFlag("chkFullScreen", kTrue));
    chkFullscreen2->setChecked(readFlag("chkFullScreen2", kFalse));
    chkCacheFav->setChecked(readFlag("chkCacheFav", kTrue));
    chkCacheAll->setChecked(readFlag("chkCacheAll", kFalse));

    fillUsers();
    configure();

    // The design's size is the least; a longer translation makes the window larger
    // rather than cutting its texts. It stands over the main window.
    const QSize size = this->size().expandedTo(centralWidget()->minimumSizeHint());
    setFixedSize(size);
    if (frmMain* main = frmMain::existing()) {
        QRect r(QPoint(0, 0), size);
        r.moveCenter(main->frameGeometry().center());
        move(r.topLeft());
    }
}

// ---- Location tab ------------------------------------------------------------------

void frmSetup::chkHideContent_Action() {
    storeFlag("chkHideContent", chkHideContent);
    // Without a main window there is no channel cache to empty.
    if (frmMain* main = frmMain::existing()) main->killCamCache();
}

void frmSetup::cmbCountry_Change() {
    if (bLoading) return;
    const int row = countries::choiceRow(cmbCountry);
    modPrefs::savePrefsData(QStringLiteral("cmbCountry"),
                            countries::storedValue(row, cmbCountry->itemText(row)));
    // The box shows what was stored, as the next window will: the row in its own letter
    // case, or the show-all row for a text that is no row. Its selection may be that
    // row already while a text in other letters is shown, so the text is set too.
    const int shown = qMax(0, row);
    cmbCountry->setCurrentIndex(shown);
    cmbCountry->setEditText(cmbCountry->itemText(shown));
    cmbCountry->lineEdit()->setModified(false);
    if (frmMain* main = frmMain::existing()) main->killCamCache();
}

void frmSetup::PushButton1_Action() {
    modMainForm::openInBrowser(modProgramSpecific::vpnReferralPage().toString(QUrl::FullyEncoded));
}

// ---- Software tab ------------------------------------------------------------------

void frmSetup::cmdAdobe_Action() { modMainForm::openInBrowser(modProgramSpecific::webPlayerPage()); }
void frmSetup::cmdWMP_Action() { modProgramSpecific::handleMenu(QStringLiteral("mnuWMP")); }
void frmSetup::cmdQuicktime_Action() {
    modMainForm::openInBrowser(modProgramSpecific::mediaBackEndPage());
}
void frmSetup::cmdFilp4Mac_Action() {
    modMainForm::openInBrowser(modProgramSpecific::windowsMediaPage());
}
void frmSetup::BevelButton1_Action() {
    modMainForm::openInBrowser(modProgramSpecific::webVideoCheckPage());
}

void frmSetup::configure() {
    // The movie player's own media: the back end with its plug-ins, found or missing.
    const QStringList movieMissing =
        mediabackend::missingElements(mediabackend::moviePlayerElements());
    imgQuicktime->setBackdrop(picture(movieMissing.isEmpty() ? v_1_0805() : v_1_09074()));
    imgQuicktime->setToolTip(elementsNote(movieMissing));

    cmdWMP->setEnabled(false);
    imgWMP->setVisible(false);

    // Windows Media is an extra: its row shows a mark when its plug-ins are there and
    // stays empty when they are not.
    const QStringList windowsMediaMissing =
        mediabackend::missingElements(mediabackend::windowsMediaElements());
    imgFlip4Mac->setBackdrop(windowsMediaMissing.isEmpty() ? picture(v_1_0805()) : QImage());
    imgFlip4Mac->setToolTip(elementsNote(windowsMediaMissing));
}

// ---- Options tab -------------------------------------------------------------------

void frmSetup::chkCacheAll_Action() { storeFlag("chkCacheAll", chkCacheAll); }
void frmSetup::chkCacheFav_Action() { storeFlag("chkCacheFav", chkCacheFav); }
void frmSetup::chkFavorites_Action() { storeFlag("chkFavorites", chkFavorites); }
void frmSetup::chkFeatured_Action() { storeFlag("chkFeatured", chkFeatured); }
void frmSetup::chkFullscreen2_Action() { storeFlag("chkFullScreen2", chkFullscreen2); }
void frmSetup::chkFullscreen_Action() { storeFlag("chkFullScreen", chkFullscreen); }
