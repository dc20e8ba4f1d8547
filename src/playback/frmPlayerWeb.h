#pragma once
// The web-player window: an HTML viewer that fills the window shows a web page, or an
// embed page that the program made; maximised (full screen when the settings ask for
// it), closed by its close box or Esc. One second after the window is made it loads the
// address of its feed once more with every blank written "%20", when the address holds
// a blank. An address the viewer refuses leaves the page empty, with the reason on the
// window's status line.

#include "platform/Window.h"
#include "store/clsFeed.h"

#include <memory>

class QLabel;

namespace fw {
class HTMLViewer;
class Timer;
} // namespace fw

class frmPlayerWeb : public fw::SingleWindow<frmPlayerWeb> {
    Q_OBJECT
public:
    frmPlayerWeb();
    static fw::WindowDesign windowDesign();

    void Event_Open() override;
    void Event_Close() override;
    void timLoad_Action();

    // Loads an address into the viewer. A refused one leaves an empty page and names
    // itself on the status line; false then.
    bool loadAddress(const QString& address);
    // Shows a page text the program made (the embed page), with that base address, on
    // the public network or on the network of its base's address.
    void loadPageText(const QString& html, const QString& baseAddress, bool publicNetwork);

    fw::HTMLViewer* HTMLViewer1 = nullptr;
    QLabel* lblStatus = nullptr; // the status line
    fw::Timer* timClose = nullptr;
    fw::Timer* timLoad = nullptr;

    // The feed whose address the viewer was given; none for an embed page.
    std::shared_ptr<clsFeed> tempFeed;

private:
    void showRefusal(const QString& address);
};
