#pragma once
// The language chooser: a pick from the list switches the program's language at once
// (installing or fetching the language files first), OK keeps the choice.

#include "platform/Window.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

class frmLangs : public fw::SingleWindow<frmLangs> {
    Q_OBJECT
public:
    frmLangs();
    static fw::WindowDesign windowDesign();

    void Event_Open() override;
    void Event_Close() override;
    // As the start-up step its closing ends the program, so a stray Esc does not;
    // opened from the main window it closes like every other window.
    bool closesFromKeyboard() const override;
    // The pick handling: runs when the user picks a language from the list.
    void cmbLang_Change();
    void cmdOK_Action();

    // Maintenance commands (hidden buttons).
    void cmdUpdates_Action();
    void cmdTrans_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    // True when the translation-file service has a newer program language file.
    bool newLangVersion();
    // Does nothing.
    bool getLanguageFiles();

    QWidget* imgBanner = nullptr;
    QLabel* txtProgramName = nullptr;
    QLabel* lblLanguage = nullptr;
    QComboBox* cmbLang = nullptr;
    QLabel* lblSource = nullptr;
    QPushButton* cmdOK = nullptr;
    // Maintenance commands, created hidden and kept hidden.
    QPushButton* PushButton1 = nullptr;
    QPushButton* cmdUpdates = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* cmdTrans = nullptr;

private:
    // lblSource from the loaded language's translation source.
    void showTranslationSource();

    // The language whose texts this chooser last put in effect: the chosen one at Open,
    // then each pick whose files are there.
    QString m_shown;
};
