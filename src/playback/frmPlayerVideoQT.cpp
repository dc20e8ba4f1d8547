#include "playback/frmPlayerVideoQT.h"

#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/MoviePlayer.h"
#include "platform/Timer.h"
#include "playback/Playlist.h"
#include "playback/PlayerWindow.h"

#include <QStatusBar>
#include <QUrl>

namespace {

// The window's texts; English when the language files do not have them yet.
QString caption(const char* key, const char* english) {
    const QString text = modLanguages::getCaption(QString::fromLatin1(key));
    return text.isEmpty() ? QString::fromLatin1(english) : text;
}

} // namespace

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
            statusBar()->showMessage(caption("MSG_PLAYER01", "This video could not be played:") +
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
    const auto playable = [](const QString& a) {
        return fw::MoviePlayer::isPlayableAddress(QUrl(a.trimmed(), QUrl::StrictMode));
    };
    if (!playable(address)) {
        MoviePlayer1->clearMovie(caption("MSG_PLAYER02", "The player does not open this address."));
        return;
    }
    QString movie = address;
    if (playback::isPlaylistAddress(address)) {
        movie = playback::firstPlaylistEntry(address);
        if (!playable(movie)) {
            MoviePlayer1->clearMovie(caption("MSG_PLAYER03", "The playlist holds no address to play."));
            return;
        }
    }
    MoviePlayer1->setMovie(movie);
}
