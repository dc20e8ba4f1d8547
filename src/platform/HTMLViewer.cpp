#include "platform/HTMLViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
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
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <unistd.h>

namespace fw {

namespace {

// Keeps the private network to itself: a request for an address on this machine or a
// private network passes only when the page that sends it is there too, or when the
// program itself asked for the page (a main-frame load that no page started).
class PrivateNetworkGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!HTMLViewer::isPrivateNetworkHost(info.requestUrl().host())) return;
        QUrl page = info.initiator();
        if (page.isEmpty()) {
            if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
            page = info.firstPartyUrl();
        }
        if (!HTMLViewer::isPrivateNetworkHost(page.host())) info.block(true);
    }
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

PrivateNetworkGuard* privateNetworkGuard() {
    static QPointer<PrivateNetworkGuard> guard;
    if (!guard) guard = new PrivateNetworkGuard(QCoreApplication::instance());
    return guard;
}

// Off the record (no cookies, cache or history on disk), downloads cancelled, the
// private network guarded.
void setUpProfile(QWebEngineProfile* profile) {
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(privateNetworkGuard());
    QObject::connect(profile, &QWebEngineProfile::downloadRequested,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });
}

// The profile the viewers share.
QWebEngineProfile* sharedProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance()); // no name: off the record
        setUpProfile(profile);
    }
    return profile;
}

QWebEngineProfile* newProfile() {
    auto* profile = new QWebEngineProfile; // no name: off the record
    setUpProfile(profile);
    return profile;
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
}

bool HTMLViewer::isPrivateNetworkHost(const QString& host) {
    QString name = host.toLower();
    if (name.endsWith(QLatin1Char('.'))) name.chop(1);
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    if (name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost")))
        return true;
    const QHostAddress address(name);
    if (address.isNull()) return false;
    static const char* const kRanges[] = {
        "0.0.0.0/8", "10.0.0.0/8", "100.64.0.0/10", "127.0.0.0/8", "169.254.0.0/16",
        "172.16.0.0/12", "192.168.0.0/16", "198.18.0.0/15", // IPv4
        "::/128", "::1/128", "fc00::/7", "fe80::/10",       // IPv6
    };
    bool v4 = false;
    const quint32 inV4 = address.toIPv4Address(&v4); // also an IPv4 address in IPv6
    const QHostAddress judged = v4 ? QHostAddress(inV4) : address;
    for (const char* range : kRanges) {
        const auto subnet = QHostAddress::parseSubnet(QLatin1String(range));
        if (judged.isInSubnet(subnet)) return true;
    }
    return false;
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
    if (m_options.ownProfile) m_profile = m_ownProfile = newProfile();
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

void HTMLViewer::LoadHTML(const QString& html, const QString& baseAddress) {
    const QUrl base(baseAddress, QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                     !base.host().isEmpty();
    // A new page in a new profile: what the last page text kept is dropped with it.
    QWebEngineProfile* profile = newProfile();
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
