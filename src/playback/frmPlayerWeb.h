#pragma once
// The web-player window: an HTML viewer that fills the window shows a web page, or an
// embed page that the program made; maximised (full screen when the settings ask for
// it), closed by its close box or Esc. One second after the window is made it loads the
// address of its feed once more with every blank written "%20", when the address holds
// a blank.

#include "platform/Window.h"
#include "store/clsFeed.h"

#include <memory>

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

    fw::HTMLViewer* HTMLViewer1 = nullptr;
    fw::Timer* timClose = nullptr;
    fw::Timer* timLoad = nullptr;

    // The feed whose address the viewer was given; none for an embed page.
    std::shared_ptr<clsFeed> tempFeed;
};
