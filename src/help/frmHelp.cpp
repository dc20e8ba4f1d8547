#include "help/frmHelp.h"

#include "startup/App.h"
#include "core/ResourceItems.h"
#include "help/modLanguagesHelp.h"
#include "localisation/modLanguages.h"
#include "mainwindow/modMainForm.h"
#include "platform/HTMLViewer.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"

#include <QApplication>
#include <QFileInfo>

frmHelp::frmHelp() {
    fw::HTMLViewer::Options options;
    options.runScripts = false;
    options.linksToBrowser = true;
    // The help page is the one page shown: nothing in it may lead elsewhere.
    options.programLoadsOnly = true;
    options.pageTextFetchesNothing = true; // the page is outside text: no picture, no beacon
    HTMLViewer1 = new fw::HTMLViewer(options, this);
    HTMLViewer1->setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(HTMLViewer1); // fills the window at every size
    registerControl(HTMLViewer1, QStringLiteral("HTMLViewer1"), fw::ControlKind::HTMLViewer);
    connect(HTMLViewer1, &fw::HTMLViewer::ExternalLinkClicked, this,
            [](const QUrl& url) { modMainForm::openInBrowser(url.toString()); });
}

fw::WindowDesign frmHelp::windowDesign() {
    fw::WindowDesign d;
    d.title = QStringLiteral("Help");
    d.width = 600;
    d.height = 400;
    d.minWidth = 600;
    d.minHeight = 400;
    d.placement = fw::WindowPlacement::MainScreenCentered;
    d.frame = fw::WindowFrame::Document;
    d.resizable = true;
    d.visible = true;
    d.menuBar = MenuBarEmpty();
    return d;
}

void frmHelp::Event_Open() {
    using namespace modLanguages;
    const auto translateAndShow = [this] {
        translateForm(this, QStringLiteral("FRMHELP"));
        openHelpFile();
    };
    if (!Localization().isEmpty()) {
        LoadHelpLocalNew(strLang);
        translateAndShow();
    } else if (QFileInfo::exists(programFile(kHelpFile))) {
        LoadHelp(strLang);
        translateAndShow();
    } else if (!fw::equals(strLang, kDefaultLanguage)) {
        if (!fw::MsgBoxOkCancel(getCaption(QStringLiteral("MSG_HELPDL")))) return;
        // The download holds the window for up to its time-out: say that it is busy.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool fetched = DownloadLanguageHelp();
        QApplication::restoreOverrideCursor();
        if (!fetched) return;
        LoadHelp(strLang);
        translateAndShow();
    } else {
        LoadHelpLocal();
        openHelpFile();
    }
}

void frmHelp::openHelpFile() {
    // From memory: a page file would need a folder that takes writes.
    HTMLViewer1->LoadHTML(modLanguages::strHelpFile, QString());
}
