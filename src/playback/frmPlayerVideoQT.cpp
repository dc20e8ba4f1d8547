#include "playback/frmPlayerVideoQT.h"

#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/MoviePlayer.h"
#include "platform/Timer.h"
#include "playback/Playlist.h"
#include "playback/PlayerWindow.h"

#include <QStatusBar>

fw::WindowDesign frmPlayerVideoQT::windowDesign() { return playback::playerWindowDesign(); }

frmPlayerVideoQT::frmPlayerVideoQT() {
    MoviePlayer1 = new fw::MoviePlayer(this);
    setCentralWidget(MoviePlayer1);
    registerControl(MoviePlayer1, QStringLiteral("MoviePlayer1"), fw::ControlKind::MoviePlayer);
    timClose = new fw::Timer(this, QStringLiteral("timClose"));
    registerControl(timClose, QStringLiteral("timClose"), fw::ControlKind::Timer);
    // Outside text (the engine's reason) is shown as it is: a status bar shows plain text.
    connect(MoviePlayer1, &fw::MoviePlayer::errorChanged, this, [this](const QString& reason) {
        if (reason.isEmpty()) statusBar()->clearMessage();
        else
            statusBar()->showMessage(modLanguages::getCaption(QStringLiteral("MSG_PLAYER01")) +
                                     QStringLiteral(" ") + reason);
    });
}

void frmPlayerVideoQT::Event_Open() {
    playback::openPlayerWindow(this);
    playback::armEscapePoll(this, timClose);
}

void frmPlayerVideoQT::Event_Close() {
    if (frmMain* main = frmMain::existing()) main->bPlayerVideoQTOpen = false;
}

void frmPlayerVideoQT::setMovieAddress(const QString& address) {
    QString movie = address;
    if (playback::isPlaylistAddress(address)) {
        movie = playback::firstPlaylistEntry(address);
        if (movie.isEmpty()) {
            MoviePlayer1->clearMovie(QStringLiteral("The playlist holds no address that can be played."));
            return;
        }
    }
    MoviePlayer1->setMovie(movie);
}
