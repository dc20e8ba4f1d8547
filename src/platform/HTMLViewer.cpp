#include "platform/HTMLViewer.h"

#include "platform/PrivateNetwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <unistd.h>

namespace fw {

namespace {

// Keeps the private network to itself: a request for this machine or a private network
// passes only when the page that sends it is there too, or when the program itself asked
// for the page (a main-frame load that no page started). The pages of a public guard
// all count as off the private network, whatever their address.
class PrivateNetworkGuard : public QWebEngineUrlRequestInterceptor {
public:
    PrivateNetworkGuard(bool publicPages, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), m_publicPages(publicPages) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString host = info.requestUrl().host();
        if (host.isEmpty()) return;
        // The engine checks where the other requests of a page off the private network
        // connect; a WebSocket it lets through, so its name is looked up here.
        const bool webSocket =
            info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeWebSocket;
        if (!webSocket && !isPrivateNetworkHost(host)) return;
        QUrl page = info.initiator();
        if (page.isEmpty()) {
            if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
            page = info.firstPartyUrl();
        }
        if (!m_publicPages && isPrivateNetworkHost(page.host())) return;
        // A name whose lookup is under way is refused: the page's next try is judged on
        // the answer.
        if (webSocket && lookedUpReach(host) == NameReach::Public) return;
        info.block(true);
    }

private:
    const bool m_publicPages;
};

// For a page text that fetches nothing: every request it would send is refused.
class RefuseEveryRequest : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.requestUrl().scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
            info.block(true);
    }
};

PrivateNetworkGuard* privateNetworkGuard(bool publicPages) {
    static QPointer<PrivateNetworkGuard> guards[2];
    QPointer<PrivateNetworkGuard>& guard = guards[publicPages ? 1 : 0];
    if (!guard) guard = new PrivateNetworkGuard(publicPages, QCoreApplication::instance());
    return guard;
}

// Off the record (no cookies, cache or history on disk), downloads cancelled, the
// private network guarded.
void setUpProfile(QWebEngineProfile* profile, bool publicPages) {
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(privateNetworkGuard(publicPages));
    QObject::connect(profile, &QWebEngineProfile::downloadRequested,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });
}

// The profile the viewers share.
QWebEngineProfile* sharedProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance()); // no name: off the record
        setUpProfile(profile, false);
    }
    return profile;
}

QWebEngineProfile* newProfile(bool publicPages) {
    auto* profile = new QWebEngineProfile; // no name: off the record
    setUpProfile(profile, publicPages);
    return profile;
}

bool g_pageTextsPublic = false;

// The engine's own private-network checks, added to those the flags already enable.
QByteArray withPrivateNetworkChecks(const QByteArray& flags) {
    QStringList features = {
        // a plain http page off the private network is refused its requests there...
        QStringLiteral("BlockInsecurePrivateNetworkRequests"),
        // ...its frames' and its workers' too...
        QStringLiteral("BlockInsecurePrivateNetworkRequestsForNavigations"),
        QStringLiteral("PrivateNetworkAccessForWorkers"),
        // ...and a secure page's unless the target agrees in a preflight
        QStringLiteral("PrivateNetworkAccessSendPreflights"),
        QStringLiteral("PrivateNetworkAccessRespectPreflightResults"),
    };
    // A page text's address is unknown to the engine, which lets it through unless told.
    if (g_pageTextsPublic)
        features << QStringLiteral("BlockInsecurePrivateNetworkRequestsFromUnknown");
    QString text = QString::fromLocal8Bit(flags);
    static const QRegularExpression enable(QStringLiteral("(^|\\s)--enable-features=(\\S*)"));
    const QRegularExpressionMatch m = enable.match(text);
    if (m.hasMatch()) {
        // One list: the engine takes the last of two.
        const QString given = m.captured(2);
        text.insert(m.capturedEnd(2), (given.isEmpty() ? QString() : QStringLiteral(",")) +
                                          features.join(QLatin1Char(',')));
    } else {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += QStringLiteral("--enable-features=") + features.join(QLatin1Char(','));
    }
    return text.toLocal8Bit();
}

class LockedPage : public QWebEnginePage {
public:
    // The page belongs to its parent (the view, or the viewer), or to the viewer's care
    // (a page text's page), which deletes it before its profile.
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
        // A page left behind by its viewer goes nowhere while it waits to be deleted.
        if (!m_viewer || !m_viewer->ownsPage(this)) return false;
        // The engine shows a page text as a data: address; only the one LoadHTML asked
        // for is let through, never one that a page navigates to.
        if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
            if (isMainFrame && type == NavigationTypeTyped && m_viewer->takeHtmlLoad()) {
                m_viewer->takeProgramLoad();
                return true;
            }
            // A jump within the page shown (its table of contents) stays on it.
            if (isMainFrame && url.hasFragment() &&
                url.adjusted(QUrl::RemoveFragment) == m_viewer->url().adjusted(QUrl::RemoveFragment))
                return true;
            Q_EMIT m_viewer->NavigationRefused(url);
            return false;
        }
        if (!m_viewer->isNavigationAllowed(url)) {
            Q_EMIT m_viewer->NavigationRefused(url);
            return false;
        }
        const bool programLoad =
            isMainFrame && type == NavigationTypeTyped && m_viewer->takeProgramLoad();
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
    QPointer<HTMLViewer> m_viewer;
};

} // namespace

void HTMLViewer::prepareEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    // Chromium refuses to run as root with its sandbox on.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            withPrivateNetworkChecks(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
}

void HTMLViewer::setPageTextsPublic(bool on) {
    g_pageTextsPublic = on;
}

bool HTMLViewer::isPrivateNetworkHost(const QString& host) {
    return fw::isPrivateNetworkHost(host);
}

HTMLViewer::HTMLViewer(QWidget* parent) : QWidget(parent) { setUp(); }

HTMLViewer::HTMLViewer(const Options& options, QWidget* parent)
    : QWidget(parent), m_options(options) {
    setUp();
}

HTMLViewer::~HTMLViewer() {
    // Pages go before the profiles they run in.
    delete m_view; // and the viewer's own page with it
    m_view = nullptr;
    qDeleteAll(findChildren<QWebEnginePage*>(Qt::FindDirectChildrenOnly)); // source readings
    delete m_textPage;
    delete m_textProfile;
    delete m_ownProfile;
}

QWebEnginePage* HTMLViewer::makePage(QWebEngineProfile* profile, QObject* parent) {
    auto* page = new LockedPage(profile, parent, this);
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
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture,
                    !m_options.mediaStartByThemselves);
    // The program writes its pages as UTF-8.
    s->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    page->setAudioMuted(m_options.muted);
    return page;
}

void HTMLViewer::setUp() {
    prepareEngine();
    m_view = new QWebEngineView(this);
    if (m_options.ownProfile || m_options.publicNetwork)
        m_profile = m_ownProfile = newProfile(m_options.publicNetwork);
    else m_profile = sharedProfile();
    m_ownPage = makePage(m_profile, m_view);
    m_view->setPage(m_ownPage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok) Q_EMIT DocumentComplete(m_view->url().toString());
    });
}

bool HTMLViewer::ownsPage(const QWebEnginePage* page) const {
    return page && (page == m_ownPage || page == m_textPage || page->parent() == this);
}

void HTMLViewer::showOwnPage() {
    if (m_view->page() != m_ownPage) m_view->setPage(m_ownPage);
    dropTextPage();
}

void HTMLViewer::dropTextPage() {
    if (!m_textPage) return;
    // Deleted once the event loop is back (a handler of the page may be running), and
    // its profile after it.
    QWebEngineProfile* profile = m_textProfile;
    connect(m_textPage, &QObject::destroyed, profile, [profile] { delete profile; });
    m_textPage->triggerAction(QWebEnginePage::Stop);
    m_textPage->deleteLater();
    m_textPage = nullptr;
    m_textProfile = nullptr;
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
    showOwnPage();
    m_programLoadPending = true;
    m_view->load(url);
    return true;
}

bool HTMLViewer::LoadPage(const QString& filePath) {
    const QFileInfo info(filePath);
    if (!info.isFile()) return false;
    m_pageFile = QDir::cleanPath(info.absoluteFilePath());
    showOwnPage();
    m_programLoadPending = true;
    m_view->load(QUrl::fromLocalFile(m_pageFile));
    return true;
}

void HTMLViewer::LoadHTML(const QString& html, const QString& baseAddress, bool publicNetwork) {
    const QUrl base(baseAddress, QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                     !base.host().isEmpty();
    // A new page in a new profile: what the last page text kept is dropped with it.
    QWebEngineProfile* profile = newProfile(publicNetwork || m_options.publicNetwork);
    if (m_options.pageTextFetchesNothing) profile->setUrlRequestInterceptor(new RefuseEveryRequest(profile));
    QWebEnginePage* page = makePage(profile, nullptr);
    m_view->setPage(page);
    dropTextPage();
    m_textPage = page;
    m_textProfile = profile;
    m_htmlPending = m_programLoadPending = true;
    page->setHtml(html, web ? base : QUrl());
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
    auto* source = new LockedPage(page()->profile(), this, this);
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
