// The channel search box with its delay, its clear button, and the letter bar.
#include "mainwindow/frmMain.h"

#include "platform/SegmentedControl.h"
#include "platform/Timer.h"

#include <QLineEdit>

namespace {
// Ticks of the 250 ms search delay before a typed search runs (1.5 s).
constexpr int kSearchTicks = 6;

// The letter of a segment of the letter bar: "A" to "Z", "#" and "All" (the captions
// may be translated, the letters are not); "" for any other index.
QString letterOfSegment(int index) {
    if (index >= 0 && index <= 25) return QString(QChar(u'A' + index));
    if (index == 26) return QStringLiteral("#");
    if (index == 27) return QStringLiteral("All");
    return QString();
}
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
    if (const QString letter = letterOfSegment(index); !letter.isEmpty()) segLetter = letter;
    showLetterInForce();
    loadSearchOrLetter(QString());
}

void frmMain::showLetterInForce() {
    // The list is cut to the letter from the start ("A"): a bar with nothing chosen
    // would leave an empty list unexplained.
    int index = -1;
    for (int i = 0; i < SC1->segmentCount(); ++i)
        if (letterOfSegment(i) == segLetter) index = i;
    SC1->setSelectedIndex(index);
}
