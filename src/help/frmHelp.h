#pragma once
// The help window: the help page of the chosen language with its linked table of
// contents, in a viewer that runs no script and fetches nothing: the page is shown from
// memory, so that a profile that takes no writes has its help too. Web links open in
// the user's browser.

#include "platform/Window.h"

namespace fw { class HTMLViewer; }

class frmHelp : public fw::SingleWindow<frmHelp> {
    Q_OBJECT
public:
    frmHelp();
    static fw::WindowDesign windowDesign();

    // Picks the help source (shipped language file, "Help.xml", a download after
    // asking, or the English help), builds the page, translates the title and shows it.
    void Event_Open() override;
    // The page keeps the keys it has: Esc and Ctrl+W close the window before it sees them.
    bool closesFromKeyboardBeforeControls() const override { return true; }
    // Shows the built page (modLanguages::strHelpFile).
    void openHelpFile();

    fw::HTMLViewer* HTMLViewer1 = nullptr;
};
