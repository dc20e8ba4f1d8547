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
    // The page belongs to its parent (the view, or the viewer), which deletes it.
    LockedPage(QWebEngineProfile* profile, QObject* parent, HTMLViewer* viewer)
        : QWebEnginePage(profile, parent), m_viewer(viewer) {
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
        // The engine shows a page text as a data: address; only the one LoadHTML asked
        // for is let through, never one that a page navigates to.
        if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
            if (isMainFrame && type == NavigationTypeTyped && m_viewer->takeHtmlLoad()) {
                m_viewer->takeProgramLoad();
                return true;
            }
            Q_EMIT m_viewer->NavigationRefused(url);
            return false;
        }
        if (!m_viewer->isNavigationAllowed(url)) {
            Q_EMIT m_viewer->NavigationRefused(url);
            return false;
        }
        const bool programLoad = isMainFrame && type == NavigationTypeTyped && m_viewer->takeProgramLoad();
        const bool samePage = isMainFrame && url.hasFragment() &&
                              url.adjusted(QUrl::RemoveFragment) ==
                                  m_viewer->url().adjusted(QUrl::RemoveFragment);
        if (m_viewer->options().linksToBrowser && isMainFrame && type == NavigationTypeLinkClicked &&
            !samePage && !url.isLocalFile() && url.scheme() != QLatin1String("about")) {
            Q_EMIT m_viewer->ExternalLinkClicked(url);
            return false;
        }
        if (m_viewer->options().programLoadsOnly && !programLoad && !samePage) {
            Q_EMIT m_viewer->NavigationRefused(url);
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
    // A blank goes out as "%20", as on the program's own download road.
    text.replace(QLatin1Char(' '), QLatin1String("%20"));
    const QUrl url(text, QUrl::StrictMode);
    if (!isNavigationAllowed(url) || url.isLocalFile()) return false;
    m_programLoadPending = true;
    m_view->load(url);
    return true;
}

bool HTMLViewer::LoadPage(const QString& filePath) {
    const QFileInfo info(filePath);
    if (!info.isFile()) return false;
    m_pageFile = QDir::cleanPath(info.absoluteFilePath());
    m_programLoadPending = true;
    m_view->load(QUrl::fromLocalFile(m_pageFile));
    return true;
}

void HTMLViewer::LoadHTML(const QString& html, const QString& baseAddress) {
    const QUrl base(baseAddress, QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                     !base.host().isEmpty();
    m_htmlPending = m_programLoadPending = true;
    m_view->setHtml(html, web ? base : QUrl());
}

bool HTMLViewer::takeHtmlLoad() {
    const bool pending = m_htmlPending;
    m_htmlPending = false;
    return pending;
}

bool HTMLViewer::takeProgramLoad() {
    const bool pending = m_programLoadPending;
    m_programLoadPending = false;
    return pending;
}

void HTMLViewer::requestDocumentSource(std::function<void(const QString&)> done) {
    const QUrl address = m_view->url();
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        QMetaObject::invokeMethod(this, [done] { done(QString()); }, Qt::QueuedConnection);
        return;
    }
    // toHtml() would give the document as scripts left it. The engine's source view shows
    // the main document's bytes as the engine receives them (from the profile's memory
    // cache when it still holds them, else fetched again with the same request), one
    // table cell per line, on a second page of the same locked profile; no script runs.
    auto* source = new LockedPage(sharedProfile(), this, this);
    source->setAudioMuted(true);
    connect(source, &QWebEnginePage::loadFinished, this, [source, done](bool) {
        source->runJavaScript(
            QStringLiteral("(function(){var c=document.querySelectorAll('td.line-content'),a=[];"
                           "for(var i=0;i<c.length;i++)a.push(c[i].textContent);"
                           "return a.join('\\n');})()"),
            QWebEngineScript::ApplicationWorld, [source, done](const QVariant& text) {
                done(text.toString());
                source->deleteLater();
            });
    });
    source->load(QUrl(QStringLiteral("view-source:") + address.toString(QUrl::FullyEncoded)));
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
