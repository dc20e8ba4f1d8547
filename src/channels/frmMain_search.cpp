// The channel search box with its delay, its clear button, and the letter bar.
#include "mainwindow/frmMain.h"

#include "platform/Timer.h"

#include <QLineEdit>

namespace {
// Ticks of the 250 ms search delay before a typed search runs (1.5 s).
constexpr int kSearchTicks = 6;
} // namespace

void frmMain::loadSearchOrLetter(const QString& search) {
    // The home view has no search or letter of its own: used there, they list All
    // Content as its command does, and that list is shown.
    if (bHome) modProgramSpecific::showGroup(QStringLiteral("tiAll"), QString());
    loadCams(search, sCat);
}

void frmMain::txtSearch_TextChange() {
    // Every change starts the delay again: the search follows the last change.
    iSearch = 0;
    timSearch->setEnabled(true);
    timSearch->setMode(fw::Timer::Multiple);
}

bool frmMain::txtSearch_KeyDown(const QString& key) {
    if (key == QString(QChar(3)) || key == QString(QChar(13))) {
        timSearch->setMode(fw::Timer::Off);
        iSearch = 0;
        loadSearchOrLetter(txtSearch->text());
    }
    return false;
}

void frmMain::cmdDelSearch_Action() {
    txtSearch->setText(QString());
    txtSearch_TextChange();
}

void frmMain::timSearch_Action() {
    ++iSearch;
    if (iSearch < kSearchTicks) return;
    timSearch->setMode(fw::Timer::Off);
    iSearch = 0;
    loadSearchOrLetter(txtSearch->text());
}

void frmMain::SC1_Action(int index) {
    if (index >= 0 && index <= 25)
        segLetter = QString(QChar(u'A' + index));
    else if (index == 26)
        segLetter = QStringLiteral("#");
    else if (index == 27)
        segLetter = QStringLiteral("All");
    loadSearchOrLetter(QString());
}
