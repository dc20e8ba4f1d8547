#include "playback/frmHTMLViewer.h"

#include "mainwindow/frmMain.h"
#include "platform/HTMLViewer.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "playback/DirectoryNetwork.h"

#include <QPointer>

fw::WindowDesign frmHTMLViewer::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Untitled");
    d.width = 600;
    d.height = 400;
    d.minWidth = 64;
    d.minHeight = 64;
    d.maximizeButton = false;
    d.resizable = true;
    d.visible = false;
    return d;
}

frmHTMLViewer::frmHTMLViewer() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    fw::HTMLViewer::Options options;
    options.muted = true;
    options.ownProfile = true; // what the page leaves goes with this window
    // The page is one the directory names: it belongs to the directory's network.
    options.publicNetwork = playback::directoryPagesArePublic();
    HTMLViewer1 = new fw::HTMLViewer(options, central);
    HTMLViewer1->setGeometry(20, 14, 560, 357);
    HTMLViewer1->setVisible(false);
    registerControl(HTMLViewer1, QStringLiteral("HTMLViewer1"), fw::ControlKind::HTMLViewer);
    connect(HTMLViewer1, &fw::HTMLViewer::DocumentComplete, this,
            [this](const QString& url) { HTMLViewer1_DocumentComplete(url); });
    Timer1 = new fw::Timer(this, QStringLiteral("Timer1"));
    registerControl(Timer1, QStringLiteral("Timer1"), fw::ControlKind::Timer);
    Timer1->setPeriod(5000);
    Timer1->setMode(fw::Timer::Off);
    Timer1->Action = [this] { Timer1_Action(); };
}

void frmHTMLViewer::getHTMLViewerSource(std::function<void(const QString&)> done) {
    HTMLViewer1->requestDocumentSource([done](const QString& source) {
        done(source.isEmpty() ? QStringLiteral("ERROR") : source);
    });
}

void frmHTMLViewer::HTMLViewer1_DocumentComplete(const QString& url) {
    if (fw::equals(url, QStringLiteral("about:blank"))) return;
    QPointer<frmHTMLViewer> self(this);
    getHTMLViewerSource([self](const QString& source) {
        if (!self || !self->isOpenWindow()) return;
        if (!source.trimmed().isEmpty()) {
            frmMain::instance()->htmlViewerSource = source;
            self->HTMLViewer1->LoadURL(QStringLiteral("about:blank"));
        } else {
            self->Timer1->setMode(fw::Timer::Single);
        }
    });
}

void frmHTMLViewer::Timer1_Action() {
    QPointer<frmHTMLViewer> self(this);
    getHTMLViewerSource([self](const QString& source) {
        if (!self || !self->isOpenWindow()) return;
        frmMain::instance()->htmlViewerSource = source;
    });
}
