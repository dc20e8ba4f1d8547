#pragma once
// The add-content window: suggest an address to the channel directory, or define an
// own channel (its type, then its description), test-play it and submit it; a
// submitted channel is stored here as a favourite.

#include "platform/Window.h"
#include "store/clsFeed.h"

#include <QVector>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmAdd : public fw::SingleWindow<frmAdd> {
    Q_OBJECT
public:
    frmAdd();
    static fw::WindowDesign windowDesign();

    void Event_Open() override;

    // A channel type was chosen (its index in rbObject).
    void rbObject_Action(int index);
    // Save off; Test First on once the five required fields hold text.
    void checkEnable();
    // Send on exactly when both suggestion inputs hold text.
    void checkEnable1();
    void cmdTest_Action();
    void cmdRevert_Action();
    void cmdCancel_Action();
    void Revert();
    // The two requests to the directory service.
    void cmdSend_Action();
    void cmdSave_Action();

    // The feed built by the last Test First (null before the first).
    std::shared_ptr<clsFeed> tempFeed;

    // Tests: when set, Test First hands its record here instead of to the player.
    static inline std::function<void(const std::shared_ptr<clsFeed>&)> launchFeedForTesting;

    QLabel* StaticText2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* lblName1 = nullptr;
    QLineEdit* txtURLSend = nullptr;
    QLabel* lblName11 = nullptr;
    QPlainTextEdit* taDesc = nullptr;
    QPushButton* cmdSend = nullptr;
    QLabel* StaticText1 = nullptr;
    QVector<QGroupBox*> frmStep;      // 0: channel type, 1: channel description
    QVector<QRadioButton*> rbObject;  // the five channel types
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblURL = nullptr;
    QLineEdit* txtURL = nullptr;
    QLabel* lblCats = nullptr;
    QLineEdit* txtCats = nullptr;
    QLabel* lblDescr = nullptr;
    QLineEdit* txtDescr = nullptr;
    QLabel* lblLangs = nullptr;
    QLineEdit* txtLangs = nullptr;
    QLabel* lblImage = nullptr;
    QLineEdit* txtImage = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdRevert = nullptr;
    QPushButton* cmdTest = nullptr;
    QPushButton* cmdSave = nullptr;

private:
    // The chosen type's index, or -1.
    int chosenType() const;
    bool m_testing = false;   // a Test First is playing
    int m_reverts = 0;        // Reverts so far (one during a test keeps Save off)
};
