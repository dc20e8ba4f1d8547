#pragma once
// The about window: the program's name on the banner strip, then its version, owner and
// website; a press on the website opens it in the browser.

#include "platform/Window.h"

class QLabel;
class QPushButton;
namespace fw { class Canvas; }

class frmAbout : public fw::SingleWindow<frmAbout> {
    Q_OBJECT
public:
    frmAbout();
    static fw::WindowDesign windowDesign();

    // Fills in the branding texts and the version, then translates the window.
    void Event_Open() override;
    // Opens the website (with the language's translation fragment); never claims the press.
    bool txtWebsite_MouseDown(int x, int y);

    QLabel* imgBanner = nullptr; // picture well with the banner picture
    QLabel* txtProgramName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblWebsite = nullptr;
    QLabel* lblOwner = nullptr;
    QLabel* txtVersion = nullptr;
    QLabel* txtOwner = nullptr;
    QLabel* txtWebsite = nullptr;
    fw::Canvas* Canvas1 = nullptr;
    fw::Canvas* Canvas2 = nullptr;
    fw::Canvas* Canvas3 = nullptr;
    // Closes the window; not a control of the design (no translation key).
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
