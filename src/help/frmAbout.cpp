#include "help/frmAbout.h"

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "mainwindow/CloseButton.h"
#include "mainwindow/modMainForm.h"
#include "platform/App.h"
#include "platform/Canvas.h"

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace {

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

fw::Canvas* makeSymbol(QWidget* parent, const QRect& geometry) {
    auto* canvas = new fw::Canvas(parent);
    canvas->setGeometry(geometry);
    canvas->setFocusPolicy(Qt::NoFocus);
    if (const ResourceItems::Picture picture = SymbolInformation()) canvas->setBackdrop(*picture);
    return canvas;
}

} // namespace

frmAbout::frmAbout() {
    auto* content = new QWidget(this);
    setCentralWidget(content);
    using K = fw::ControlKind;

    imgBanner = new QLabel(content);
    imgBanner->setGeometry(0, 0, 501, 73);
    if (const ResourceItems::Picture picture = programbanner())
        imgBanner->setPixmap(QPixmap::fromImage(*picture));
    registerControl(imgBanner, QStringLiteral("imgBanner"), K::ImageWell);

    txtProgramName = makeLabel(imgBanner, QStringLiteral("Untitled"), QRect(20, 0, 461, 73));
    txtProgramName->setAttribute(Qt::WA_TranslucentBackground);
    QFont big = txtProgramName->font();
    big.setPointSize(20);
    big.setBold(false);
    txtProgramName->setFont(big);
    registerControl(txtProgramName, QStringLiteral("txtProgramName"), K::Label);

    lblVersion = makeLabel(content, QStringLiteral("Version:"), QRect(38, 79, 58, 18));
    registerControl(lblVersion, QStringLiteral("lblVersion"), K::Label);
    lblWebsite = makeLabel(content, QStringLiteral("Website:"), QRect(38, 138, 86, 18));
    registerControl(lblWebsite, QStringLiteral("lblWebsite"), K::Label);
    lblOwner = makeLabel(content, QStringLiteral("Owner:"), QRect(38, 109, 86, 18));
    registerControl(lblOwner, QStringLiteral("lblOwner"), K::Label);
    txtVersion = makeLabel(content, QStringLiteral("Untitled"), QRect(136, 80, 345, 16));
    registerControl(txtVersion, QStringLiteral("txtVersion"), K::Label);
    txtOwner = makeLabel(content, QStringLiteral("Untitled"), QRect(136, 110, 345, 16));
    registerControl(txtOwner, QStringLiteral("txtOwner"), K::Label);
    txtWebsite = makeLabel(content, QStringLiteral("Untitled"), QRect(136, 139, 345, 16));
    QPalette link = txtWebsite->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    txtWebsite->setPalette(link);
    QFont underlined = txtWebsite->font();
    underlined.setUnderline(true);
    txtWebsite->setFont(underlined);
    txtWebsite->setCursor(Qt::PointingHandCursor);
    txtWebsite->installEventFilter(this);
    registerControl(txtWebsite, QStringLiteral("txtWebsite"), K::Label);

    Canvas1 = makeSymbol(content, QRect(10, 79, 16, 16));
    registerControl(Canvas1, QStringLiteral("Canvas1"), K::Canvas);
    Canvas2 = makeSymbol(content, QRect(10, 108, 16, 16));
    registerControl(Canvas2, QStringLiteral("Canvas2"), K::Canvas);
    Canvas3 = makeSymbol(content, QRect(10, 138, 16, 16));
    registerControl(Canvas3, QStringLiteral("Canvas3"), K::Canvas);

    // The captions' design widths fit English; a longer translation gets the room up to
    // the values' column rather than being cut.
    for (QLabel* caption : {lblVersion, lblOwner, lblWebsite}) caption->resize(96, 18);

    // Below the rows, at the design's bottom right corner.
    cmdClose = modMainForm::makeCloseButton(this, content);
    const QSize button = cmdClose->sizeHint().expandedTo(QSize(88, 28));
    cmdClose->setGeometry(501 - 20 - button.width(), 232 - 16 - button.height(), button.width(),
                          button.height());
}

fw::WindowDesign frmAbout::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("About");
    d.width = 501;
    d.height = 232;
    d.minWidth = 501;
    d.minHeight = 232;
    d.placement = fw::WindowPlacement::MainScreenCentered;
    d.frame = fw::WindowFrame::Document;
    d.closeButton = true;
    d.minimizeButton = false;
    d.maximizeButton = false;
    d.resizable = true;
    d.visible = true;
    return d;
}

void frmAbout::Event_Open() {
    setWindowTitle(modMarquel::mqProgName);
    txtVersion->setText(QString::number(fw::Application::MajorVersion()) + QLatin1Char('.') +
                        QString::number(fw::Application::MinorVersion()));
    txtOwner->setText(modMarquel::mqCompany);
    txtWebsite->setText(modMarquel::mqWebsiteCaption);
    txtProgramName->setText(modMarquel::mqProgName);
    modUsefulFunctions::AdjustButtons(this);
    modLanguages::translateForm(this, QStringLiteral("FRMABOUT"));
}

bool frmAbout::txtWebsite_MouseDown(int, int) {
    modMainForm::openInBrowser(modMarquel::mqWebsiteURL + modLanguages::googleLangString());
    return false;
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtWebsite && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint at = press->position().toPoint();
        return txtWebsite_MouseDown(at.x(), at.y());
    }
    return fw::Window::eventFilter(watched, event);
}
