#include "localisation/frmLangs.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "core/ResourceItems.h"
#include "startup/frmStartup.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "help/modLanguagesHelp.h"
#include "localisation/modLanguages.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"

namespace {

const QString kFormKey = QStringLiteral("FRMLANGS");
const QString kStartup = QStringLiteral("Startup");

// A picture well: the picture drawn centred, unscaled.
class PictureWell : public QWidget {
public:
    using QWidget::QWidget;
    void setPicture(ResourceItems::Picture picture) {
        m_picture = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_picture || m_picture->isNull()) return;
        QPainter painter(this);
        const QSize size = m_picture->size();
        painter.drawImage(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                          *m_picture);
    }

private:
    ResourceItems::Picture m_picture;
};

QPushButton* hiddenButton(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setVisible(false);
    return button;
}

} // namespace

frmLangs::frmLangs() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    auto* banner = new PictureWell(central);
    banner->setGeometry(0, 0, 501, 73);
    banner->setPicture(programbanner());
    imgBanner = banner;
    registerControl(imgBanner, QStringLiteral("imgBanner"), fw::ControlKind::ImageWell);

    txtProgramName = new QLabel(QStringLiteral("Untitled"), imgBanner);
    txtProgramName->setTextFormat(Qt::PlainText);
    txtProgramName->setGeometry(20, 0, 461, 73);
    txtProgramName->setAttribute(Qt::WA_TranslucentBackground);
    txtProgramName->setAutoFillBackground(false);
    QFont nameFont = txtProgramName->font();
    nameFont.setPointSize(20);
    txtProgramName->setFont(nameFont);
    registerControl(txtProgramName, QStringLiteral("txtProgramName"), fw::ControlKind::Label);

    lblLanguage = new QLabel(QStringLiteral("Language:"), central);
    lblLanguage->setTextFormat(Qt::PlainText);
    lblLanguage->setGeometry(20, 85, 81, 20);
    lblLanguage->setAlignment(Qt::AlignCenter);
    registerControl(lblLanguage, QStringLiteral("lblLanguage"), fw::ControlKind::Label);

    cmbLang = new QComboBox(central);
    cmbLang->setEditable(true);
    cmbLang->setCompleter(nullptr);
    cmbLang->setInsertPolicy(QComboBox::NoInsert);
    cmbLang->setGeometry(113, 85, 195, 20);
    registerControl(cmbLang, QStringLiteral("cmbLang"), fw::ControlKind::ComboBox);

    lblSource = new QLabel(QStringLiteral("Translation Source: Human"), central);
    lblSource->setTextFormat(Qt::PlainText);
    lblSource->setGeometry(113, 110, 195, 20);
    registerControl(lblSource, QStringLiteral("lblSource"), fw::ControlKind::Label);

    cmdOK = new QPushButton(QStringLiteral("OK"), central);
    cmdOK->setGeometry(320, 83, 161, 22);
    cmdOK->setAutoDefault(false);
    cmdOK->setDefault(false);
    registerControl(cmdOK, QStringLiteral("cmdOK"), fw::ControlKind::PushButton);

    PushButton1 = hiddenButton(central, QStringLiteral("Make File"), QRect(0, 128, 89, 22));
    registerControl(PushButton1, QStringLiteral("PushButton1"), fw::ControlKind::PushButton);
    cmdUpdates = hiddenButton(central, QStringLiteral("Check for updates"), QRect(334, 229, 161, 22));
    registerControl(cmdUpdates, QStringLiteral("cmdUpdates"), fw::ControlKind::PushButton);
    PushButton2 = hiddenButton(central, QStringLiteral("List Langs"), QRect(20, 173, 141, 22));
    registerControl(PushButton2, QStringLiteral("PushButton2"), fw::ControlKind::PushButton);
    cmdTrans = hiddenButton(central, QStringLiteral("Add a translation"), QRect(334, 184, 161, 22));
    registerControl(cmdTrans, QStringLiteral("cmdTrans"), fw::ControlKind::PushButton);

    // Keyboard focus: the list, then OK, then the (hidden) maintenance buttons.
    setTabOrder(cmbLang, cmdOK);
    setTabOrder(cmdOK, PushButton1);
    setTabOrder(PushButton1, cmdUpdates);
    setTabOrder(cmdUpdates, PushButton2);
    setTabOrder(PushButton2, cmdTrans);
    cmbLang->setFocus();

    // Only a pick from the list (or Return on a listed name) counts as a pick: neither
    // typing nor the text that Open sets switches the language.
    connect(cmbLang, &QComboBox::activated, this, [this](int) { cmbLang_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Action(); });
    connect(cmdUpdates, &QPushButton::clicked, this, [this] { cmdUpdates_Action(); });
    connect(cmdTrans, &QPushButton::clicked, this, [this] { cmdTrans_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

fw::WindowDesign frmLangs::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Languages");
    d.width = 501;
    d.height = 150;
    d.placement = fw::WindowPlacement::MainScreenCentered;
    d.frame = fw::WindowFrame::Document;
    d.closeButton = true;
    d.minimizeButton = true;
    d.maximizeButton = false;
    d.resizable = true;
    d.minWidth = 64;
    d.minHeight = 64;
    return d;
}

void frmLangs::Event_Open() {
    PushButton1->setVisible(false);
    PushButton2->setVisible(false);

    modUsefulFunctions::AdjustButtons(this);
    {
        const QSignalBlocker block(cmbLang);
        cmbLang->clear();
        cmbLang->addItems(modLanguages::aLangList);
        cmbLang->setCurrentIndex(cmbLang->findText(modLanguages::strLang, Qt::MatchFixedString));
        cmbLang->setEditText(modLanguages::strLang);
    }
    m_shown = modLanguages::strLang;
    showTranslationSource();
    modLanguages::translateForm(this, kFormKey);
    txtProgramName->setText(modMarquel::mqProgName);

    if (modMarquel::mqAppStore) {
        cmdUpdates->setVisible(false);
        cmdTrans->setVisible(false);
        PushButton1->setVisible(false);
        PushButton2->setVisible(false);
    }
}

void frmLangs::showTranslationSource() {
    const QString& source = modLanguages::langTransSource;
    QString key = QStringLiteral("MSG_UNKNOWN");
    if (fw::equals(source, QStringLiteral("Computer"))) key = QStringLiteral("MSG_COMPUTER");
    else if (fw::equals(source, QStringLiteral("Human"))) key = QStringLiteral("MSG_HUMAN");
    lblSource->setText(modLanguages::getCaption(QStringLiteral("MSG_TRANSSOURCE")) +
                       QStringLiteral(": ") + modLanguages::getCaption(key));
    // A longer translation widens the line to the right, where the window is free.
    const int need = lblSource->fontMetrics().horizontalAdvance(lblSource->text()) + 4;
    const int room = windowDesign().width - 20 - lblSource->x();
    lblSource->resize(qBound(195, need, room), lblSource->height());
}

void frmLangs::cmbLang_Change() {
    QPointer<frmLangs> self(this);
    auto text = [this] { return cmbLang->currentText(); };

    if (text().isEmpty()) return;
    // May ask the user and download; the window may be closed meanwhile.
    const bool installed =
        fw::equals(text(), modLanguages::kDefaultLanguage) || modLanguages::installLanguage(text());
    if (!self) return;
    if (!installed) {
        // A download that did not come whole, or came without the language picked, is no
        // pick: the chooser shows the language in effect again, so that OK stores the
        // language that is shown.
        {
            const QSignalBlocker block(cmbLang);
            cmbLang->setCurrentIndex(cmbLang->findText(m_shown, Qt::MatchFixedString));
            cmbLang->setEditText(m_shown);
        }
        fw::MsgBox(modLanguages::getCaption(QStringLiteral("MSG_UPDATEFAILED")));
        return;
    }
    m_shown = text();

    modLanguages::LoadLang(text());
    modLanguages::LoadHelp(text());
    modLanguages::translateForm(this, kFormKey);
    showTranslationSource();

    const QString& caller = modLanguages::frmCallingName;
    if (!caller.isEmpty() && !fw::equals(caller, kStartup) && modLanguages::frmCalling)
        modLanguages::translateForm(modLanguages::frmCalling.data(), caller);
}

void frmLangs::cmdOK_Action() {
    const QString chosen = cmbLang->currentText();
    modPrefs::savePrefsData(QStringLiteral("Language"), chosen);
    modLanguages::strLang = chosen;
    modPrefs::savePrefsData(QStringLiteral("ChoseLang"), QStringLiteral("True"));
    if (fw::equals(modLanguages::frmCallingName, kStartup)) {
        modLanguages::frmCallingName.clear();
        // Shows the next start-up window before the chooser goes.
        frmStartup::instance()->doOpen();
        // The routing came back to this chooser (the choice was not taken): it stays
        // open as the start-up step rather than leave no window on the screen.
        if (fw::equals(modLanguages::frmCallingName, kStartup)) return;
    }
    modLanguages::frmCallingName.clear();
    Close();
}

bool frmLangs::closesFromKeyboard() const {
    return !fw::equals(modLanguages::frmCallingName, kStartup);
}

void frmLangs::Event_Close() {
    // Closed by its close box while it is the start-up step: the start-up cannot go on
    // without a choice, and no other window of the program is shown, so the program
    // ends rather than run on invisibly. Nothing is stored; the next start asks again.
    const bool startupStep = fw::equals(modLanguages::frmCallingName, kStartup);
    modLanguages::frmCallingName.clear();
    if (startupStep) fw::Application::quit();
}
