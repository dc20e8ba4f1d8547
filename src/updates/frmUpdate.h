#pragma once
// The update's progress window: the reply size and the counts of channel, feed and
// other records applied so far, and a button that cancels the running update (and
// closes the window once the update is over). The updates drive it; it holds no state.

#include "platform/Window.h"

class QLabel;
class QPushButton;

class frmUpdate : public fw::SingleWindow<frmUpdate> {
    Q_OBJECT
public:
    frmUpdate();
    static fw::WindowDesign windowDesign();

    void Event_Open() override;
    void cmdClose_Action();

    // The end of an update that did not run through: the failure text in place of
    // the success line, and the button closes.
    void showFailure(const QString& text);

    QLabel* lblDownload = nullptr;
    QLabel* lblDL = nullptr;
    QLabel* lblChannels = nullptr;
    QLabel* lblFeeds = nullptr;
    QLabel* lblOther = nullptr;
    QLabel* txtDL = nullptr;
    QLabel* txtChannels = nullptr;
    QLabel* txtFeeds = nullptr;
    QLabel* txtOther = nullptr;
    QLabel* lblSuccess = nullptr;
    QPushButton* cmdClose = nullptr;
    // The failure text of an update that did not complete; its text is a message of
    // the program's language, set when shown.
    QLabel* lblFailure = nullptr;
};
