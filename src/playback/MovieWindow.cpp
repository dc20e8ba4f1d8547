#include "playback/MovieWindow.h"

#include "localisation/modLanguages.h"
#include "platform/MoviePlayer.h"
#include "platform/Thread.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "playback/PlayerWindow.h"
#include "playback/Playlist.h"

#include <QLabel>
#include <QStatusBar>
#include <QUrl>

namespace playback {

namespace {

bool playable(const QString& address) {
    return fw::MoviePlayer::isPlayableAddress(QUrl(address.trimmed(), QUrl::StrictMode));
}

} // namespace

MovieWindow::MovieWindow(fw::Window* window, int playerType) : m_window(window) {
    MoviePlayer1 = new fw::MoviePlayer(window);
    MoviePlayer1->setPlayerType(playerType);
    window->setCentralWidget(MoviePlayer1);
    window->registerControl(MoviePlayer1, QStringLiteral("MoviePlayer1"),
                            fw::ControlKind::MoviePlayer);
    timClose = new fw::Timer(window, QStringLiteral("timClose"));
    window->registerControl(timClose, QStringLiteral("timClose"), fw::ControlKind::Timer);
    threadPlaylist = new fw::Thread(window, QStringLiteral("threadPlaylist"));
    threadPlaylist->Run = [this] { threadPlaylist_Run(); };
    // The status line, shown only when a movie could not be played: its caption, then
    // the reason (outside text, the engine's or the address refused), as plain text.
    lblStatus = makeStatusLine(window);
    QObject::connect(MoviePlayer1, &fw::MoviePlayer::errorChanged, window,
                     [this](const QString& reason) {
                         const QString caption = modLanguages::getCaption(
                             QStringLiteral("FRMPLAYERVIDEOQT_lblStatus"));
                         lblStatus->setText(reason.isEmpty() ? QString()
                                                             : caption + QStringLiteral(" ") + reason);
                         m_window->statusBar()->setVisible(!reason.isEmpty());
                     });
}

MovieWindow::~MovieWindow() {
    // The run and the status line reach into this part of the window, which goes first.
    QObject::disconnect(MoviePlayer1, nullptr, m_window, nullptr);
    threadPlaylist->Run = nullptr;
    threadPlaylist->Kill();
}

void MovieWindow::openMovieWindow() {
    openPlayerWindow(m_window);
    armEscapePoll(m_window, timClose);
}

bool MovieWindow::setMovieAddress(const QString& address) {
    threadPlaylist->Kill(); // a new movie replaces a playlist still being read
    if (!playable(address)) {
        MoviePlayer1->clearMovie(address); // the status line names what was refused
        return false;
    }
    if (!isPlaylistAddress(address)) return MoviePlayer1->setMovie(address);
    MoviePlayer1->clearMovie();
    m_playlist = address;
    threadPlaylist->Start();
    return true;
}

void MovieWindow::threadPlaylist_Run() {
    const QString playlist = m_playlist;
    const QString movie = firstPlaylistEntry(playlist);
    if (!playable(movie)) MoviePlayer1->clearMovie(playlist);
    else MoviePlayer1->setMovie(movie);
}

} // namespace playback
