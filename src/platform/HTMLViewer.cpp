#include "platform/HTMLViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace fw {

namespace {

// The profile of every viewer: off the record (no cookies, cache or history on disk),
// downloads cancelled.
QWebEngineProfile* sharedProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance()); // no name: off the record
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        QObject::connect(profile, &QWebEngineProfile::downloadRequested,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
    }
    return profile;
}

class LockedPage : public QWebEnginePage {
public:
    // The page belongs to the view, which deletes it.
    LockedPage(QWebEngineProfile* profile, QWebEngineView* view, HTMLViewer* viewer)
        : QWebEnginePage(profile, view), m_viewer(viewer) {
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                    setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::fullScreenRequested, this,
                [](QWebEngineFullScreenRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
                [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!m_viewer->isNavigationAllowed(url)) {
            Q_EMIT m_viewer->NavigationRefused(url);
            return false;
        }
        if (m_viewer->options().linksToBrowser && isMainFrame && type == NavigationTypeLinkClicked &&
            !url.isLocalFile() && url.scheme() != QLatin1String("about")) {
            Q_EMIT m_viewer->ExternalLinkClicked(url);
            return false;
        }
        return true;
    }
    // Pop-ups: no new window is ever made.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    HTMLViewer* m_viewer;
};

} // namespace

void HTMLViewer::prepareEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    // Chromium refuses to run as root with its sandbox on.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

HTMLViewer::HTMLViewer(QWidget* parent) : QWidget(parent) { setUp(); }

HTMLViewer::HTMLViewer(const Options& options, QWidget* parent)
    : QWidget(parent), m_options(options) {
    setUp();
}

HTMLViewer::~HTMLViewer() = default;

void HTMLViewer::setUp() {
    prepareEngine();
    m_view = new QWebEngineView(this);
    auto* page = new LockedPage(sharedProfile(), m_view, this);
    QWebEngineSettings* s = page->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, m_options.runScripts);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    s->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    // The program writes its pages as UTF-8.
    s->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    page->setAudioMuted(m_options.muted);
    m_view->setPage(page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok) Q_EMIT DocumentComplete(m_view->url().toString());
    });
}

QWebEnginePage* HTMLViewer::page() const { return m_view ? m_view->page() : nullptr; }

bool HTMLViewer::isNavigationAllowed(const QUrl& url) const {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("about"))
        return url.path().compare(QLatin1String("blank"), Qt::CaseInsensitive) == 0;
    if (scheme == QLatin1String("file") && !m_pageFile.isEmpty() && url.host().isEmpty())
        return QDir::cleanPath(url.toLocalFile()) == m_pageFile;
    return false;
}

bool HTMLViewer::LoadURL(const QString& address) {
    QString text = address.trimmed();
    if (!text.contains(QLatin1String(":"))) text.prepend(QLatin1String("http://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!isNavigationAllowed(url) || url.isLocalFile()) return false;
    m_view->load(url);
    return true;
}

bool HTMLViewer::LoadPage(const QString& filePath) {
    const QFileInfo info(filePath);
    if (!info.isFile()) return false;
    m_pageFile = QDir::cleanPath(info.absoluteFilePath());
    m_view->load(QUrl::fromLocalFile(m_pageFile));
    return true;
}

void HTMLViewer::EditClear() {
    // Deletes the selection of an editable part of the page; scripts of the page are
    // not needed (this runs in the application's own script world).
    page()->runJavaScript(QStringLiteral("document.execCommand('delete')"),
                          QWebEngineScript::ApplicationWorld);
}
void HTMLViewer::EditCopy() { page()->triggerAction(QWebEnginePage::Copy); }
void HTMLViewer::EditCut() { page()->triggerAction(QWebEnginePage::Cut); }
void HTMLViewer::EditPaste() { page()->triggerAction(QWebEnginePage::Paste); }
void HTMLViewer::EditSelectAll() { page()->triggerAction(QWebEnginePage::SelectAll); }

QUrl HTMLViewer::url() const { return m_view->url(); }

} // namespace fw
