#pragma once
// The movie-player control, on Qt Multimedia (its GStreamer back end): a movie opened
// from an address fills the control, with a controller bar below it (play and pause,
// step back and forward, position, volume). Playback starts as soon as a movie is set
// and the control is on the screen.
//
// Only http, https, rtsp and mms addresses are opened; any other address is refused and
// leaves the control empty. A movie that cannot be opened or played leaves the control
// empty too, and says why through errorText / errorChanged; it never ends the program.

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QTimer;
class QToolButton;
class QVideoWidget;

namespace fw {

class MoviePlayer : public QWidget {
    Q_OBJECT
public:
    explicit MoviePlayer(QWidget* parent = nullptr);
    ~MoviePlayer() override;

    // Whether an address is one the control opens.
    static bool isPlayableAddress(const QUrl& url);

    // Replaces the movie by the one at `address` and starts it (once the control is on
    // the screen, when it is not yet). Returns false, leaving
    // the control empty with the address as errorText, when the address is refused.
    bool setMovie(const QString& address);
    // Empties the control (stops playback), with `reason` as errorText.
    void clearMovie(const QString& reason = {});
    QUrl movieUrl() const;

    void play();
    void pause();
    // One step of 1/25 s forward (positive) or back (negative), paused.
    void step(int steps);
    // Position and length in milliseconds.
    qint64 position() const;
    qint64 duration() const;
    void setPosition(qint64 milliseconds);
    // 0.0 .. 1.0
    float volume() const;
    void setVolume(float volume);
    bool isPlaying() const;
    // The picture shown now (a null picture before the first one or without video).
    QImage currentFrame() const;

    // Why the last movie could not be opened or played; empty when nothing failed.
    QString errorText() const { return m_error; }

    // The player type of the window design (1 or 2). Both play on the one movie engine.
    int playerType() const { return m_playerType; }
    void setPlayerType(int type) { m_playerType = type; }

    // The position bar: a click seeks to where it is clicked, a drag to where it ends.
    QSlider* positionBar() const { return m_position; }

    QMediaPlayer* mediaPlayer() const { return m_player; }

Q_SIGNALS:
    void errorChanged(const QString& text);

private:
    void startWhenShown();
    void setError(const QString& text);
    void updateControls();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
    QToolButton* m_playPause = nullptr;
    QToolButton* m_stepBack = nullptr;
    QToolButton* m_stepForward = nullptr;
    QSlider* m_position = nullptr;
    QSlider* m_volume = nullptr;
    QString m_error;
    QUrl m_pending; // the movie to start once the control is on the screen
    QTimer* m_startTimer = nullptr;
    bool m_seeking = false;
    int m_playerType = 1;
};

} // namespace fw
