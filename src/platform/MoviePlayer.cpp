#include "platform/MoviePlayer.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QMediaPlayer>
#include <QProxyStyle>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWindow>

#include <dlfcn.h>

namespace fw {

namespace {

constexpr qint64 kStepMs = 40; // one frame at 25 frames a second

// The movie engine is GStreamer, whatever Qt would pick by itself; the choice is read
// when the first player is made.
//
// GStreamer's HTTP source works with libsoup 2 or 3 and takes the one the process
// already holds. On its libsoup 3 road (Debian 12's GStreamer 1.22) a player torn down
// while it still reads a stream can crash the program on the source's session thread;
// on libsoup 2 it does not. So libsoup 2 is loaded first where it is installed.
void chooseBackend() {
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    static const bool soup2 = dlopen("libsoup-2.4.so.1", RTLD_NOW | RTLD_GLOBAL) != nullptr;
    Q_UNUSED(soup2);
}

// A click on a slider's groove puts the handle where the click is, and holds it there
// (as a drag would) until the button is released.
class ClickToPositionStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QToolButton* makeButton(QWidget* parent, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

MoviePlayer::MoviePlayer(QWidget* parent) : QWidget(parent) {
    chooseBackend();
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    m_player = new QMediaPlayer(this);
    m_startTimer = new QTimer(this);
    m_startTimer->setInterval(20);
    connect(m_startTimer, &QTimer::timeout, this, [this] { startWhenShown(); });
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_video = new QVideoWidget(this);
    m_player->setVideoOutput(m_video);

    m_playPause = makeButton(this, QStyle::SP_MediaPlay);
    m_stepBack = makeButton(this, QStyle::SP_MediaSeekBackward);
    m_stepForward = makeButton(this, QStyle::SP_MediaSeekForward);
    m_position = new QSlider(Qt::Horizontal, this);
    m_position->setFocusPolicy(Qt::NoFocus);
    auto* positionStyle = new ClickToPositionStyle; // over the application's style
    positionStyle->setParent(m_position);
    m_position->setStyle(positionStyle);
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setRange(0, 100);
    m_volume->setValue(100);
    m_volume->setMaximumWidth(100);
    m_volume->setFocusPolicy(Qt::NoFocus);
    auto* speaker = new QToolButton(this);
    speaker->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    speaker->setAutoRaise(true);
    speaker->setFocusPolicy(Qt::NoFocus);
    speaker->setCheckable(true);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(m_playPause);
    bar->addWidget(m_stepBack);
    bar->addWidget(m_stepForward);
    bar->addWidget(m_position, 1);
    bar->addWidget(speaker);
    bar->addWidget(m_volume);
    auto* barWidget = new QWidget(this);
    barWidget->setLayout(bar);
    barWidget->setAutoFillBackground(true);
    barWidget->setPalette(QWidget::style()->standardPalette());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_video, 1);
    layout->addWidget(barWidget);

    connect(m_playPause, &QToolButton::clicked, this, [this] { isPlaying() ? pause() : play(); });
    connect(m_stepBack, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_stepForward, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_volume, &QSlider::valueChanged, this,
            [this](int v) { m_audio->setVolume(float(v) / 100.0f); });
    connect(speaker, &QToolButton::toggled, m_audio, &QAudioOutput::setMuted);
    connect(m_position, &QSlider::sliderPressed, this, [this] { m_seeking = true; });
    connect(m_position, &QSlider::sliderReleased, this, [this] {
        m_seeking = false;
        m_player->setPosition(m_position->value());
    });
    connect(m_player, &QMediaPlayer::durationChanged, this,
            [this](qint64 d) { m_position->setRange(0, int(qMin<qint64>(d, INT_MAX))); });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 p) {
        if (!m_seeking) m_position->setValue(int(qMin<qint64>(p, INT_MAX)));
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { updateControls(); });
    connect(m_player, &QMediaPlayer::seekableChanged, this, [this] { updateControls(); });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) {
                // The engine has given up on this movie: the control stays empty.
                setError(text.isEmpty() ? QStringLiteral("The movie could not be played.") : text);
                m_player->stop();
            });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia && m_error.isEmpty())
                    setError(QStringLiteral("The movie could not be opened."));
            });
    updateControls();
}

MoviePlayer::~MoviePlayer() {
    // Stop the pipeline before the video widget it draws into goes.
    m_player->stop();
}

bool MoviePlayer::isPlayableAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("rtsp") || scheme == QLatin1String("mms");
}

bool MoviePlayer::setMovie(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isPlayableAddress(url)) {
        clearMovie(address);
        return false;
    }
    setError(QString());
    m_pending = url;
    startWhenShown();
    return true;
}

void MoviePlayer::startWhenShown() {
    // The video output takes its final form only once its window is on the screen; a
    // movie started before that may stall in its first picture (seen on X11), so the
    // start waits for the window to be exposed.
    const QWindow* screenWindow = window()->windowHandle();
    if (!screenWindow || !screenWindow->isExposed()) {
        m_startTimer->start();
        return;
    }
    m_startTimer->stop();
    if (m_pending.isEmpty()) return;
    m_player->setSource(m_pending);
    m_pending.clear();
    m_player->play(); // AutoPlay
}

void MoviePlayer::clearMovie(const QString& reason) {
    m_pending.clear();
    m_startTimer->stop();
    m_player->stop();
    m_player->setSource(QUrl());
    setError(reason);
}

QUrl MoviePlayer::movieUrl() const { return m_pending.isEmpty() ? m_player->source() : m_pending; }

void MoviePlayer::play() { m_player->play(); }
void MoviePlayer::pause() { m_player->pause(); }

void MoviePlayer::step(int steps) {
    m_player->pause();
    m_player->setPosition(qBound<qint64>(0, m_player->position() + steps * kStepMs,
                                         qMax<qint64>(0, m_player->duration())));
}

qint64 MoviePlayer::position() const { return m_player->position(); }
qint64 MoviePlayer::duration() const { return m_player->duration(); }
void MoviePlayer::setPosition(qint64 milliseconds) { m_player->setPosition(milliseconds); }
float MoviePlayer::volume() const { return m_audio->volume(); }
void MoviePlayer::setVolume(float volume) { m_volume->setValue(int(qBound(0.0f, volume, 1.0f) * 100.0f + 0.5f)); }
bool MoviePlayer::isPlaying() const {
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

QImage MoviePlayer::currentFrame() const { return m_video->videoSink()->videoFrame().toImage(); }

void MoviePlayer::setError(const QString& text) {
    if (text == m_error) return;
    m_error = text;
    Q_EMIT errorChanged(m_error);
}

void MoviePlayer::updateControls() {
    m_playPause->setIcon(style()->standardIcon(isPlaying() ? QStyle::SP_MediaPause
                                                           : QStyle::SP_MediaPlay));
    const bool seekable = m_player->isSeekable();
    m_stepBack->setEnabled(seekable);
    m_stepForward->setEnabled(seekable);
    m_position->setEnabled(seekable);
}

} // namespace fw
