#include "updates/frmUpdate.h"

#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* label(const QString& text, Qt::Alignment align, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

frmUpdate::frmUpdate() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment left = Qt::AlignLeft;

    lblDownload = label(QStringLiteral("Downloading and applying updates.  Please be patient."),
                        left, central);
    lblDownload->setWordWrap(true);
    lblDL = label(QStringLiteral("Downloaded bytes:"), right, central);
    lblChannels = label(QStringLiteral("Channels:"), right, central);
    lblFeeds = label(QStringLiteral("Feeds:"), right, central);
    lblOther = label(QStringLiteral("Other:"), right, central);
    txtDL = label(QStringLiteral("0"), left, central);
    txtChannels = label(QStringLiteral("0"), left, central);
    txtFeeds = label(QStringLiteral("0"), left, central);
    txtOther = label(QStringLiteral("0"), left, central);
    lblSuccess = label(QStringLiteral("Updates successful!  You may now close this window."),
                       left, central);
    lblSuccess->setWordWrap(true);
    lblSuccess->setVisible(false);
    lblFailure = label(QString(), left, central);
    lblFailure->setWordWrap(true);
    lblFailure->setVisible(false);
    cmdClose = new QPushButton(QStringLiteral("Cancel"), central);
    cmdClose->setAutoDefault(false);
    cmdClose->setDefault(false);
    cmdClose->setMinimumWidth(96);

    auto* counters = new QGridLayout;
    counters->setHorizontalSpacing(12);
    counters->setColumnMinimumWidth(0, 134);
    counters->setColumnMinimumWidth(1, 100);
    counters->setColumnStretch(1, 1);
    QLabel* const rows[][2] = {
        {lblDL, txtDL}, {lblChannels, txtChannels}, {lblFeeds, txtFeeds}, {lblOther, txtOther}};
    for (int r = 0; r < 4; ++r) {
        counters->addWidget(rows[r][0], r, 0);
        counters->addWidget(rows[r][1], r, 1);
    }
    auto* button = new QHBoxLayout;
    button->addSpacing(146);
    button->addWidget(cmdClose);
    button->addStretch(1);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addWidget(lblDownload);
    layout->addLayout(counters);
    layout->addWidget(lblSuccess);
    layout->addWidget(lblFailure);
    layout->addStretch(1);
    layout->addLayout(button);

    using K = fw::ControlKind;
    const struct {
        QObject* control;
        const char* name;
        K kind;
    } controls[] = {{lblDownload, "lblDownload", K::Label}, {lblDL, "lblDL", K::Label},
                    {lblChannels, "lblChannels", K::Label}, {lblFeeds, "lblFeeds", K::Label},
                    {lblOther, "lblOther", K::Label},       {txtDL, "txtDL", K::Label},
                    {txtChannels, "txtChannels", K::Label}, {txtFeeds, "txtFeeds", K::Label},
                    {txtOther, "txtOther", K::Label},       {lblSuccess, "lblSuccess", K::Label},
                    {cmdClose, "cmdClose", K::PushButton}};
    for (const auto& c : controls) {
        c.control->setObjectName(QLatin1String(c.name));
        registerControl(c.control, QLatin1String(c.name), c.kind);
    }
    lblFailure->setObjectName(QStringLiteral("lblFailure"));
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Action(); });
}

fw::WindowDesign frmUpdate::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Update");
    d.width = 428;
    d.height = 238;
    d.minWidth = 428;
    d.minHeight = 238;
    d.placement = fw::WindowPlacement::Default;
    d.frame = fw::WindowFrame::Document;
    d.closeButton = true;
    d.minimizeButton = true;
    d.maximizeButton = false;
    d.resizable = true;
    return d;
}

void frmUpdate::Event_Open() {
    modUsefulFunctions::AdjustButtons(this);
    modLanguages::translateForm(this, QStringLiteral("frmUpdate"));
}

void frmUpdate::cmdClose_Action() {
    if (frmMain* main = frmMain::existing()) main->bCancelUpdate = true;
    Close();
}

void frmUpdate::showFailure(const QString& text) {
    // The window says one thing: no longer to be patient once the update has failed.
    lblDownload->setVisible(false);
    lblSuccess->setVisible(false);
    lblFailure->setText(text);
    lblFailure->setVisible(true);
}
