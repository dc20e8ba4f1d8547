#include "support/PlaybackProfile.h"

#include "core/modMarquel.h"
#include "mainwindow/frmMain.h"
#include "platform/Window.h"
#include "playback/modTV_playback.h"
#include "store/clsFeed.h"
#include "store/clsVideo.h"
#include "support/NetworkProbe.h"

#include "core/modUsefulFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

namespace testsupport {

PlaybackProfile::PlaybackProfile()
    : m_branded((modDoMarquel::doMarquel(), true)),
      m_directory(qEnvironmentVariableIsSet("ZENTAVO_SERVICE_BASE")
                      ? nullptr
                      : std::make_unique<ServiceBase>(QStringLiteral("http://127.0.0.1:9"))) {
    modTV::sendDataHook = [this](const QString& channel, const QString& feed,
                                 const QString& action, const QString& value) {
        reports << QStringList{channel, feed, action, value}.join(QLatin1Char('|'));
    };
    frmMain::instance();
}

PlaybackProfile::~PlaybackProfile() {
    modTV::sendDataHook = nullptr;
    closeAllWindows();
}

frmMain* PlaybackProfile::main() const { return frmMain::instance(); }

void PlaybackProfile::selectChannel(qint32 id) {
    auto channel = std::make_shared<clsVideo>();
    channel->id = id;
    main()->objCurrentCam = channel;
}

QString PlaybackProfile::seenMark(const QString& name) const {
    return main()->getTVUserData(name, QString());
}

QString PlaybackProfile::pageFile() {
    return QDir(modUsefulFunctions::getProgramFolder()).filePath(QStringLiteral("temp.html"));
}

QString PlaybackProfile::pageText() {
    QFile f(pageFile());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

std::shared_ptr<clsFeed> PlaybackProfile::feed(const QString& url, bool video, bool web,
                                               bool embed, bool noEmbed, qint32 id,
                                               const QString& name) {
    auto f = std::make_shared<clsFeed>();
    f->URL = url;
    f->Video = video;
    f->Web = web;
    f->Embed = embed;
    f->NoEmbed = noEmbed;
    f->id = id;
    f->Name = name;
    return f;
}

void closeAllWindows() {
    for (fw::Window* w : fw::openWindows()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace testsupport
