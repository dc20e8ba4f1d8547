#pragma once
// The HTML viewer control, on Qt WebEngine, locked down:
// - only http and https addresses are loaded or navigated to, plus "about:blank" and
//   the one local page file that the program itself handed to LoadPage; file:, data:,
//   javascript: and every other scheme are refused;
// - local pages run with local-file access and remote access for local content
//   switched off (a page the program wrote cannot read other files or reach into
//   other sites with scripts);
// - pop-up windows, downloads, full screen and permission requests (camera,
//   microphone, location, notifications, ...) are denied;
// - an option runs no script at all, and one mutes the page.
// - a page text that the program made (an embed page) can be shown with a web origin
//   of its own, a base address on the site of the player it holds: the page then loads
//   that remote player as any site's page would, while file access stays off;
// - the main document's source, as the engine received it (before scripts changed the
//   page), can be asked for.
// Profiles are off the record: nothing is written to disk. The viewers share one, but a
// page text the program made runs in a profile made for it alone, dropped when the
// viewer shows something else or goes, and a viewer can have a profile of its own for
// all its pages: no cookie, cache or storage passes between them.
// Every profile keeps the private network to itself: a page whose own address is not on
// this machine or a private network sends no request to such an address. A page is
// judged by its address, or by the name of its host where the hosts file gives it one;
// a viewer or a page text can be put on the public network whatever its address. The
// web engine's own checks judge the address it connects to (see prepareEngine); the
// request guard here judges addresses and hosts-file names, and WebSockets (which the
// engine leaves alone) by a lookup of the name.
//
// Running as root, Chromium's sandbox cannot start; it is switched off then, and only
// then (never for an ordinary user).

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QWebEngineView;
class QWebEnginePage;
class QWebEngineProfile;

namespace fw {

class HTMLViewer : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool runScripts = true;
        bool muted = false;
        // A click on a web link is not followed in the viewer but reported by
        // ExternalLinkClicked (for pages whose links belong in the user's browser).
        bool linksToBrowser = false;
        // Only the loads the program asks for: a page's own navigation (a refresh, a
        // form, a frame, a script) is refused; jumps within the page still pass.
        bool programLoadsOnly = false;
        // The viewer's pages run in an off-the-record profile of its own, dropped with
        // the viewer, instead of the one the viewers share.
        bool ownProfile = false;
        // A page's media start as the page asks, without a click in the page first (for
        // a player, whose page the user has just asked to play).
        bool mediaStartByThemselves = false;
        // The viewer's pages belong to the public network whatever their address (pages
        // rendered for a directory on the public network): they reach nothing on this
        // machine or a private network. They run in a profile of the viewer's own.
        bool publicNetwork = false;
        // A page text shown with LoadHTML fetches nothing from anywhere: what it shows
        // is all in the text (for a page of outside text shown as a document).
        bool pageTextFetchesNothing = false;
    };

    explicit HTMLViewer(QWidget* parent = nullptr);
    explicit HTMLViewer(const Options& options, QWidget* parent = nullptr);
    ~HTMLViewer() override;

    // Loads an address. An address without a scheme is taken as http; a blank in it
    // goes out as "%20". Returns false, loading nothing, when the address is refused.
    bool LoadURL(const QString& address);
    // Loads a page from a local file, which becomes the one local file this viewer may
    // show. Returns false, loading nothing, when the file does not exist.
    bool LoadPage(const QString& filePath);
    // Shows a page text that the program made, with `baseAddress` (http or https) as its
    // address and origin; another base is refused, and the page then gets an opaque
    // origin of its own. The text's relative addresses resolve against the base. The
    // page runs in a new off-the-record profile of its own. It belongs to the network of
    // its base's address, or with `publicNetwork` (or the viewer's option) to the public
    // network whatever its base. Jumps within the page pass. (The engine takes a text
    // without a web base as an address: at most about 2 MB.)
    void LoadHTML(const QString& html, const QString& baseAddress, bool publicNetwork = false);

    // The main document of the page shown now, as the engine receives it (scripts'
    // changes not included; the engine may fetch the address once more for it), handed
    // to `done` later on the GUI thread; "" when there is none (an empty document, or
    // no http/https page). The viewer must outlive the call, else `done` is not called.
    void requestDocumentSource(std::function<void(const QString&)> done);

    // The Edit menu commands.
    void EditClear();
    void EditCopy();
    void EditCut();
    void EditPaste();
    void EditSelectAll();

    // The address shown now.
    QUrl url() const;
    // Whether the viewer would go to that address.
    bool isNavigationAllowed(const QUrl& url) const;

    const Options& options() const { return m_options; }
    QWebEngineView* view() const { return m_view; }
    QWebEnginePage* page() const;

    // Whether the page is one of this viewer's (its own, its page text's, a source reading).
    bool ownsPage(const QWebEnginePage* page) const;
    // For the viewer's page: true once, for the page load that LoadHTML started...
    bool takeHtmlLoad();
    // ...and for the load that LoadURL, LoadPage or LoadHTML started.
    bool takeProgramLoad();

    // Turns the sandbox off when running as root, and has the engine refuse pages on
    // the public network their requests to this machine or a private network, judged by
    // the address it connects to: a plain http page outright (frames and workers too), a
    // secure page unless the target agrees in a preflight. Called by every viewer before
    // the engine starts; what it sets holds for the program's run.
    static void prepareEngine();
    // Whether every page text (LoadHTML) belongs to the public network: the engine then
    // refuses page texts, which have no address of their own, the same requests. Set
    // before prepareEngine first runs; off until then.
    static void setPageTextsPublic(bool on);

    // Whether a host name or address is this machine or a private network, as far as
    // it can be told at once (fw::isPrivateNetworkHost): an address in the loopback,
    // private, shared or link-local ranges or the unspecified one, "localhost" and the
    // names below it, or a name the hosts file gives such an address. Other names count
    // as public here; the engine judges where they lead.
    static bool isPrivateNetworkHost(const QString& host);

Q_SIGNALS:
    // A document has finished loading, with its address.
    void DocumentComplete(const QString& url);
    // A web link was clicked in a viewer whose links go to the browser.
    void ExternalLinkClicked(const QUrl& url);
    // The viewer refused to go to that address (a page's link or script, or a load
    // past LoadURL and LoadPage); the page shown stays.
    void NavigationRefused(const QUrl& url);

private:
    void setUp();
    // A page of this viewer's in that profile, set up as the options say.
    QWebEnginePage* makePage(QWebEngineProfile* profile, QObject* parent);
    // Shows the viewer's own page again, dropping a page text's page and profile.
    void showOwnPage();
    void dropTextPage();

    Options m_options;
    QWebEngineView* m_view = nullptr;
    QWebEngineProfile* m_profile = nullptr; // of the viewer's own pages
    QWebEngineProfile* m_ownProfile = nullptr; // made for this viewer (ownProfile)
    QWebEnginePage* m_ownPage = nullptr;
    QWebEnginePage* m_textPage = nullptr; // the page of LoadHTML's text, in...
    QWebEngineProfile* m_textProfile = nullptr; // ...a profile made for it
    QString m_pageFile; // the local page file allowed, absolute and clean
    bool m_htmlPending = false; // LoadHTML's own page load is under way
    bool m_programLoadPending = false; // a load the program asked for is under way
};

} // namespace fw
