#include "mainwindow/frmMain.h"

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "platform/App.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/ProgressWheel.h"
#include "platform/SegmentedControl.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "store/RatingStars.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>
#include <memory>

namespace {

std::unique_ptr<fw::ItemMenuBar> g_menuBar1;

QImage picture(const ResourceItems::Picture& p) { return p ? *p : QImage(); }

// The status line: one line, and a second where a long message needs it, so that no
// message runs past the window's edge. It asks for the second line as a wish, never as
// a need: what the window needs at the least stays what it was, whatever the text.
class StatusLine : public QLabel {
public:
    explicit StatusLine(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }
    bool hasHeightForWidth() const override { return false; }
    QSize minimumSizeHint() const override { return {0, heightOf(1)}; }
    QSize sizeHint() const override {
        m_lines = linesAt(width());
        return {0, heightOf(m_lines)};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (linesAt(width()) != m_lines) updateGeometry();
    }

private:
    int linesAt(int w) const {
        const QMargins m = contentsMargins();
        const int room = qMax(1, w - m.left() - m.right() - 2 * margin());
        const QRect needed = fontMetrics().boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text());
        return needed.height() > fontMetrics().lineSpacing() * 3 / 2 ? 2 : 1;
    }
    int heightOf(int lines) const {
        const QMargins m = contentsMargins();
        return lines * fontMetrics().lineSpacing() + m.top() + m.bottom() + 2 * margin();
    }
    mutable int m_lines = 1;
};

// The toolbar's buttons in their order, with their design captions and pictures.
struct ToolItem {
    const char* name;
    const char* caption;
    ResourceItems::Picture (*icon)();
};
const ToolItem kGroupItems[] = {
    {"tiHome", "Home", v_1_0103},
    {"tiAll", "All Content", allcontent32},
    {"tiTV", "TV", little_tv_32},
    {"tiStreams", "Streams", VIDEOCHAT_7},
    {"tiVideo", "Videos", Video},
    {"tiRadio", "Radio", Music},
    {"tiApps", "Apps", v_1_0605},
    {"tiFavorites", "Favorites", v_1_05013},
    {"tiFeatured", "Featured", v_1_0805},
};
const ToolItem kCommandItems[] = {
    {"tiAdd", "Add Content", v_1_09041},
    {"tiUpdate", "Update", v_1_0903},
    {"tiSettings", "Settings", v_1_06102},
};

// The buttons that enableAllButtons switches.
const char* const kCommandButtons[] = {"tiAll",       "tiTV",       "tiStreams", "tiVideo",
                                       "tiRadio",     "tiApps",     "tiFavorites",
                                       "tiFeatured",  "tiAdd",      "tiUpdate",  "tiSettings"};

QString str(const char* s) { return QString::fromLatin1(s); }

} // namespace

// --- Menu bar ------------------------------------------------------------------------

fw::ItemMenuBar* MenuBar1() {
    if (!g_menuBar1) {
        auto bar = std::make_unique<fw::ItemMenuBar>();
        bar->appendMenu(str("FileMenu"), str("File"));
        bar->appendItem(str("FileMenu"), str("mnuProxy"), str("Connection Settings"));
        bar->appendSeparator(str("FileMenu"));
        bar->appendItem(str("FileMenu"), str("FileQuit"), str("Quit"), QKeySequence::Quit);

        bar->appendMenu(str("EditMenu"), str("Edit"));
        bar->appendItem(str("EditMenu"), str("EditUndo"), str("Undo"), QKeySequence::Undo);
        bar->appendSeparator(str("EditMenu"));
        bar->appendItem(str("EditMenu"), str("EditCut"), str("Cut"), QKeySequence::Cut);
        bar->appendItem(str("EditMenu"), str("EditCopy"), str("Copy"), QKeySequence::Copy);
        bar->appendItem(str("EditMenu"), str("EditPaste"), str("Paste"), QKeySequence::Paste);
        bar->appendItem(str("EditMenu"), str("EditClear"), str("Delete"), QKeySequence::Delete);
        bar->appendSeparator(str("EditMenu"));
        bar->appendItem(str("EditMenu"), str("EditSelectAll"), str("Select All"),
                        QKeySequence::SelectAll);
        bar->appendSeparator(str("EditMenu"));
        bar->appendItem(str("EditMenu"), str("mnuSetup"), str("Settings..."),
                        QKeySequence::Preferences);

        bar->appendMenu(str("mnuLanguages"), str("Languages"));
        bar->appendItem(str("mnuLanguages"), str("mnuChangeLanguages"), str("Change Language..."));

        const QString name =
            modMarquel::mqProgName.isEmpty() ? str("Zentavo") : modMarquel::mqProgName;
        bar->appendMenu(str("HelpMenu"), str("Help"));
        bar->appendItem(str("HelpMenu"), str("mnuViewHelp"), name + str(" Help"),
                        QKeySequence::HelpContents);
        bar->appendItem(str("HelpMenu"), str("mnuAboutThis"), str("About ") + name);

        const struct {
            const char* item;
            ResourceItems::Picture (*icon)();
        } icons[] = {
            {"FileQuit", v_1_0907},   {"EditUndo", v_1_0709},        {"EditCut", v_1_0608},
            {"EditCopy", v_1_0610},   {"EditPaste", v_1_0609},       {"EditClear", v_1_0809},
            {"EditSelectAll", v_1_0904}, {"mnuSetup", v_1_0610},     {"mnuAboutThis", SymbolInformation},
            {"mnuViewHelp", SymbolHelp}, {"mnuChangeLanguages", v_1_0413}, {"mnuProxy", v_1_03083},
        };
        for (const auto& i : icons) bar->setItemIcon(str(i.item), picture(i.icon()));

        bar->Action = [](const QString& item) { modMainForm::handleMenuBarItem(item); };
        g_menuBar1 = std::move(bar);
    }
    return g_menuBar1.get();
}

void releaseMenuBar1() { g_menuBar1.reset(); }

// --- Window ----------------------------------------------------------------------------

frmMain::frmMain() {
    const QString base = modMarquel::directoryServiceBase();
    CamListURL = base + QStringLiteral("/asp/getupdate2.asp");
    CamListURLBE = base + QStringLiteral("/asp/getupdateBE.asp");
    CamListURLER = base + QStringLiteral("/asp/getupdateER.asp");
    buildControls();
    setMainWindow(this); // every other window opens on its screen
}

frmMain::~frmMain() {
    // The handlers reach into the window: no run may start or go on once it goes.
    for (fw::Thread* t : {threadLoad, threadLoadLoading, ThreadFeed, threadUpdate, threadReport, thrFeed}) {
        t->Run = nullptr;
        t->Kill();
    }
    for (fw::Timer* t : {timSearch, timStart, timBanner}) {
        t->Action = nullptr;
        t->setMode(fw::Timer::Off);
    }
}

fw::WindowDesign frmMain::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Zentavo");
    d.width = 1120;
    d.height = 740;
    d.minWidth = 840;
    d.minHeight = 560;
    d.menuBar = MenuBar1();
    return d;
}

void frmMain::buildControls() {
    using K = fw::ControlKind;
    auto reg = [this](QObject* o, const char* name, K kind) {
        o->setObjectName(str(name));
        registerControl(o, str(name), kind);
    };

    // Toolbar.
    tbMain = new fw::ItemToolBar(this, QStringLiteral("tbMain"));
    for (const ToolItem& i : kGroupItems)
        tbMain->appendButton(str(i.name), str(i.caption), picture(i.icon()));
    tbMain->appendSeparator();
    for (const ToolItem& i : kCommandItems)
        tbMain->appendButton(str(i.name), str(i.caption), picture(i.icon()));
    tbMain->appendSpace(QString(), true);
    tbMain->appendButton(QStringLiteral("tbWebsite"), QStringLiteral("Website"),
                         picture(v_1_03081()));
    addToolBar(Qt::TopToolBarArea, tbMain);
    registerControl(tbMain, QStringLiteral("tbMain"), K::Toolbar);
    tbMain->Action = [](const QString& item) {
        modMainForm::handleTbMainClickGlobal(item);
        modProgramSpecific::handleTbMainClick(item);
    };

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(8, 4, 8, 4);
    outer->setSpacing(4);

    // Letter bar.
    SC1 = new fw::SegmentedControl(central);
    for (char c = 'A'; c <= 'Z'; ++c) SC1->addSegment(QString(QLatin1Char(c)), 28);
    SC1->addSegment(QStringLiteral("#"), 28);
    SC1->addSegment(QStringLiteral("All"), 28);
    reg(SC1, "SC1", K::SegmentedControl);
    SC1->Action = [this](int index) { SC1_Action(index); };
    showLetterInForce();
    outer->addWidget(SC1, 0, Qt::AlignLeft);

    // Left column: search, channel list, administration panel.
    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setChildrenCollapsible(false);
    reg(Splitter1, "Splitter1", K::Splitter);
    outer->addWidget(Splitter1, 1);

    auto* left = new QWidget(Splitter1);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(4);
    auto* searchRow = new QHBoxLayout;
    txtSearch = new QLineEdit(left);
    txtSearch->setEnabled(false);
    txtSearch->setClearButtonEnabled(false);
    reg(txtSearch, "txtSearch", K::TextField);
    cmdDelSearch = new QPushButton(QStringLiteral("X"), left);
    cmdDelSearch->setEnabled(false);
    cmdDelSearch->setFixedWidth(32);
    reg(cmdDelSearch, "cmdDelSearch", K::PushButton);
    pbSearch = new fw::ProgressWheel(left);
    pbSearch->setFixedSize(20, 20);
    pbSearch->setVisible(false);
    reg(pbSearch, "pbSearch", K::ProgressWheel);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdDelSearch);
    searchRow->addWidget(pbSearch);
    leftLayout->addLayout(searchRow);

    lstCams = new fw::ListBox(left, 9);
    lstCams->setHasHeading(true);
    lstCams->setColumnsResizable(true);
    lstCams->setColumnWidths(QStringLiteral("25*,5*,20*,5*,0,5*,5*,30*,5*"));
    // A type and a language show whole, however short their heading in a language.
    lstCams->setColumnFitsTexts(1, 20);
    lstCams->setColumnFitsTexts(3, 20);
    lstCams->setMinimumWidth(300);
    reg(lstCams, "lstCams", K::ListBox);
    leftLayout->addWidget(lstCams, 1);

    adminPanel = new QGroupBox(QStringLiteral("AdminPanel"), left);
    adminPanel->setMinimumSize(215, 105);
    adminPanel->setVisible(false);
    reg(adminPanel, "adminPanel", K::GroupBox);
    leftLayout->addWidget(adminPanel, 0, Qt::AlignLeft);
    buildUpdateControls();
    buildPlaybackControls();

    // Right column: channel pane over episode pane.
    Splitter2 = new QSplitter(Qt::Vertical, Splitter1);
    Splitter2->setChildrenCollapsible(false);
    reg(Splitter2, "Splitter2", K::Splitter);

    picControls = new QWidget(Splitter2);
    reg(picControls, "picControls", K::Other);
    auto* pane = new QHBoxLayout(picControls);
    pane->setContentsMargins(4, 4, 4, 4);
    imgShow = new fw::Canvas(picControls);
    imgShow->setFixedSize(160, 120);
    reg(imgShow, "imgShow", K::Canvas);
    pane->addWidget(imgShow, 0, Qt::AlignTop);

    auto* info = new QVBoxLayout;
    lblCamName = new QLabel(picControls);
    lblCamName->setTextFormat(Qt::PlainText);
    QFont nameFont = lblCamName->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    lblCamName->setFont(nameFont);
    // A channel's name is outside text of any length: it never widens the window.
    lblCamName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    reg(lblCamName, "lblCamName", K::Label);
    info->addWidget(lblCamName);
    Stars = new RatingStars(picControls);
    reg(Stars, "Stars", K::Other);
    info->addWidget(Stars, 0, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    cmdFav = new QPushButton(QStringLiteral("Add to Favorites"), picControls);
    reg(cmdFav, "cmdFav", K::PushButton);
    cmdReport = new QPushButton(QStringLiteral("Report Inactive"), picControls);
    reg(cmdReport, "cmdReport", K::PushButton);
    buttons->addWidget(cmdFav);
    buttons->addWidget(cmdReport);
    buttons->addStretch(1);
    info->addLayout(buttons);
    txtDescription = new QPlainTextEdit(picControls);
    txtDescription->setReadOnly(true);
    txtDescription->setMaximumHeight(80);
    reg(txtDescription, "txtDescription", K::TextArea);
    info->addWidget(txtDescription, 1);
    auto* episodeRow = new QHBoxLayout;
    cmdFav1 = new QPushButton(QStringLiteral("Add Video to Favorites"), picControls);
    cmdFav1->setEnabled(false);
    reg(cmdFav1, "cmdFav1", K::BevelButton);
    cmdPlay = new QPushButton(QStringLiteral("Play"), picControls);
    if (const QImage icon = picture(v_1_07071()); !icon.isNull())
        cmdPlay->setIcon(QIcon(QPixmap::fromImage(icon)));
    reg(cmdPlay, "cmdPlay", K::PushButton);
    lblEpisode = new QLabel(picControls);
    lblEpisode->setTextFormat(Qt::PlainText);
    lblEpisode->setWordWrap(true);
    reg(lblEpisode, "lblEpisode", K::Label);
    episodeRow->addWidget(cmdFav1);
    episodeRow->addWidget(cmdPlay);
    episodeRow->addWidget(lblEpisode, 1);
    info->addLayout(episodeRow);
    pane->addLayout(info, 1);

    lstSource = new fw::ListBox(picControls, 1);
    lstSource->setHasHeading(true);
    lstSource->setFixedWidth(200);
    reg(lstSource, "lstSource", K::ListBox);
    pane->addWidget(lstSource);

    picMain = new QWidget(Splitter2);
    reg(picMain, "picMain", K::Other);
    auto* episodes = new QVBoxLayout(picMain);
    episodes->setContentsMargins(4, 4, 4, 4);
    auto* feedRow = new QHBoxLayout;
    lblCategory = new QLabel(QStringLiteral("Category:"), picMain);
    lblCategory->setTextFormat(Qt::PlainText);
    reg(lblCategory, "lblCategory", K::Label);
    cmbCat = new QComboBox(picMain);
    cmbCat->setMinimumWidth(180);
    reg(cmbCat, "cmbCat", K::ComboBox);
    lblAppSearch = new QLabel(QStringLiteral("Search:"), picMain);
    lblAppSearch->setTextFormat(Qt::PlainText);
    reg(lblAppSearch, "lblAppSearch", K::Label);
    txtAppSearch = new QLineEdit(picMain);
    reg(txtAppSearch, "txtAppSearch", K::TextField);
    cmdGoSearch = new QPushButton(QStringLiteral("Go"), picMain);
    reg(cmdGoSearch, "cmdGoSearch", K::PushButton);
    feedRow->addWidget(lblCategory);
    feedRow->addWidget(cmbCat);
    feedRow->addStretch(1);
    feedRow->addWidget(lblAppSearch);
    feedRow->addWidget(txtAppSearch);
    feedRow->addWidget(cmdGoSearch);
    episodes->addLayout(feedRow);
    lstCamShows = new fw::ListBox(picMain, 5);
    lstCamShows->setHasHeading(true);
    lstCamShows->setColumnWidths(QStringLiteral("120,48,20%,*,10%"));
    // An episode's name shows whole, up to half the list, before its description.
    lstCamShows->setColumnFitsTexts(2, 50);
    lstCamShows->setDefaultRowHeight(90);
    reg(lstCamShows, "lstCamShows", K::ListBox);
    episodes->addWidget(lstCamShows, 1);

    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    Splitter1->setStretchFactor(0, 2);
    Splitter1->setStretchFactor(1, 3);
    Splitter1->setSizes({440, 660});

    // Banner, shown only while it runs.
    imgBanner = new fw::Canvas(central);
    imgBanner->setFixedSize(468, 60);
    imgBanner->setVisible(false);
    reg(imgBanner, "imgBanner", K::Canvas);
    outer->addWidget(imgBanner, 0, Qt::AlignHCenter);

    // Status line.
    auto* statusRow = new QHBoxLayout;
    txtStatus = new StatusLine(central);
    txtStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // nor does the status
    reg(txtStatus, "txtStatus", K::Label);
    pbLoading = new QProgressBar(central);
    pbLoading->setMaximum(100);
    pbLoading->setValue(0);
    pbLoading->setTextVisible(false);
    pbLoading->setFixedWidth(200);
    pbLoading->setVisible(false);
    reg(pbLoading, "pbLoading", K::ProgressBar);
    statusRow->addWidget(txtStatus, 1);
    statusRow->addWidget(pbLoading);
    outer->addLayout(statusRow);

    // Timers and threads.
    timSearch = new fw::Timer(this, QStringLiteral("timSearch"));
    timSearch->setPeriod(250);
    timStart = new fw::Timer(this, QStringLiteral("timStart"));
    timStart->setPeriod(500);
    timBanner = new fw::Timer(this, QStringLiteral("timBanner"));
    timBanner->setPeriod(1000);
    for (fw::Timer* t : {timSearch, timStart, timBanner})
        registerControl(t, t->objectName(), K::Timer);
    threadLoad = new fw::Thread(this, QStringLiteral("threadLoad"));
    threadLoad->Priority = 7;
    threadLoadLoading = new fw::Thread(this, QStringLiteral("threadLoadLoading"));
    ThreadFeed = new fw::Thread(this, QStringLiteral("ThreadFeed"));
    ThreadFeed->Priority = 5;
    for (fw::Thread* t : {threadLoad, threadLoadLoading, ThreadFeed}) {
        t->setObjectName(t->name());
        registerControl(t, t->name(), K::Thread);
    }

    // Events.
    lstCams->Change = [this] { lstCams_Change(); };
    lstSource->Change = [this] { lstSource_Change(); };
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_TextChange(); });
    // Enter and Return both end in returnPressed.
    connect(txtSearch, &QLineEdit::returnPressed, this,
            [this] { txtSearch_KeyDown(QString(QChar(13))); });
    connect(cmdDelSearch, &QPushButton::clicked, this, [this] { cmdDelSearch_Action(); });
    connect(cmbCat, &QComboBox::currentIndexChanged, this, [this] { cmbCat_Change(); });
    connect(cmdGoSearch, &QPushButton::clicked, this, [this] { cmdGoSearch_Action(); });
    connect(txtAppSearch, &QLineEdit::returnPressed, this,
            [this] { txtAppSearch_KeyDown(QString(QChar(13))); });
    connect(cmdFav, &QPushButton::clicked, this, [this] { cmdFav_Action(); });
    connect(cmdReport, &QPushButton::clicked, this, [this] { cmdReport_Action(); });
    connect(cmdFav1, &QPushButton::clicked, this, [this] { cmdFav1_Action(); });
    connect(cmdPlay, &QPushButton::clicked, this, [this] { cmdPlay_Action(); });
    connect(Stars, &RatingStars::starPressed, this, [this](int n) { Stars_MouseDown(n); });
    lstCamShows->CellBackgroundPaint = [this](QPainter& g, const QSize& cell, int row, int col) {
        return lstCamShows_CellBackgroundPaint(g, cell, row, col);
    };
    lstCamShows->CellTextPaint = [this](QPainter& g, const QSize& cell, int row, int col, int x,
                                        int y) {
        return lstCamShows_CellTextPaint(g, cell, row, col, x, y);
    };
    lstCamShows->CellClick = [this](int row, int col, int x, int y) {
        return lstCamShows_CellClick(row, col, x, y);
    };
    timSearch->Action = [this] { timSearch_Action(); };
    timStart->Action = [this] { timStart_Action(); };
    threadLoad->Run = [this] { threadLoad_Run(); };
    threadLoadLoading->Run = [this] { threadLoadLoading_Run(); };
    ThreadFeed->Run = [this] { ThreadFeed_Run(); };
}

QString frmMain::adminMarkerFile() {
    return modUsefulFunctions::getApplicationData() + QLatin1Char('/') + modMarquel::mqProgName +
           QStringLiteral("/adminpass.txt");
}

void frmMain::openAdministration() {
    adminpass.clear();
    QFile marker(adminMarkerFile());
    bool shown = false;
    if (!modMarquel::mqProgName.isEmpty() && marker.exists() && marker.open(QIODevice::ReadOnly)) {
        adminpass = QString::fromUtf8(marker.readAll());
        shown = true;
    }
    // The layout takes the panel's height from the channel list.
    adminPanel->setVisible(shown);
}

void frmMain::Event_Open() {
    openAdministration();
    modMainForm::handleFormOpen(*this);

    // The build's edition decides two buttons.
    if (fw::equals(modMarquel::mqProgName, modMainForm::kOtherBuildName)) {
        tbMain->removeItem(QStringLiteral("tiRadio"));
        tbMain->removeItem(QStringLiteral("tiAdd"));
    }
    if (modMarquel::mqAppStore) tbMain->removeItem(QStringLiteral("tiAdd"));

    modLanguages::translateForm(this, QStringLiteral("FRMMAIN"));

    dbCreateDBTV(false);
    dbCreateDBTVUser(modPrefs::getPrefsData(QStringLiteral("currUser"), QStringLiteral("Default")));
    modMainForm::tellWhenProfileIsReadOnly(*this);

    enableAllButtons(false);
    QString loading = modLanguages::getCaption(QStringLiteral("FRMMAIN_LOADINGTITLE"));
    if (loading.isEmpty())
        loading = QStringLiteral("Displaying Featured and Favorite channels while the main "
                                 "channel list loads");
    setWindowTitle(modMarquel::mqProgramTitle + QStringLiteral(" - ") + loading);
    threadLoadLoading->Priority = 10;
    if (!threadLoadLoading->isRunning()) threadLoadLoading->Start();
    timStart->setMode(fw::Timer::Single);
}

void frmMain::Event_Close() { modProgramSpecific::eventFormUnload(); }

// --- Lists, panes and buttons ----------------------------------------------------------

void frmMain::initListColumns() {
    for (int c = 0; c < 9; ++c)
        lstCams->setHeading(c, modLanguages::getCaption(QStringLiteral("MSG_COL%1").arg(c + 1, 2, 10,
                                                                                      QLatin1Char('0'))));
    const char* const shows[] = {"MSG_COL13", "MSG_COL14", "MSG_COL01", "MSG_COL10", "MSG_COL12"};
    for (int c = 0; c < 5; ++c) lstCamShows->setHeading(c, modLanguages::getCaption(str(shows[c])));
    lstSource->setHeading(0, modLanguages::getCaption(QStringLiteral("MSG_COL11")));
    translateListTexts();
}

void frmMain::resetProgressBar(bool show) {
    pbLoading->setValue(0);
    pbLoading->setMaximum(0);
    pbLoading->setVisible(show);
}

void frmMain::toggleMainSearch(bool enable) {
    txtSearch->setEnabled(enable);
    cmdDelSearch->setEnabled(enable);
}

void frmMain::toggleChannelControls(bool show, const QString& name, const QString& episode,
                                    bool /*favourite*/, bool enableEpisodeButton, int myRating) {
    picControls->setVisible(show);
    if (show) {
        if (!name.isEmpty()) lblCamName->setText(name);
        lblEpisode->setText(episode);
        cmdFav1->setEnabled(enableEpisodeButton);
        Stars->setMyRating(myRating);
    } else {
        imgShow->setBackdrop(QImage());
        cmdReport->setText(modLanguages::getCaption(QStringLiteral("MSG_REPORT")));
        cmdReport->setEnabled(true);
        lblEpisode->setText(QString());
    }
    layoutPanes();
}

void frmMain::toggleFeedControls(bool show, const QString& description, bool offersSearch,
                                 bool offersCategories, const QString& categoryList,
                                 bool showSources) {
    picMain->setVisible(show);
    // Filling the box is no choice of the user: its change handler (which reloads the
    // episode list) stays out of it.
    const QSignalBlocker quiet(cmbCat);
    if (show) {
        if (offersCategories) cmbCat->clear();
        lblCategory->setVisible(offersCategories);
        cmbCat->setVisible(offersCategories);
        if (offersSearch) txtAppSearch->clear();
        lblAppSearch->setVisible(offersSearch);
        txtAppSearch->setVisible(offersSearch);
        cmdGoSearch->setVisible(offersSearch);
        if (offersCategories && fw::contains(categoryList, QStringLiteral(","))) {
            const QString first = modLanguages::getCaption(QStringLiteral("MSG_DEFAULT"));
            cmbCat->addItem(first);
            cmbCat->setCurrentText(first);
            for (const QString& entry : fw::split(categoryList, QStringLiteral(","))) {
                const qsizetype bar = fw::indexOf(entry, QStringLiteral("|"));
                if (bar >= 0) cmbCat->addItem(entry.left(bar));
            }
        }
        txtDescription->setPlainText(description);
        lstSource->setVisible(showSources);
    } else {
        cmbCat->clear();
        txtDescription->clear();
    }
    layoutPanes();
}

void frmMain::enableAllButtons(bool enable) {
    for (const char* name : kCommandButtons) tbMain->setItemEnabled(str(name), enable);
}

void frmMain::layoutPanes() {
    // With both panes hidden the channel list takes the whole width. Beside the panes it
    // keeps the columns it had and scrolls, rather than cutting every text short.
    const bool panes = !picControls->isHidden() || !picMain->isHidden();
    lstCams->setColumnWidthsHeld(panes);
    Splitter2->setVisible(panes);
}
