#include "startup/frmAgreement.h"

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "platform/App.h"
#include "startup/frmStartup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
// The design size; the text area keeps its margins to the window's edges.
constexpr int kDesignWidth = 541;
constexpr int kDesignHeight = 417;
const QRect kEulaRect(20, 99, 501, 225);
} // namespace

frmAgreement::frmAgreement() {
    auto* content = new QWidget(this);
    setCentralWidget(content);

    cmdNext = new QPushButton(QStringLiteral("Next"), content);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setGeometry(420, 368, 101, 29);
    cmdNext->setEnabled(false);
    cmdNext->setAutoDefault(false);
    cmdNext->setDefault(false);
    registerControl(cmdNext, QStringLiteral("cmdNext"), fw::ControlKind::PushButton);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), content);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(20, 368, 101, 29);
    cmdCancel->setAutoDefault(false);
    cmdCancel->setDefault(false);
    registerControl(cmdCancel, QStringLiteral("cmdCancel"), fw::ControlKind::PushButton);

    imgBanner = new QLabel(content);
    imgBanner->setObjectName(QStringLiteral("imgBanner"));
    imgBanner->setGeometry(20, 14, 501, 73);
    imgBanner->setAlignment(Qt::AlignCenter);
    if (const ResourceItems::Picture picture = programbanner())
        imgBanner->setPixmap(QPixmap::fromImage(*picture));
    registerControl(imgBanner, QStringLiteral("imgBanner"), fw::ControlKind::ImageWell);

    // Lies on the banner picture: placed relative to it.
    txtAgree = new QLabel(imgBanner);
    txtAgree->setObjectName(QStringLiteral("txtAgree"));
    txtAgree->setGeometry(31 - 20, 20 - 14, 461, 61);
    txtAgree->setTextFormat(Qt::PlainText);
    txtAgree->setText(QStringLiteral("User Agreement"));
    txtAgree->setWordWrap(false);
    txtAgree->setAttribute(Qt::WA_TranslucentBackground);
    txtAgree->setAutoFillBackground(false);
    {
        QPalette p = txtAgree->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        txtAgree->setPalette(p);
        QFont f = txtAgree->font();
        f.setPointSize(20);
        txtAgree->setFont(f);
    }
    registerControl(txtAgree, QStringLiteral("txtAgree"), fw::ControlKind::Label);

    txtEULA = new QPlainTextEdit(content);
    txtEULA->setObjectName(QStringLiteral("txtEULA"));
    txtEULA->setGeometry(kEulaRect);
    txtEULA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtEULA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEULA->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtEULA->setReadOnly(false);
    {
        QPalette p = txtEULA->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        txtEULA->setPalette(p);
    }
    registerControl(txtEULA, QStringLiteral("txtEULA"), fw::ControlKind::TextArea);

    chkUser = new QCheckBox(QStringLiteral("I agree to the User Agreement"), content);
    chkUser->setObjectName(QStringLiteral("chkUser"));
    chkUser->setGeometry(20, 336, 501, 20);
    chkUser->setChecked(false);
    registerControl(chkUser, QStringLiteral("chkUser"), fw::ControlKind::CheckBox);

    for (QWidget* w : {static_cast<QWidget*>(imgBanner), static_cast<QWidget*>(txtAgree)})
        w->setFocusPolicy(Qt::NoFocus);
    setTabOrder(txtEULA, chkUser);
    setTabOrder(chkUser, cmdCancel);
    setTabOrder(cmdCancel, cmdNext);
    txtEULA->setFocus();

    connect(chkUser, &QCheckBox::toggled, this, [this] { chkUser_Action(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Action(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Action(); });
}

fw::WindowDesign frmAgreement::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Untitled");
    d.width = kDesignWidth;
    d.height = kDesignHeight;
    d.placement = fw::WindowPlacement::MainScreenCentered;
    d.frame = fw::WindowFrame::Document;
    d.visible = true;
    d.resizable = true;
    d.minWidth = 64;
    d.minHeight = 64;
    d.closeButton = true;
    d.minimizeButton = true;
    d.maximizeButton = false;
    return d;
}

void frmAgreement::Event_Open() {
    modUsefulFunctions::AdjustButtons(this);
    modLanguages::translateForm(this, QStringLiteral("FRMAGREEMENT"));
    txtEULA->setPlainText(installagreement());
    setWindowTitle(modMarquel::mqProgName);
}

void frmAgreement::resizeEvent(QResizeEvent* event) {
    fw::Window::resizeEvent(event);
    // Only the text area follows the window's edges.
    const int width = kEulaRect.width() + (this->width() - kDesignWidth);
    const int height = kEulaRect.height() + (this->height() - kDesignHeight);
    txtEULA->setGeometry(kEulaRect.left(), kEulaRect.top(), qMax(0, width), qMax(0, height));
}

void frmAgreement::chkUser_Action() { cmdNext->setEnabled(chkUser->isChecked()); }

void frmAgreement::cmdNext_Action() {
    modPrefs::savePrefsData(QStringLiteral("UserAgreement2"), QStringLiteral("True"));
    if (frmStartup* router = frmStartup::instance()) router->doOpen();
    // When the acceptance could not be stored the routing comes back to this window;
    // it then stays open rather than leaving the program without a visible window.
    if (modPrefs::getPrefsData(QStringLiteral("UserAgreement2"), QString()).isEmpty()) return;
    if (frmAgreement* self = frmAgreement::existing()) {
        self->m_leavingByNext = true;
        self->Close();
    }
}

void frmAgreement::cmdCancel_Action() { fw::Application::quit(); }

void frmAgreement::Event_Close() {
    if (!m_leavingByNext) cmdCancel_Action();
}
