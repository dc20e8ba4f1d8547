#include "addcontent/frmAdd.h"

#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "platform/Text.h"
#include "playback/modTV_playback.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent, bool rightAligned = true) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (rightAligned) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(100);
    return label;
}

QLabel* heading(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent, false);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLineEdit* field(const QString& cue, QWidget* parent) {
    auto* f = new QLineEdit(parent);
    f->setPlaceholderText(cue);
    f->setMinimumWidth(352);
    return f;
}

QPushButton* button(const QString& caption, int width, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setMinimumWidth(width);
    return b;
}

// The playback flags that each channel type plays with.
struct TypeFlags {
    bool video, web, embed;
};
constexpr TypeFlags kTypeFlags[] = {
    {false, true, false}, // webpage with embedded video
    {true, false, false}, // streaming video
    {true, false, false}, // streaming audio
    {false, true, true},  // an embed tag
    {true, false, false}, // a video file
};

} // namespace

frmAdd::frmAdd() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    // Suggest Content.
    StaticText2 = heading(QStringLiteral("Suggest Content"), central);
    GroupBox1 = new QGroupBox(QStringLiteral("Content Description"), central);
    lblName1 = plainLabel(QStringLiteral("URL:"), GroupBox1);
    txtURLSend = new QLineEdit(GroupBox1);
    lblName11 = plainLabel(QStringLiteral("Description:"), GroupBox1);
    taDesc = new QPlainTextEdit(GroupBox1);
    taDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    taDesc->setFixedHeight(49);
    cmdSend = button(QStringLiteral("Send"), 80, GroupBox1);
    cmdSend->setEnabled(false);
    auto* suggestGrid = new QGridLayout(GroupBox1);
    suggestGrid->addWidget(lblName1, 0, 0);
    suggestGrid->addWidget(txtURLSend, 0, 1);
    suggestGrid->addWidget(lblName11, 1, 0, Qt::AlignTop);
    suggestGrid->addWidget(taDesc, 1, 1);
    suggestGrid->addWidget(cmdSend, 2, 1, Qt::AlignRight);
    suggestGrid->setColumnStretch(1, 1);

    // Add content directly: the channel type...
    StaticText1 = heading(QStringLiteral("Add content directly"), central);
    frmStep = {new QGroupBox(QStringLiteral("Channel Type"), central),
               new QGroupBox(QStringLiteral("Channel Description"), central)};
    const char* types[] = {"Webpage with embedded video", "Streaming video ", "Streaming Audio",
                           "An embed tag (<object>, <video>)", "A video file (WMV, MOV, MP4)"};
    auto* typeGroup = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        auto* rb = new QRadioButton(fw::escapeMnemonic(QString::fromUtf8(types[i])), frmStep[0]);
        rbObject << rb;
        typeGroup->addButton(rb, i);
    }
    auto* typeLayout = new QVBoxLayout(frmStep[0]);
    // The video file stands above the embed tag.
    for (int i : {0, 1, 2, 4, 3})
        typeLayout->addWidget(rbObject[i]);
    typeLayout->addStretch(1);

    // ...and its description.
    QGroupBox* step1 = frmStep[1];
    lblName = plainLabel(QStringLiteral("Name:"), step1);
    txtName = field(QStringLiteral("My Channel Name"), step1);
    lblURL = plainLabel(QStringLiteral("URL:"), step1);
    txtURL = field(QStringLiteral("http://www.example.com/videos/my-show.html"), step1);
    lblCats = plainLabel(QStringLiteral("Categories:"), step1);
    txtCats = field(QStringLiteral("Entertainment Sports Action Adventure"), step1);
    lblDescr = plainLabel(QStringLiteral("Description:"), step1);
    txtDescr = field(QStringLiteral("This is a great show about stuff I like"), step1);
    lblLangs = plainLabel(QStringLiteral("Languages:"), step1);
    txtLangs = field(QStringLiteral("English French Spanish"), step1);
    lblImage = plainLabel(QStringLiteral("Image URL:"), step1);
    txtImage = field(QStringLiteral("http://www.example.com/images/my-show.jpg"), step1);
    auto* descGrid = new QGridLayout(step1);
    const QList<QPair<QLabel*, QLineEdit*>> rows = {{lblName, txtName},   {lblURL, txtURL},
                                                    {lblCats, txtCats},   {lblDescr, txtDescr},
                                                    {lblLangs, txtLangs}, {lblImage, txtImage}};
    for (int r = 0; r < rows.size(); ++r) {
        descGrid->addWidget(rows[r].first, r, 0);
        descGrid->addWidget(rows[r].second, r, 1);
    }
    descGrid->setRowStretch(int(rows.size()), 1);
    step1->setEnabled(false);

    cmdCancel = button(QStringLiteral("Cancel"), 80, central);
    cmdRevert = button(QStringLiteral("Revert"), 80, central);
    cmdTest = button(QStringLiteral("Test First"), 160, central);
    cmdSave = button(QStringLiteral("Save"), 80, central);
    cmdTest->setEnabled(false);
    cmdSave->setEnabled(false);

    auto* steps = new QHBoxLayout;
    steps->addWidget(frmStep[0], 471);
    steps->addWidget(frmStep[1], 488);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdRevert);
    buttons->addStretch(1);
    buttons->addWidget(cmdTest);
    buttons->addWidget(cmdSave);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->addWidget(StaticText2);
    layout->addWidget(GroupBox1);
    layout->addWidget(StaticText1);
    layout->addLayout(steps, 1);
    layout->addLayout(buttons);

    using K = fw::ControlKind;
    auto reg = [this](QObject* c, const char* name, K kind, int index = -1) {
        registerControl(c, QString::fromLatin1(name), kind, index);
    };
    reg(StaticText2, "StaticText2", K::Label);
    reg(GroupBox1, "GroupBox1", K::GroupBox);
    reg(lblName1, "lblName1", K::Label);
    reg(txtURLSend, "txtURLSend", K::TextField);
    reg(lblName11, "lblName11", K::Label);
    reg(taDesc, "taDesc", K::TextArea);
    reg(cmdSend, "cmdSend", K::PushButton);
    reg(StaticText1, "StaticText1", K::Label);
    reg(frmStep[0], "frmStep", K::GroupBox, 0);
    reg(frmStep[1], "frmStep", K::GroupBox, 1);
    for (int i = 0; i < rbObject.size(); ++i)
        reg(rbObject[i], "rbObject", K::RadioButton, i);
    reg(lblName, "lblName", K::Label);
    reg(txtName, "txtName", K::TextField);
    reg(lblURL, "lblURL", K::Label);
    reg(txtURL, "txtURL", K::TextField);
    reg(lblCats, "lblCats", K::Label);
    reg(txtCats, "txtCats", K::TextField);
    reg(lblDescr, "lblDescr", K::Label);
    reg(txtDescr, "txtDescr", K::TextField);
    reg(lblLangs, "lblLangs", K::Label);
    reg(txtLangs, "txtLangs", K::TextField);
    reg(lblImage, "lblImage", K::Label);
    reg(txtImage, "txtImage", K::TextField);
    reg(cmdCancel, "cmdCancel", K::PushButton);
    reg(cmdRevert, "cmdRevert", K::PushButton);
    reg(cmdTest, "cmdTest", K::PushButton);
    reg(cmdSave, "cmdSave", K::PushButton);

    // The checks run on the user's edits (typing, pasting), not on texts set by code.
    connect(typeGroup, &QButtonGroup::idClicked, this, [this](int id) { rbObject_Action(id); });
    for (QLineEdit* f : {txtName, txtURL, txtCats, txtDescr, txtLangs, txtImage})
        connect(f, &QLineEdit::textEdited, this, [this] { checkEnable(); });
    connect(txtURLSend, &QLineEdit::textEdited, this, [this] { checkEnable1(); });
    connect(taDesc, &QPlainTextEdit::textChanged, this, [this] { checkEnable1(); });
    connect(cmdTest, &QPushButton::clicked, this, [this] { cmdTest_Action(); });
    connect(cmdRevert, &QPushButton::clicked, this, [this] { cmdRevert_Action(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Action(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Action(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Action(); });
}

fw::WindowDesign frmAdd::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Add Content");
    d.width = 1022;
    d.height = 519;
    d.minWidth = 1022;
    d.minHeight = 519;
    d.resizable = true;
    d.frame = fw::WindowFrame::Document;
    d.placement = fw::WindowPlacement::MainScreenCentered;
    d.closeButton = true;
    d.minimizeButton = true;
    d.maximizeButton = false;
    d.visible = false; // its caller shows it
    return d;
}

void frmAdd::Event_Open() {
    modUsefulFunctions::AdjustButtons(this);
    modLanguages::translateForm(this, QStringLiteral("FRMADD"));
    // A longer translation makes the window larger instead of cutting its texts.
    resize(size().expandedTo(centralWidget()->minimumSizeHint()));
}

int frmAdd::chosenType() const {
    for (int i = 0; i < rbObject.size(); ++i)
        if (rbObject[i]->isChecked()) return i;
    return -1;
}

void frmAdd::rbObject_Action(int index) {
    if (index >= 0) frmStep[1]->setEnabled(true);
    checkEnable();
}

void frmAdd::checkEnable() {
    cmdSave->setEnabled(false);
    const bool filled = !txtName->text().isEmpty() && !txtURL->text().isEmpty() &&
                        !txtDescr->text().isEmpty() && !txtLangs->text().isEmpty() &&
                        !txtCats->text().isEmpty();
    // While a test plays, Test First stays off so that a second one cannot start.
    if (filled && !m_testing) cmdTest->setEnabled(true);
}

void frmAdd::checkEnable1() {
    cmdSend->setEnabled(false);
    if (!taDesc->toPlainText().isEmpty() && !txtURLSend->text().isEmpty()) cmdSend->setEnabled(true);
}

void frmAdd::cmdTest_Action() {
    if (m_testing) return;
    auto feed = std::make_shared<clsFeed>();
    const int type = chosenType();
    if (type >= 0) {
        feed->Video = kTypeFlags[type].video;
        feed->Web = kTypeFlags[type].web;
        feed->Embed = kTypeFlags[type].embed;
    }
    feed->Name = txtName->text();
    feed->URL = fw::replaceAll(txtURL->text(), QStringLiteral(" "), QStringLiteral("%20"));
    tempFeed = feed;

    // Playing may pump events: the window can be reverted or closed meanwhile.
    QPointer<frmAdd> alive(this);
    const int reverts = m_reverts;
    m_testing = true;
    cmdTest->setEnabled(false);
    if (launchFeedForTesting) launchFeedForTesting(feed);
    else modTV::launchFeed(feed);
    if (!alive) return;
    m_testing = false;
    if (m_reverts != reverts) return; // reverted while playing: the window starts over
    cmdTest->setEnabled(true);
    cmdSave->setEnabled(true);
}

void frmAdd::cmdRevert_Action() { Revert(); }

void frmAdd::cmdCancel_Action() { Close(); }

void frmAdd::Revert() {
    ++m_reverts;
    for (QLineEdit* f : {txtCats, txtDescr, txtImage, txtLangs, txtName, txtURL})
        f->clear();
    // The radios form one group, which keeps one of them on: it lets go while they
    // are turned off.
    QButtonGroup* group = rbObject[0]->group();
    if (group) group->setExclusive(false);
    for (QRadioButton* rb : rbObject)
        rb->setChecked(false);
    if (group) group->setExclusive(true);
    frmStep[1]->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdTest->setEnabled(false);
    txtURLSend->clear();
    cmdSend->setEnabled(false);
    taDesc->clear();
}
