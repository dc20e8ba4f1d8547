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
// Every viewer shares one off-the-record profile: nothing is written to disk.
//
// Running as root, Chromium's sandbox cannot start; it is switched off then, and only
// then (never for an ordinary user).

#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;
class QWebEnginePage;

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
    };

    explicit HTMLViewer(QWidget* parent = nullptr);
    explicit HTMLViewer(const Options& options, QWidget* parent = nullptr);
    ~HTMLViewer() override;

    // Loads an address. An address without a scheme is taken as http. Returns false,
    // loading nothing, when the address is refused.
    bool LoadURL(const QString& address);
    // Loads a page from a local file, which becomes the one local file this viewer may
    // show. Returns false, loading nothing, when the file does not exist.
    bool LoadPage(const QString& filePath);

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

    // Turns the sandbox off when running as root; called by every viewer before its
    // engine starts.
    static void prepareEngine();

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

    Options m_options;
    QWebEngineView* m_view = nullptr;
    QString m_pageFile; // the local page file allowed, absolute and clean
};

} // namespace fw
