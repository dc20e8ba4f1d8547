#include "mainwindow/modMainForm.h"

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "localisation/frmLangs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modBanner.h"
#include "mainwindow/modIcons.h"
#include "platform/App.h"
#include "platform/Canvas.h"
#include "platform/HTMLViewer.h"
#include "platform/SegmentedControl.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/ToolBar.h"
#include "web/frmProxy.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace modMainForm {

namespace {

// Makes sure the list ends with a "," (so that its last piece is the empty one).
void endWithComma(QString& list) {
    if (!list.contains(QLatin1Char(','))) list += QLatin1Char(',');
    if (!list.endsWith(QLatin1Char(','))) list += QLatin1Char(',');
}

// The HTML viewer that holds the focus, or null: the focus sits on the web engine's own
// widget inside the viewer.
fw::HTMLViewer* focusedViewer(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* viewer = qobject_cast<fw::HTMLViewer*>(w)) return viewer;
    return nullptr;
}

// Runs an Edit menu command on the focused text control or HTML viewer.
void editCommand(const QString& item) {
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    if (fw::HTMLViewer* viewer = focusedViewer(w)) {
        static const struct {
            const char* item;
            void (fw::HTMLViewer::*command)();
        } viewerCommands[] = {{"EditClear", &fw::HTMLViewer::EditClear},
                              {"EditCopy", &fw::HTMLViewer::EditCopy},
                              {"EditCut", &fw::HTMLViewer::EditCut},
                              {"EditPaste", &fw::HTMLViewer::EditPaste},
                              {"EditSelectAll", &fw::HTMLViewer::EditSelectAll}};
        for (const auto& c : viewerCommands)
            if (fw::equals(item, QLatin1String(c.item))) (viewer->*c.command)();
        return;
    }
    static const struct {
        const char* item;
        const char* slot;
    } commands[] = {{"EditUndo", "undo"},   {"EditCut", "cut"},     {"EditCopy", "copy"},
                    {"EditPaste", "paste"}, {"EditClear", ""},      {"EditSelectAll", "selectAll"}};
    for (const auto& c : commands) {
        if (!fw::equals(item, QLatin1String(c.item))) continue;
        if (fw::equals(item, QStringLiteral("EditClear"))) {
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                if (!line->isReadOnly()) line->del();
                return;
            }
            if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
                if (!plain->isReadOnly()) plain->textCursor().removeSelectedText();
                return;
            }
            if (auto* rich = qobject_cast<QTextEdit*>(w)) {
                if (!rich->isReadOnly()) rich->textCursor().removeSelectedText();
                return;
            }
        }
        if (!*c.slot) return;
        const QByteArray signature = QByteArray(c.slot) + "()";
        if (w->metaObject()->indexOfMethod(signature.constData()) >= 0)
            QMetaObject::invokeMethod(w, c.slot);
        return;
    }
}

} // namespace

bool openInBrowser(const QString& address) {
    if (address.isEmpty()) return false;
    const QUrl url(address);
    // Only web pages go to the browser: an address built from a language file's text
    // must not become a local file or another program's scheme.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    if (openUrlHook) return openUrlHook(url);
    return QDesktopServices::openUrl(url);
}

bool openFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (openUrlHook) return openUrlHook(url);
    return QDesktopServices::openUrl(url);
}

void handleFormOpen(frmMain& w) {
    initMainForm(w);
    modDoMarquel::doCustomChanges();
}

void initMainForm(frmMain& w) {
    using namespace modMarquel;
    w.setWindowTitle(mqProgramTitle.isEmpty() ? mqProgName : mqProgramTitle);

    if (mqWebsiteCaption.isEmpty())
        w.tbMain->removeItem(QStringLiteral("tbWebsite"));
    else
        w.tbMain->setItemCaption(QStringLiteral("tbWebsite"), mqWebsiteCaption);

    if (!mqSecondaryWebsites.isEmpty() && !mqSecondaryURLs.isEmpty()) {
        endWithComma(mqSecondaryWebsites);
        endWithComma(mqSecondaryURLs);
        mqAWebCaptions = fw::split(mqSecondaryWebsites, QStringLiteral(","));
        mqAWebUrls = fw::split(mqSecondaryURLs, QStringLiteral(","));
        const ResourceItems::Picture icon = v_1_03081();
        for (int i = 0; i + 1 < mqAWebCaptions.size(); ++i)
            w.tbMain->appendButton(QStringLiteral("tbWebsite") + QString::number(i),
                                   mqAWebCaptions.at(i).trimmed(), icon ? *icon : QImage());
    }

    modIcons::applyIconOverrides(w.tbMain, MenuBar1());

    if (!mqBannerFull) mqBanner = false;
    if (mqBanner) modBanner::getBannerData();
    if (mqBanner) w.imgBanner->setVisible(modBanner::startBanner(*w.imgBanner, *w.timBanner));
}

void handleTbMainClickGlobal(const QString& itemName) {
    using namespace modMarquel;
    if (fw::equals(itemName, QStringLiteral("tbWebsite"))) {
        if (mqWebsiteURL.isEmpty()) return;
        openInBrowser(mqWebsiteURL + modLanguages::googleLangString());
        return;
    }
    for (int i = 0; i <= 5; ++i) {
        if (!fw::equals(itemName, QStringLiteral("tbWebsite") + QString::number(i))) continue;
        if (i < mqAWebUrls.size() && !mqAWebUrls.at(i).isEmpty())
            openInBrowser(mqAWebUrls.at(i) + modLanguages::googleLangString());
        return;
    }
}

void handleMenuGlobal(const QString& itemName) {
    if (fw::equals(itemName, QStringLiteral("mnuChangeLanguages"))) {
        modLanguages::frmCalling = frmMain::instance();
        modLanguages::frmCallingName = QStringLiteral("FRMMAIN");
        if (frmLangs* w = frmLangs::instance()) w->Show();
    } else if (fw::equals(itemName, QStringLiteral("mnuProxy"))) {
        if (frmProxy* w = frmProxy::instance()) w->Show();
    }
}

void handleMenuBarItem(const QString& itemName) {
    if (fw::equals(itemName, QStringLiteral("FileQuit"))) {
        fw::Application::quit();
        return;
    }
    if (fw::startsWith(itemName, QStringLiteral("Edit"))) {
        editCommand(itemName);
        return;
    }
    if (fw::equals(itemName, QStringLiteral("mnuViewHelp"))) {
        if (frmMain* w = frmMain::instance()) w->showHelpWindow();
        return;
    }
    if (fw::equals(itemName, QStringLiteral("mnuAboutThis"))) {
        if (frmMain* w = frmMain::instance()) w->showAboutWindow();
        return;
    }
    handleMenuGlobal(itemName);
    modProgramSpecific::handleMenu(itemName);
}

} // namespace modMainForm

namespace modProgramSpecific {

void handleTbMainClick(const QString& itemName) {
    static const struct {
        const char* item;
        const char* group;
    } groups[] = {{"tiAll", ""},           {"tiTV", "TV"},       {"tiRadio", "Radio"},
                  {"tiStreams", "Stream"}, {"tiVideo", "Video"}, {"tiFavorites", "Favorites"},
                  {"tiFeatured", "Featured"}, {"tiApps", "App"}};
    frmMain* w = frmMain::instance();
    if (!w) return;
    for (const auto& g : groups) {
        if (!fw::equals(itemName, QLatin1String(g.item))) continue;
        const QString group = QString::fromLatin1(g.group);
        showGroup(itemName, group);
        w->loadCams(QString(), group);
        return;
    }
    if (fw::equals(itemName, QStringLiteral("tiHome"))) {
        w->txtSearch->setVisible(false);
        w->cmdDelSearch->setVisible(false);
        w->bHome = true;
        if (w->threadLoadLoading->isRunning()) w->threadLoadLoading->Kill();
        w->threadLoadLoading->Start();
    } else if (fw::equals(itemName, QStringLiteral("tiUpdate"))) {
        w->UpdateNow();
    } else if (fw::equals(itemName, QStringLiteral("tiSettings"))) {
        w->showSetupWindow();
    } else if (fw::equals(itemName, QStringLiteral("tiAdd"))) {
        w->showAddWindow();
    }
}

void showGroup(const QString& itemName, const QString& group) {
    frmMain* w = frmMain::instance();
    if (!w) return;
    w->bHome = false;
    w->sCat = group;
    w->SC1->setVisible(fw::equals(itemName, QStringLiteral("tiAll")) ||
                       fw::equals(itemName, QStringLiteral("tiTV")));
    w->txtSearch->setVisible(true);
    w->cmdDelSearch->setVisible(true);
}

void handleMenu(const QString& itemName) {
    static const struct {
        const char* item;
        const char* address;
    } pages[] = {
        {"mnuQuicktime", "https://www.apple.com/quicktime/download/"},
        {"mnuWMP", "https://www.microsoft.com/windows/windowsmedia/player/default.aspx"},
        {"mnuFlash", "https://www.adobe.com/products/flashplayer/"},
        {"mnuFlip", "https://www.microsoft.com/windows/windowsmedia/player/wmcomponents.mspx"},
    };
    for (const auto& p : pages) {
        if (fw::equals(itemName, QLatin1String(p.item))) {
            modMainForm::openInBrowser(QString::fromLatin1(p.address));
            return;
        }
    }
    if (fw::equals(itemName, QStringLiteral("mnuSetup"))) {
        if (frmMain* w = frmMain::instance()) w->showSetupWindow();
    }
}

void eventFormUnload() { fw::Application::quit(); }

} // namespace modProgramSpecific
