#include "playback/frmPlayerVideoQT.h"

#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/MoviePlayer.h"
#include "platform/Timer.h"
#include "playback/Playlist.h"
#include "playback/PlayerWindow.h"

#include <QLabel>
#include <QStatusBar>
#include <QUrl>

fw::WindowDesign frmPlayerVideoQT::windowDesign() { return playback::playerWindowDesign(); }

frmPlayerVideoQT::frmPlayerVideoQT() {
    MoviePlayer1 = new fw::MoviePlayer(this);
    setCentralWidget(MoviePlayer1);
    registerControl(MoviePlayer1, QStringLiteral("MoviePlayer1"), fw::ControlKind::MoviePlayer);
    timClose = new fw::Timer(this, QStringLiteral("timClose"));
    registerControl(timClose, QStringLiteral("timClose"), fw::ControlKind::Timer);
    // The status line, shown only when a movie could not be played: its caption, then
    // the reason (outside text, the engine's or the address refused), as plain text.
    lblStatus = new QLabel(this);
    lblStatus->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(lblStatus, 1);
    statusBar()->hide();
    registerControl(lblStatus, QStringLiteral("lblStatus"), fw::ControlKind::Label);
    connect(MoviePlayer1, &fw::MoviePlayer::errorChanged, this, [this](const QString& reason) {
        lblStatus->setText(reason.isEmpty() ? QString()
                                            : modLanguages::getCaption(QStringLiteral("FRMPLAYERVIDEOQT_lblStatus")) +
                                                  QStringLiteral(" ") + reason);
        statusBar()->setVisible(!reason.isEmpty());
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
        MoviePlayer1->clearMovie(address); // the status line names what was refused
        return;
    }
    QString movie = address;
    if (playback::isPlaylistAddress(address)) {
        movie = playback::firstPlaylistEntry(address);
        if (!playable(movie)) {
            MoviePlayer1->clearMovie(address);
            return;
        }
    }
    MoviePlayer1->setMovie(movie);
}
