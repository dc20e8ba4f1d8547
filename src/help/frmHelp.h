#pragma once
// The help window: the help page of the chosen language with its linked table of
// contents, in a viewer that runs no script and reads no file but its own page. Web
// links open in the user's browser.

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
    // Deletes the page file.
    void Event_Close() override;
    // The page keeps the keys it has: Esc and Ctrl+W close the window before it sees them.
    bool closesFromKeyboardBeforeControls() const override { return true; }
    // Writes the built page to "temphelp.html" in the program's folder and loads it.
    void openHelpFile();

    fw::HTMLViewer* HTMLViewer1 = nullptr;
    // The page file written at open; empty when none was.
    QString fTempHelp;
};
