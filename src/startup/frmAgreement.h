#pragma once
// The user agreement: the first window of a first start. Next records the acceptance
// and continues the start-up; Cancel, or closing the window, ends the program.

#include "platform/Window.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmAgreement : public fw::SingleWindow<frmAgreement> {
    Q_OBJECT
public:
    frmAgreement();
    static fw::WindowDesign windowDesign();
    // Fills and translates the window.
    void Event_Open() override;
    // Closing the window other than by Next ends the program, as Cancel does: the
    // start-up cannot go on without the agreement.
    void Event_Close() override;
    // Closing it ends the program, so a stray Esc does not.
    bool closesFromKeyboard() const override { return false; }

    void chkUser_Action();
    void cmdNext_Action();
    void cmdCancel_Action();

    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* imgBanner = nullptr; // picture well with the banner picture
    QLabel* txtAgree = nullptr;
    QPlainTextEdit* txtEULA = nullptr;
    QCheckBox* chkUser = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_leavingByNext = false;
};
